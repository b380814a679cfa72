# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The toolchain of WebAssembly programs, for the wasi row of platforms.tsv
# that SORT10_ARCH names (the table's first when empty), from Debian's
# clang for that row's triplet, with wasi-libc and the wasm32 runtimes.
# CMake 3.25 knows no WASI system: Platform/WASI.cmake, beside this file,
# says what one is.
#
# Run as a script, it runs the link that follows "--", verbose, and writes
# to INPUTS every file the linker loaded, archives it took nothing from
# included, for the build record, as the link map names only what the
# program holds; the linker's other words go to standard error as ever:
#   cmake -DINPUTS=file -P wasi.cmake -- COMMAND...
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")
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
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")
toolchain_platform(wasi)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR "${row_name}")
set(CMAKE_CXX_COMPILER clang++-${SORT10_LLVM})
set(CMAKE_CXX_COMPILER_TARGET "${row_triplet}")
# Its map, for the notices, is asked for as any link's.
set(CMAKE_CXX_LINK_EXECUTABLE
    "\"${CMAKE_COMMAND}\" -DINPUTS=<TARGET>.inputs -P \"${CMAKE_CURRENT_LIST_FILE}\" -- <CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
