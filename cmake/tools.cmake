# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Helpers of the build's CMake: its LLVM, the programs it needs, found once
# and named with the Debian package that has them, and the packages of
# packages.tsv.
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

# packages(VAR COLUMN VALUE): the packages of packages.tsv whose COLUMN is
# VALUE, the build's LLVM in their names.
function(packages var column value)
  set(table "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/packages.tsv")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  endif()
  file(STRINGS "${table}" rows REGEX "^[^#]")
  list(TRANSFORM rows REPLACE "@SORT10_LLVM@" "${SORT10_LLVM}")
  list(POP_FRONT rows columns)
  string(REPLACE "\t" ";" columns "${columns}")
  list(FIND columns "${column}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${table} has no column ${column}")
  endif()
  set(found)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" values "${row}")
    list(GET values ${at} have)
    if(have STREQUAL value)
      list(GET values 0 package)
      list(APPEND found "${package}")
    endif()
  endforeach()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()
