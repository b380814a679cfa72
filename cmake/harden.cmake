# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Programs as distributions build theirs: hardened, and the same bytes
# whatever folder, time or user built them. Flags of an architecture's own
# come from its row of arches.tsv (x86-64's serve Windows too).
include("${CMAKE_CURRENT_LIST_DIR}/arches.cmake")
arch("${CMAKE_SYSTEM_PROCESSOR}" row)
add_compile_options(-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 ${row_harden})
if(WIN32)
  # ASLR and DEP are marked in the header; a link time in it would make
  # every build differ. The stack checks live in libssp here.
  add_link_options(LINKER:--dynamicbase,--high-entropy-va,--nxcompat,--no-insert-timestamp
                   -fstack-protector-strong)
else()
  add_link_options(LINKER:-z,relro,-z,now)
endif()
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
