# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# WebAssembly programs for the wasi row of platforms.tsv that SORT10_ARCH
# names (the table's first when empty), from Debian's clang 14 for that
# row's triplet, with wasi-libc and the wasm32 runtimes. CMake 3.25 knows
# no WASI system: Platform/WASI.cmake, beside this file, says what one is.
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
toolchain_platform(wasi row)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR "${row_name}")
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET "${row_triplet}")

# The link names the files it loaded, for the build record
# (wasm-link.cmake); its map, for the notices, is asked for as any link's.
set(CMAKE_CXX_LINK_EXECUTABLE
    "\"${CMAKE_COMMAND}\" -DINPUTS=<TARGET>.inputs -P \"${CMAKE_CURRENT_LIST_DIR}/wasm-link.cmake\" -- <CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
