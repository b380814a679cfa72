# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# Run after each link of a musl program, as
#   cmake -DMAP=link.map -DPROGRAM=program -DMUSL=folder -DREADELF=readelf -P musl-only.cmake
# The program may load only musl's start files and C library, the compiler's
# crtbeginS.o, crtendS.o and libgcc.a, and its own objects. The C++ library,
# its exception support and unwinder, and glibc were all built for glibc: a
# program that needs them is removed and the build fails. So is one that is
# not a static PIE (position-independent, asking for no loader), as a
# compiler that ignores -static-pie would make.
file(STRINGS "${MAP}" loads REGEX "^LOAD ")
set(foreign)
foreach(line IN LISTS loads)
  string(REGEX REPLACE "^LOAD " "" file "${line}")
  # The folder is a path, not a pattern: it may hold "+" or "(".
  cmake_path(IS_PREFIX MUSL "${file}" NORMALIZE in_musl)
  if(IS_ABSOLUTE "${file}" AND NOT in_musl AND NOT file MATCHES "/(crtbeginS\\.o|crtendS\\.o|libgcc\\.a)$")
    list(APPEND foreign "${file}")
  endif()
endforeach()
# musl's own __cxa_atexit and __cxa_finalize, which a global object's
# destructor calls, are the C library's, not the C++ runtime's.
set(cxx "libstdc\\+\\+|libsupc\\+\\+|libgcc_eh|_Unwind_|__cxa_|__gxx_personality")
file(STRINGS "${MAP}" lines REGEX "${cxx}")
set(runtime)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "__cxa_(atexit|finalize)" "" rest "${line}")
  if(rest MATCHES "${cxx}")
    list(APPEND runtime "${line}")
  endif()
endforeach()
execute_process(COMMAND "${READELF}" -hlW "${PROGRAM}" OUTPUT_VARIABLE elf RESULT_VARIABLE failed)
set(shape)
if(failed OR NOT elf MATCHES "Type: +DYN " OR elf MATCHES "\n +INTERP ")
  set(shape "not a static PIE:\n${elf}")
endif()
if(foreign OR runtime OR shape OR NOT "LOAD ${MUSL}/libc.a" IN_LIST loads)
  file(REMOVE "${PROGRAM}")
  list(JOIN foreign "\n  " foreign)
  list(JOIN runtime "\n  " runtime)
  message(FATAL_ERROR "${PROGRAM} is not a musl program alone; see ${MAP}\n"
                      "  ${foreign}\n  ${runtime}\n${shape}")
endif()
