# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

include_guard(GLOBAL)

# Programs the build runs, found once, each named with the Debian package
# that has it, for one who lacks it.

# need_program(VAR PROGRAM PACKAGE [PATHS folder...]): PROGRAM as VAR, or
# stop, naming PACKAGE.
function(need_program var program package)
  find_program(${var} ${program} ${ARGN})
  if(NOT ${var})
    message(FATAL_ERROR "${program} is needed: apt-get install ${package}")
  endif()
endfunction()

# find_tool(VAR PROGRAM PACKAGE CHECK): PROGRAM as VAR, for the test CHECK.
# dist stops here without it; any other build adds CHECK as a test that
# ctest shows as skipped, saying why, and leaves VAR false.
function(find_tool var program package check)
  find_program(${var} ${program})
  if(${var})
    return()
  endif()
  if(SORT10_DIST)
    message(FATAL_ERROR "dist runs every check of what ships, and ${check} needs ${program}: "
                        "apt-get install ${package}")
  endif()
  if(TEST ${check})
    return()
  endif()
  add_test(NAME ${check} COMMAND "${CMAKE_COMMAND}" -E echo "skipped: ${program} not found (Debian package ${package})")
  set_tests_properties(${check} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: " LABELS dist)
endfunction()

# Node.js 20 or later with npm, as NODE and NPM: Debian 12's own nodejs is
# 18, so it comes from elsewhere, NodeSource's bringing npm with it.
function(need_node)
  need_program(NODE node "nodejs (20 or later, as NodeSource's)")
  need_program(NPM npm "nodejs (20 or later, as NodeSource's, which brings npm)")
  execute_process(COMMAND "${NODE}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "^v" "" version "${version}")
  if(version VERSION_LESS 20)
    message(FATAL_ERROR "${NODE} is Node.js ${version}; the WASI runner and the browser tests need 20 or later")
  endif()
endfunction()
