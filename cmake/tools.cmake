# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Helpers of the build's CMake: its LLVM, and the programs it needs, found
# once and named with the Debian package that has them.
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
