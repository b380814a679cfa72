# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# Runs a link of a WASI program whose command follows "--", verbose, as
#   cmake -DINPUTS=file -P wasm-link.cmake -- COMMAND...
# and writes to INPUTS every file the linker loaded, archives it took no
# member from included, as the build record names what the build used; a
# map shows only what the program holds. The linker's other messages go to
# standard error as ever, and its status is the link's.
include("${CMAKE_CURRENT_LIST_DIR}/arguments.cmake")
arguments_after_dashes(command)
execute_process(COMMAND ${command} -Wl,--verbose RESULT_VARIABLE failed ERROR_VARIABLE said)
string(REGEX MATCHALL "wasm-ld[^:\n]*: Loading: [^\n]*" loaded "${said}")
list(TRANSFORM loaded REPLACE "^wasm-ld[^:]*: Loading: " "")
list(JOIN loaded "\n" loaded)
file(WRITE "${INPUTS}" "${loaded}\n")
# What the compiler and the linker said, less the linker's chatter.
string(REPLACE ";" "\\;" said "${said}")
string(REPLACE "\n" ";" lines "${said}")
foreach(line IN LISTS lines)
  if(line AND (NOT line MATCHES "^wasm-ld[^:]*: " OR line MATCHES "^wasm-ld[^:]*: (error|warning): "))
    message(NOTICE "${line}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the link failed")
endif()
