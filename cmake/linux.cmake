# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Linux programs for any architecture of arches.tsv, from Debian's compilers:
# SORT10_ARCH names it (this machine's when empty, as the presets set it, so
# that a folder built once for another goes back to this machine's),
# SORT10_LIBC says on which C library, musl (a static PIE) or glibc.
set(SORT10_ARCH "" CACHE STRING "The architecture, as uname -m names it; this machine's when empty")
set(SORT10_LIBC musl CACHE STRING "The C library: musl or glibc")
# The compiler checks read this file again, in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORT10_ARCH SORT10_LIBC)

set(arch_name "${SORT10_ARCH}")
if(NOT arch_name)
  set(arch_name "${CMAKE_HOST_SYSTEM_PROCESSOR}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/arches.cmake")
arch("${arch_name}" arch)
if(NOT arch_gnu)
  message(FATAL_ERROR "SORT10_ARCH: ${arch_name} is not a row of ${CMAKE_CURRENT_LIST_DIR}/arches.tsv")
endif()

# A folder keeps the compiler of its first configure, whatever is asked later.
if(DEFINED CACHE{SORT10_FOLDER_ARCH} AND NOT SORT10_FOLDER_ARCH STREQUAL arch_name)
  message(FATAL_ERROR "SORT10_ARCH: this folder was configured for ${SORT10_FOLDER_ARCH}, not ${arch_name}: "
                      "use a folder of its own, or --fresh")
endif()
set(SORT10_FOLDER_ARCH "${arch_name}" CACHE INTERNAL "The architecture this folder was configured for")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${arch_name}")
set(CMAKE_C_COMPILER "${arch_gnu}-gcc")
set(CMAKE_CXX_COMPILER "${arch_gnu}-g++")

if(SORT10_LIBC STREQUAL "musl")
  include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
elseif(SORT10_LIBC STREQUAL "glibc")
  if(NOT arch_name STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR)
    set(CMAKE_FIND_ROOT_PATH "/usr/${arch_gnu}")
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  endif()
else()
  message(FATAL_ERROR "SORT10_LIBC: ${SORT10_LIBC} is neither musl nor glibc")
endif()
