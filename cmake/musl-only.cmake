# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# Run after each link of a musl program, as
#   cmake -DMAP=link.map -DPROGRAM=program -DMUSL=folder -P musl-only.cmake
# The program may load only musl's start files and C library, the compiler's
# crtbeginS.o, crtendS.o and libgcc.a, and its own objects. The C++ library,
# its exception support and unwinder, and glibc were all built for glibc: a
# program that needs them is removed and the build fails.
file(STRINGS "${MAP}" loads REGEX "^LOAD ")
set(foreign)
foreach(line IN LISTS loads)
  string(REGEX REPLACE "^LOAD " "" file "${line}")
  if(IS_ABSOLUTE "${file}" AND NOT file MATCHES "^${MUSL}/"
     AND NOT file MATCHES "/(crtbeginS\\.o|crtendS\\.o|libgcc\\.a)$")
    list(APPEND foreign "${file}")
  endif()
endforeach()
file(STRINGS "${MAP}" runtime REGEX "libstdc\\+\\+|libsupc\\+\\+|libgcc_eh|_Unwind_|__cxa_|__gxx_personality")
if(foreign OR runtime OR NOT "LOAD ${MUSL}/libc.a" IN_LIST loads)
  file(REMOVE "${PROGRAM}")
  list(JOIN foreign "\n  " foreign)
  list(JOIN runtime "\n  " runtime)
  message(FATAL_ERROR "${PROGRAM} is not a musl program alone; see ${MAP}\n"
                      "  ${foreign}\n  ${runtime}")
endif()
