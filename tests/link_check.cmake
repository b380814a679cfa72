# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# The check after each musl link, cmake/musl-only.cmake, on a musl program
# and its link map as built, then on altered copies: it must pass musl's own
# __cxa_atexit and a musl in a folder whose name a pattern would misread,
# and fail, removing the program, for code of the C++ runtime and for a
# program that asks for a loader.
# Usage: cmake -DPROGRAM=sort10 -DMUSL=folder -DREADELF=readelf -DCHECK=musl-only.cmake
#              -DDYNAMIC=program -DWORK=folder -P link_check.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${PROGRAM}.map" map)

# check(NAME EXPECTED PROGRAM MAP-TEXT [MUSL]): the check on a copy of
# PROGRAM with the map MAP-TEXT, and musl in MUSL unless given, must give
# EXPECTED, pass or fail.
function(check name expected program text)
  set(musl "${MUSL}")
  if(ARGC GREATER 4)
    set(musl "${ARGV4}")
  endif()
  set(copy "${WORK}/${name}")
  file(COPY_FILE "${program}" "${copy}")
  file(WRITE "${copy}.map" "${text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DMAP=${copy}.map" "-DPROGRAM=${copy}" "-DMUSL=${musl}"
                          "-DREADELF=${READELF}" -P "${CHECK}"
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE said)
  if(failed)
    set(got fail)
  else()
    set(got pass)
  endif()
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${name}: the check should ${expected}, but did not:\n${said}")
  elseif(failed AND EXISTS "${copy}")
    message(SEND_ERROR "${name}: the check failed but left the program")
  endif()
endfunction()

set(member "\nArchive member included to satisfy reference by file (symbol)\n\n")
check(as-built pass "${PROGRAM}" "${map}")
set(odd "/build/c++ (old)${MUSL}")
string(REPLACE "${MUSL}/" "${odd}/" moved "${map}")
check(odd-folder pass "${PROGRAM}" "${moved}" "${odd}")
check(global-destructor pass "${PROGRAM}"
      "${member}${MUSL}/libc.a(atexit.o)\n                              main.o (__cxa_atexit)\n${map}")
check(cxx-runtime fail "${PROGRAM}"
      "${member}/usr/lib/gcc/x/12/libsupc++.a(eh_personality.o)\n    main.o (__gxx_personality_v0)\n${map}")
check(loader fail "${DYNAMIC}" "${map}")
