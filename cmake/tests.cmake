# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

include_guard(GLOBAL)

# Tests of a program built elsewhere, for tests/ and packaging/ alike. They
# run tests/cli_test, which tests/ defines.

# cli_test against a program built elsewhere, as test cli-NAME with LABEL;
# the rest are cli_test's own arguments.
function(add_cli_test name label)
  add_test(NAME cli-${name} COMMAND cli_test ${ARGN})
  set_tests_properties(cli-${name} PROPERTIES LABELS ${label})
endfunction()

# A sort10.exe under Wine, as test cli-NAME with LABEL, at a console by the
# tests' own DRIVER as well as through pipes: a prefix of its own, booted
# once, with a persistent wineserver so that no run waits for one to start.
# Wine's 64-bit loader by name: where wine32 is installed too, plain wine
# would take it, and a kernel without 32-bit support cannot run it. Wine
# reports its own errors, which the tests tell apart from the program's.
function(add_wine_test name label program driver)
  find_program(WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
  find_program(WINESERVER wineserver REQUIRED)
  set(prefix ${CMAKE_CURRENT_BINARY_DIR}/wineprefix-${name})
  file(MAKE_DIRECTORY ${prefix})
  add_test(NAME wine-start-${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine-boot.sh ${WINESERVER} ${CMAKE_CURRENT_BINARY_DIR}/wine-start-${name}.log)
  add_test(NAME wine-stop-${name} COMMAND ${WINESERVER} -k)
  add_cli_test(${name} ${label} --windows --console ${driver} ${WINE64} ${program})
  set_tests_properties(wine-start-${name} PROPERTIES FIXTURES_SETUP wine-${name})
  set_tests_properties(wine-stop-${name} PROPERTIES FIXTURES_CLEANUP wine-${name})
  set_tests_properties(cli-${name} PROPERTIES FIXTURES_REQUIRED wine-${name})
  set_tests_properties(wine-start-${name} wine-stop-${name} cli-${name}
    PROPERTIES ENVIRONMENT "WINEPREFIX=${prefix};WINELOADER=${WINE64};WINEDEBUG=-all,err+all" LABELS ${label})
endfunction()

# The check after each musl link, cmake/musl-only.cmake, on a musl program
# of this machine's architecture and on altered copies, as test link-check
# with LABEL; a system program stands for one that asks for a loader.
function(add_link_check label program)
  include(${PROJECT_SOURCE_DIR}/cmake/arches.cmake)
  arch(${CMAKE_HOST_SYSTEM_PROCESSOR} host)
  find_program(READELF readelf REQUIRED)
  add_test(NAME link-check
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DMUSL=/usr/lib/${host_musl} -DREADELF=${READELF}
            -DCHECK=${PROJECT_SOURCE_DIR}/cmake/musl-only.cmake -DDYNAMIC=${CMAKE_COMMAND}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/link-check -P ${PROJECT_SOURCE_DIR}/tests/link_check.cmake)
  set_tests_properties(link-check PROPERTIES LABELS ${label})
endfunction()
