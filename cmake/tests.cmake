# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The tests' helpers, for tests/ and dist: the tools they need, the
# process tests of a program, the link check, the browser tests and their
# folder.

include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")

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

# The tests of a program as a process, for tests/ and packaging/ alike:
# the one way to test a program, this build's own or another preset's as
# built or as shipped. They run the test programs that tests/ defines.

# Every test of a program as a process, as tests NAME-JOB with LABEL:
#   add_program_tests(NAME name LABEL label KIND glibc|musl|windows|wasi
#                     PROGRAM file [QEMU qemu [ROOT folder]] [DRIVER console.exe]
#                     [FIXTURES fixture...] [ENVIRONMENT_MODIFICATION name=op:value...])
# A Linux program runs natively or under QEMU (with ROOT the folder of its
# loader and C library, for a Debian package's program of a newer release);
# the Windows one under Wine, at a console through DRIVER too; the WASI one
# through PROGRAM, its Node.js runner, sort10.mjs, which lies beside it, or
# a command that runs that, as npm installs it. A job is added only for
# the programs it can run: no terminal for Windows, and memory measured
# only natively.
function(add_program_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;LABEL;KIND;PROGRAM;QEMU;ROOT;DRIVER" "FIXTURES;ENVIRONMENT_MODIFICATION")
  set(options)
  set(command)
  set(native FALSE)
  if(arg_KIND STREQUAL "windows")
    need_program(WINE64 wine64 wine64 PATHS /usr/lib/wine)
    set(command "${WINE64}" "${arg_PROGRAM}")
    set(options --windows --console "${arg_DRIVER}")
  elseif(arg_KIND STREQUAL "wasi")
    set(command "${arg_PROGRAM}")
    if(arg_PROGRAM MATCHES "\\.mjs$")
      need_node()
      set(command "${NODE}" "${arg_PROGRAM}")
    endif()
    set(options --wasi)
  elseif(arg_QEMU)
    set(command "${arg_QEMU}")
    if(arg_ROOT)
      list(APPEND command -L "${arg_ROOT}")
    endif()
    list(APPEND command "${arg_PROGRAM}")
  else()
    set(command "${arg_PROGRAM}")
    set(native TRUE)
  endif()
  if(arg_KIND STREQUAL "musl")
    list(APPEND options --musl)
  endif()

  # What each job leaves out, and why.
  set(pipes_out)
  set(docs_out)
  if(SORT10_COVERAGE)
    # gcov's own files would fall under the cap of the output file, and its
    # complaint on standard error under the check of the messages.
    list(APPEND pipes_out "*file_size_limit")
    list(APPEND docs_out "docs.messages_are_the_programs")
  endif()
  # Without strace, its rows skip, and the test strace-rows says so.
  if(NOT arg_KIND STREQUAL "windows")
    find_tool(STRACE strace strace strace-rows)
    if(STRACE)
      list(APPEND options --strace "${STRACE}")
    endif()
  endif()

  set(jobs pipes docs)
  if(arg_KIND STREQUAL "windows")
    list(APPEND jobs windows)
  else()
    list(APPEND jobs terminal)
  endif()
  if(native)
    list(APPEND jobs huge)
  endif()
  foreach(job IN LISTS jobs)
    set(filter)
    if(${job}_out)
      list(JOIN ${job}_out ":" filter)
      set(filter "--gtest_filter=-${filter}")
    endif()
    add_test(NAME ${arg_NAME}-${job} COMMAND ${job}_test ${filter} ${options} ${command})
    set_tests_properties(${arg_NAME}-${job} PROPERTIES LABELS "${arg_LABEL}")
    if(arg_FIXTURES)
      set_tests_properties(${arg_NAME}-${job} PROPERTIES FIXTURES_REQUIRED "${arg_FIXTURES}")
    endif()
    if(arg_ENVIRONMENT_MODIFICATION)
      set_tests_properties(${arg_NAME}-${job} PROPERTIES ENVIRONMENT_MODIFICATION "${arg_ENVIRONMENT_MODIFICATION}")
    endif()
  endforeach()

  # Wine, in a prefix of its own, booted once, with a persistent wineserver
  # so that no run waits for one to start. Its 64-bit loader by name: where
  # wine32 is installed too, plain wine would take it, and a kernel without
  # 32-bit support cannot run it. Wine reports its own errors, which the
  # tests tell apart from the program's.
  if(arg_KIND STREQUAL "windows")
    need_program(WINESERVER wineserver wine)
    set(prefix "${CMAKE_CURRENT_BINARY_DIR}/wineprefix-${arg_NAME}")
    file(MAKE_DIRECTORY "${prefix}")
    add_test(NAME ${arg_NAME}-wine-start
      COMMAND bash "${PROJECT_SOURCE_DIR}/tests/wine-boot.sh" "${WINESERVER}"
              "${CMAKE_CURRENT_BINARY_DIR}/wine-start-${arg_NAME}.log")
    add_test(NAME ${arg_NAME}-wine-stop COMMAND "${WINESERVER}" -k)
    set_tests_properties(${arg_NAME}-wine-start PROPERTIES FIXTURES_SETUP wine-${arg_NAME})
    set_tests_properties(${arg_NAME}-wine-stop PROPERTIES FIXTURES_CLEANUP wine-${arg_NAME})
    set(tests ${arg_NAME}-wine-start ${arg_NAME}-wine-stop)
    foreach(job IN LISTS jobs)
      list(APPEND tests ${arg_NAME}-${job})
      set_property(TEST ${arg_NAME}-${job} APPEND PROPERTY FIXTURES_REQUIRED wine-${arg_NAME})
    endforeach()
    set_tests_properties(${tests} PROPERTIES
      ENVIRONMENT "WINEPREFIX=${prefix};WINELOADER=${WINE64};WINEDEBUG=-all,err+all" LABELS "${arg_LABEL}")
  endif()
endfunction()

# The check after each musl link, cmake/musl-only.cmake, on a musl program
# of this machine's architecture and on altered copies, as test link-check
# with LABEL; a system program stands for one that asks for a loader.
function(add_link_check label program)
  include("${PROJECT_SOURCE_DIR}/cmake/platforms.cmake")
  platform(linux host)
  need_program(READELF readelf binutils)
  # musl as the program was linked against it: fetched, for a row of
  # another Debian release.
  add_test(NAME link-check
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${program}" "-DMUSL=${host_root}/usr/lib/${host_musl}" "-DREADELF=${READELF}"
            "-DCHECK=${PROJECT_SOURCE_DIR}/cmake/musl-only.cmake" "-DDYNAMIC=${CMAKE_COMMAND}"
            "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/link-check" -P "${PROJECT_SOURCE_DIR}/tests/link_check.cmake")
  set_tests_properties(link-check PROPERTIES LABELS ${label})
endfunction()

# add_browser_folder(VAR): VAR, this build's folder of every browser
# script, the tests' and the benchmark's, copied there once, whoever asks
# first, with their drivers, puppeteer-core from the npm registry
# (target browser).
function(add_browser_folder var)
  set(browser ${PROJECT_BINARY_DIR}/browser)
  set(${var} ${browser} PARENT_SCOPE)
  if(TARGET browser)
    return()
  endif()
  need_node()
  set(sources ${PROJECT_SOURCE_DIR}/tests/browser)
  set(copies)
  foreach(file IN ITEMS ${sources}/package.json ${sources}/package-lock.json ${sources}/run.mjs ${sources}/engines.mjs
                        ${sources}/rows.mjs ${sources}/passes.mjs ${sources}/manual.mjs
                        ${PROJECT_SOURCE_DIR}/bench/page.mjs)
    get_filename_component(name ${file} NAME)
    list(APPEND copies ${browser}/${name})
    add_custom_command(OUTPUT ${browser}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${browser}/${name}
      DEPENDS ${file}
      VERBATIM)
  endforeach()
  add_custom_command(OUTPUT ${browser}/node_modules/.package-lock.json
    COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
    DEPENDS ${browser}/package.json ${browser}/package-lock.json
    WORKING_DIRECTORY ${browser}
    VERBATIM)
  add_custom_target(browser ALL DEPENDS ${copies} ${browser}/node_modules/.package-lock.json)
endfunction()

# Sets VAR to the folder of the browser tests' scripts, with the pipe table
# as JSON (target browser-tests).
function(_browser_tests var)
  add_browser_folder(browser)
  set(${var} ${browser} PARENT_SCOPE)
  if(TARGET browser-tests)
    return()
  endif()
  add_custom_command(OUTPUT ${browser}/rows.json
    COMMAND rows_json > ${browser}/rows.json
    DEPENDS rows_json
    VERBATIM)
  add_custom_target(browser-tests ALL DEPENDS ${browser}/rows.json)
endfunction()

# The page in Chromium, Firefox and WebKit, headless, as tests NAME-ENGINE
# with LABEL (tests/browser/run.mjs): typed at as a user types, with
# NATIVE, a program of this machine, giving the program's part of each
# screen, and the rows of the process table run through its shim; NOTICES
# are those it must hold. The drivers, puppeteer-core from the npm
# registry, are installed into this build's folder, once.
#   add_page_tests(NAME name LABEL label PAGE file NATIVE program NOTICES file [FIXTURES fixture...])
function(add_page_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;LABEL;PAGE;NATIVE;NOTICES" "FIXTURES")
  _browser_tests(browser)
  set(engines)
  find_tool(CHROMIUM chromium chromium ${arg_NAME}-chromium)
  if(CHROMIUM)
    list(APPEND engines chromium)
    set(chromium --browser ${CHROMIUM})
  endif()
  find_tool(FIREFOX firefox-esr firefox-esr ${arg_NAME}-firefox)
  if(FIREFOX)
    list(APPEND engines firefox)
    set(firefox --browser ${FIREFOX})
  endif()
  # WebKitGTK's MiniBrowser needs a display, which xvfb-run gives it.
  find_tool(WEBKIT WebKitWebDriver webkit2gtk-driver ${arg_NAME}-webkit)
  find_program(MINIBROWSER MiniBrowser PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/webkit2gtk-4.1 NO_DEFAULT_PATH)
  find_tool(XVFB_RUN xvfb-run xvfb ${arg_NAME}-webkit)
  if(WEBKIT AND MINIBROWSER AND XVFB_RUN)
    list(APPEND engines webkit)
    set(webkit --browser ${WEBKIT} --minibrowser ${MINIBROWSER})
  elseif(WEBKIT AND XVFB_RUN)
    message(FATAL_ERROR "WebKitWebDriver is here, but not its MiniBrowser, of libwebkit2gtk-4.1-0")
  endif()
  foreach(engine IN LISTS engines)
    add_test(NAME ${arg_NAME}-${engine}
      COMMAND ${NODE} ${browser}/run.mjs --engine ${engine} ${${engine}} --page ${arg_PAGE} --native ${arg_NATIVE}
              --rows ${browser}/rows.json --notices ${arg_NOTICES} --license ${PROJECT_SOURCE_DIR}/LICENSE)
    set_tests_properties(${arg_NAME}-${engine} PROPERTIES LABELS "${arg_LABEL}")
    if(arg_FIXTURES)
      set_tests_properties(${arg_NAME}-${engine} PROPERTIES FIXTURES_REQUIRED "${arg_FIXTURES}")
    endif()
  endforeach()
endfunction()

# The manual as a page, MANUAL, in headless Chromium, as test NAME with
# LABEL (tests/browser/manual.mjs).
#   add_manual_test(NAME name LABEL label MANUAL file [FIXTURES fixture...])
function(add_manual_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;LABEL;MANUAL" "FIXTURES")
  _browser_tests(browser)
  find_tool(CHROMIUM chromium chromium ${arg_NAME})
  if(NOT CHROMIUM)
    return()
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${NODE} ${browser}/manual.mjs --browser ${CHROMIUM} --manual ${arg_MANUAL})
  set_tests_properties(${arg_NAME} PROPERTIES LABELS "${arg_LABEL}")
  if(arg_FIXTURES)
    set_tests_properties(${arg_NAME} PROPERTIES FIXTURES_REQUIRED "${arg_FIXTURES}")
  endif()
endfunction()
