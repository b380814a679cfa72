# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The toolchain of Windows programs, for the windows row of platforms.tsv
# that SORT10_ARCH names (the table's first when empty), from Debian's
# mingw-w64 for that row's triplet.
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
toolchain_platform(windows)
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
