# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# Every file of the source says its license, as REUSE has it, in a git
# clone or not: reuse lints a copy of the source without what .gitignore
# leaves out, build/, nor BUILD, this build's folder, wherever it is; in a
# clone it would lint what git does not ignore, without one everything.
# Usage: cmake -DREUSE=reuse -DSOURCE=folder -DBUILD=folder -DWORK=folder -P reuse.cmake
file(REMOVE_RECURSE "${WORK}")
# The folders by path, not pattern: they may hold "+" or "(".
string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" source "${SOURCE}")
string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" build "${BUILD}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}"
     REGEX "^${source}/(build|\\.git)$" EXCLUDE
     REGEX "^${build}$" EXCLUDE)
execute_process(COMMAND "${REUSE}" --root "${WORK}" lint RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(REMOVE_RECURSE "${WORK}")
if(failed)
  message(FATAL_ERROR "reuse lint, on a copy of ${SOURCE}:\n${said}")
endif()
