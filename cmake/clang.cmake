# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The toolchain of the fuzzer: this machine's clang, of the build's LLVM.
include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")
set(CMAKE_CXX_COMPILER clang++-${SORT10_LLVM})
