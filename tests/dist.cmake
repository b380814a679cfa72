# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# dist's tests, included by packaging/CMakeLists.txt once it has made the
# release in files, of the rows in keys: the files as shipped, each against
# what it must hold, by checks that state it, and each unpacked into
# unpacked; the programs as their users run them.
set(unpacked ${CMAKE_CURRENT_BINARY_DIR}/unpacked)

# Sets VAR to the values of the row's COLUMNs, "-" for none, as the checks
# take them.
function(row_values var)
  set(values)
  foreach(column IN LISTS ARGN)
    if(row_${column} STREQUAL "")
      list(APPEND values -)
    else()
      list(APPEND values ${row_${column}})
    endif()
  endforeach()
  set(${var} ${values} PARENT_SCOPE)
endfunction()
# check-hardening.sh reads each build's compile commands with it.
need_program(JQ jq jq)
set(rows_files)
set(rows_record)
platform(linux host)
foreach(key IN LISTS keys)
  platform(${key} row)
  row_values(values system stem archive program deb debian page)
  list(APPEND rows_files --row ${values})
  row_values(values system name debian triplet deb root)
  list(APPEND rows_record --row ${values})

  set(folder ${SORT10_PROGRAMS_DIR}/${row_build})
  set(program ${unpacked}/${row_stem}/${row_program})
  set(checks)
  if(row_system STREQUAL "linux")
    row_values(values debian root)
    set(copyright)
    if(row_deb)
      set(copyright ${unpacked}/deb-${row_debian}/usr/share/doc/sort10/copyright ${source}/LICENSE)
    endif()
    add_test(NAME dist-${key}-notices
      COMMAND bash ${here}/check-notices.sh linux ${unpacked}/${row_stem}/NOTICES ${values} ${copyright})
    add_test(NAME dist-${key}-hardening
      COMMAND bash ${here}/check-hardening.sh musl ${program} ${folder}/sort10.map ${folder}/compile_commands.json
              ${row_harden})
    list(APPEND checks dist-${key}-notices dist-${key}-hardening)
    if(row_deb)
      set(folder ${SORT10_PROGRAMS_DIR}/${row_deb_build})
      add_test(NAME dist-${row_debian}-deb-hardening
        COMMAND bash ${here}/check-hardening.sh glibc ${unpacked}/deb-${row_debian}/usr/bin/sort10
                ${folder}/sort10.map ${folder}/compile_commands.json ${row_harden})
      list(APPEND checks dist-${row_debian}-deb-hardening)
    endif()
  else()
    add_test(NAME dist-${key}-notices COMMAND bash ${here}/check-notices.sh ${row_system} ${unpacked}/${row_stem}/NOTICES)
    list(APPEND checks dist-${key}-notices)
  endif()
  if(row_system STREQUAL "windows")
    add_test(NAME dist-${key}-hardening
      COMMAND bash ${here}/check-hardening.sh windows ${program} ${folder}/${row_program}.map
              ${folder}/compile_commands.json ${row_harden})
    list(APPEND checks dist-${key}-hardening)
  endif()
  set_tests_properties(${checks} PROPERTIES FIXTURES_REQUIRED unpacked LABELS dist)

  # Each program as its user gets it: natively where it can run here,
  # under qemu elsewhere; the packages' programs through their own
  # architecture's loader and C library, as installed beside this
  # machine's, or for another Debian release's, as fetched (its user's own
  # loader); the Windows program under Wine; the WASI program through its
  # runner.
  if(row_system STREQUAL "windows")
    add_program_tests(NAME dist-${key} LABEL dist KIND windows PROGRAM ${program}
                      DRIVER ${folder}/tests/console.exe FIXTURES unpacked)
  elseif(row_system STREQUAL "wasi")
    # The npm package installed as its user installs it, its command run,
    # by the Node.js that configure found new enough, first on the path as
    # the command's #! line and npm's own look there.
    need_node()
    get_filename_component(node_folder ${NODE} DIRECTORY)
    set(path "PATH=path_list_prepend:${node_folder}")
    set(prefix ${CMAKE_CURRENT_BINARY_DIR}/npm-prefix)
    add_test(NAME dist-npm-install COMMAND bash ${here}/check-npm.sh install ${NPM} ${prefix} ${files}/${row_archive})
    add_test(NAME dist-npm-uninstall COMMAND bash ${here}/check-npm.sh uninstall ${NPM} ${prefix})
    set_tests_properties(dist-npm-install PROPERTIES FIXTURES_SETUP npm LABELS dist ENVIRONMENT_MODIFICATION "${path}")
    set_tests_properties(dist-npm-uninstall PROPERTIES FIXTURES_CLEANUP npm LABELS dist
                         ENVIRONMENT_MODIFICATION "${path}")
    add_program_tests(NAME dist-npm LABEL dist KIND wasi PROGRAM ${prefix}/bin/sort10 FIXTURES npm
                      ENVIRONMENT_MODIFICATION "${path}")
    # The page as shipped, with this machine's own archive's program for
    # the native answers.
    add_page_tests(NAME dist-page LABEL dist PAGE ${files}/${row_page} NATIVE ${unpacked}/${host_stem}/sort10
                   NOTICES ${unpacked}/${row_stem}/NOTICES FIXTURES unpacked)
    # The module's exports, which the page alone calls, as it calls them.
    add_test(NAME dist-exports COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/tests/exports.mjs ${unpacked}/${row_stem}/sort10.wasm)
    # Its runner as shipped, beside a module it cannot load, and with a warning.
    add_test(NAME dist-runner COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/tests/runner.mjs ${unpacked}/${row_stem}/sort10.mjs)
    set_tests_properties(dist-exports dist-runner PROPERTIES FIXTURES_REQUIRED unpacked LABELS dist)
    # The manual as the zip and the npm package hold it, the same bytes in
    # each (check-files.sh).
    add_manual_test(NAME dist-manual LABEL dist MANUAL ${unpacked}/${row_stem}/sort10.1.html FIXTURES unpacked)
  else()
    set(qemu)
    if(NOT row_native)
      need_program(QEMU_${row_name} ${row_qemu} qemu-user-static)
      set(qemu QEMU ${QEMU_${row_name}})
    endif()
    add_program_tests(NAME dist-${key} LABEL dist KIND musl PROGRAM ${program} ${qemu} FIXTURES unpacked)
    if(row_deb)
      add_program_tests(NAME dist-${row_debian}-deb LABEL dist KIND glibc
                        PROGRAM ${unpacked}/deb-${row_debian}/usr/bin/sort10 ${qemu} ROOT ${row_root} FIXTURES unpacked)
    endif()
  endif()
endforeach()

add_test(NAME dist-files COMMAND bash ${here}/check-files.sh ${files} ${unpacked} ${v} ${source} ${SORT10_MAN}
                         ${rows_files})
set_tests_properties(dist-files PROPERTIES FIXTURES_SETUP unpacked LABELS dist)
need_program(PYTHON3 python3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${PYTHON3} -I -c "import debian.deb822" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
if(failed)
  message(FATAL_ERROR "dist-record reads the build record with python3-debian: apt-get install python3-debian")
endif()
add_test(NAME dist-record COMMAND ${PYTHON3} -I ${here}/check-record.py ${files} ${v} ${epoch} ${commit} ${changes}
                           ${SORT10_LLVM} ${rows_record})
# The source archive as a distribution builds it.
add_test(NAME dist-source COMMAND bash ${here}/check-source.sh ${source_archive} ${source} ${commit} ${v})
set_tests_properties(dist-record dist-source PROPERTIES LABELS dist)
add_link_check(dist ${SORT10_PROGRAMS_DIR}/${host_build}/sort10)

# Debian's own checker, which must have nothing to say.
find_tool(LINTIAN lintian lintian dist-lintian)
set(debs ${shipped})
list(FILTER debs INCLUDE REGEX "\\.deb$")
add_test(NAME dist-lintian COMMAND bash ${here}/check-lintian.sh ${LINTIAN} ${debs})
set_tests_properties(dist-lintian PROPERTIES FAIL_REGULAR_EXPRESSION "." LABELS dist)
