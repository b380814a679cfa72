# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Programs hardened as distributions harden theirs, for ELF and PE alike.
# Flags of an architecture's own come from its row of platforms.tsv.
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
if(WIN32)
  platform("${CMAKE_SYSTEM_PROCESSOR}-windows" row)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  platform("${CMAKE_SYSTEM_PROCESSOR}-linux" row)
else()
  message(FATAL_ERROR "SORT10_HARDEN: hardening is for Linux and Windows programs, not ${CMAKE_SYSTEM_NAME}")
endif()
add_compile_options(-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 ${row_harden})
if(WIN32)
  # ASLR and DEP are marked in the header. The stack checks live in libssp
  # here.
  add_link_options(LINKER:--dynamicbase,--high-entropy-va,--nxcompat -fstack-protector-strong)
else()
  add_link_options(LINKER:-z,relro,-z,now)
endif()
