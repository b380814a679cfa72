# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The musl program for 64-bit ARM Linux: the cross compiler, then musl.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)
