# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# What only a shipped program's build needs, for every target after it:
# hardened as distributions harden their programs, ELF and PE alike
# (SORT10_HARDEN), with the flags of the architecture's own from the
# toolchain's row of the table of platforms (this machine's, built without
# one); the same bytes whatever folder, time or user built them
# (SORT10_REPRODUCIBLE); and a link map, for the notices of the code of
# others it holds, where the musl toolchain's link writes none of its own.
if(SORT10_HARDEN)
  if(NOT DEFINED row_harden)
    include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
    platform(linux row)
  endif()
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 ${row_harden})
  if(WIN32)
    # ASLR and DEP, marked in the header. The stack checks live in libssp.
    add_link_options(LINKER:--dynamicbase,--high-entropy-va,--nxcompat -fstack-protector-strong)
  else()
    add_link_options(LINKER:-z,relro,-z,now)
  endif()
endif()
# No folder in the debugging information or assertions, and no link time
# in a PE header.
if(SORT10_REPRODUCIBLE)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
  if(WIN32)
    add_link_options(LINKER:--no-insert-timestamp)
  endif()
endif()
if(NOT SORT10_LIBC STREQUAL "musl")
  add_link_options("LINKER:-Map=$<TARGET_FILE:$<TARGET_PROPERTY:NAME>>.map")
endif()
