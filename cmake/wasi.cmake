# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The toolchain of WebAssembly programs, for the wasi row of platforms.tsv
# that SORT10_ARCH names (the table's first when empty), from Debian's
# clang for that row's triplet, with wasi-libc and the wasm32 runtimes.
# CMake 3.25 knows no WASI system: Platform/WASI.cmake, beside this file,
# says what one is.

include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
toolchain_platform(wasi)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR "${row_name}")
set(CMAKE_CXX_COMPILER clang++-${SORT10_LLVM})
set(CMAKE_CXX_COMPILER_TARGET "${row_triplet}")
