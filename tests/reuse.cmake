# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# Every file of the source says its license, as REUSE has it, in a git
# clone or not. In a clone reuse lints what git does not ignore; without
# one it would lint the build folders too, so it lints a copy of the source
# without them: build/, as .gitignore has it, and BUILD, this build's
# folder, wherever it is.
# Usage: cmake -DREUSE=reuse -DSOURCE=folder -DBUILD=folder -DWORK=folder -P reuse.cmake
set(root "${SOURCE}")
if(NOT EXISTS "${SOURCE}/.git")
  set(root "${WORK}")
  file(REMOVE_RECURSE "${WORK}")
  # The folders by path, not pattern: they may hold "+" or "(".
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" source "${SOURCE}")
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" build "${BUILD}")
  file(COPY "${SOURCE}/" DESTINATION "${WORK}" REGEX "^${source}/build$" EXCLUDE REGEX "^${build}$" EXCLUDE)
endif()
execute_process(COMMAND "${REUSE}" --root "${root}" lint RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT root STREQUAL SOURCE)
  file(REMOVE_RECURSE "${WORK}")
endif()
if(failed)
  message(FATAL_ERROR "reuse lint, on ${root}:\n${said}")
endif()
