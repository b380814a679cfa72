# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# A static PIE against musl, from Debian's g++ and musl-dev of the target's
# architecture; included by linux.cmake, which chose the compiler, read the
# architecture's row into arch_*, and found libstdc++'s headers (includes)
# and the compiler's own folder (gcc_lib). Debian has no musl build of the
# C++ library, so none is linked: the program may use only the header-only
# parts of it, and anything more fails to link. Every path is quoted, as the
# source folder may hold a blank.
set(musl "${arch_root}/usr/lib/${arch_musl}")
list(JOIN arch_musl_flags " " flags)

# The forced header answers a glibc version test in libstdc++'s
# os_defines.h. Exceptions and RTTI are off, as their support lives in the
# C++ library. These make the compiler a musl one, so they stand in the rule
# itself, apart from whatever flags a build adds.
string(JOIN " " CMAKE_CXX_COMPILE_OBJECT
  "<CMAKE_CXX_COMPILER> -nostdinc${includes}"
  "-isystem \"${arch_root}/usr/include/${arch_musl}\" -isystem \"${gcc_lib}/include\""
  "-include \"${CMAKE_CURRENT_LIST_DIR}/musl.h\" -fno-exceptions -fno-rtti ${flags}"
  "<DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Debian's musl-gcc.specs knows no -static-pie, so it is not used and the
# start files are named here: rcrt1.o relocates the program itself. musl's
# libc.a by its full path, as the compiler's own -L folders would find
# glibc's first; in a group with libgcc.a, whose helpers may call back into
# it (ARM's division by zero raises a signal). The link map and the program
# are then checked by musl-only.cmake.
string(JOIN " " CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> ${flags}"
  "-static-pie -nostdlib -Wl,-Map=<TARGET>.map"
  "\"${musl}/rcrt1.o\" \"${musl}/crti.o\" \"${gcc_lib}/crtbeginS.o\""
  "<OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
  "-Wl,--start-group \"${musl}/libc.a\" \"${libgcc}\" -Wl,--end-group"
  "\"${gcc_lib}/crtendS.o\" \"${musl}/crtn.o\""
  "&& \"${CMAKE_COMMAND}\" -DMAP=<TARGET>.map -DPROGRAM=<TARGET> \"-DMUSL=${musl}\""
  "\"-DREADELF=${arch_triplet}-readelf\" -P \"${CMAKE_CURRENT_LIST_DIR}/musl-only.cmake\"")
