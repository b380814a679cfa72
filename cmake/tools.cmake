# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Helpers of the build's CMake: its LLVM, the programs it needs, found once
# and named with the Debian package that has them, and the command line of
# a script.
include_guard(GLOBAL)

# The one LLVM that Debian 12 and 13 both carry, for every LLVM tool the
# build runs and .ci/install installs (cmake/packages.tsv), for every scope.
set(SORT10_LLVM 19)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(SORT10_LLVM ${SORT10_LLVM} CACHE INTERNAL "The LLVM of every LLVM tool")
endif()

# need_program(VAR PROGRAM PACKAGE [PATHS folder...]): PROGRAM as VAR, or stop.
function(need_program var program package)
  find_program(${var} ${program} ${ARGN})
  if(NOT ${var})
    message(FATAL_ERROR "${program} is needed: apt-get install ${package}")
  endif()
endfunction()

# Sets VAR to the words after "--" of this cmake -P run, which CMake leaves
# to the script.
function(arguments_after_dashes var)
  set(words)
  set(after FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE 1 ${last})
    if(after)
      list(APPEND words "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(after TRUE)
    endif()
  endforeach()
  set(${var} "${words}" PARENT_SCOPE)
endfunction()
