# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Cross-compiling for 64-bit Windows with Debian's g++-mingw-w64-x86-64, for
# the row x86_64-windows of platforms.tsv.
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
platform(x86_64-windows row)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR "${row_name}")

set(CMAKE_C_COMPILER "${row_triplet}-gcc")
set(CMAKE_CXX_COMPILER "${row_triplet}-g++")
set(CMAKE_RC_COMPILER "${row_triplet}-windres")

set(CMAKE_FIND_ROOT_PATH "/usr/${row_triplet}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
