# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The reader of platforms.tsv, the table of every platform sort10 ships a
# program for, and of packages.tsv, the Debian packages the workflows need.
# It resolves each row once, for this machine and version: beside the
# table's own columns, a row gets
#   platform    NAME-SYSTEM, the row's key
#   root        the folder of the C libraries fetched from another Debian
#               release than this machine's, under SORT10_DEBIAN_CACHE; "-"
#               for this machine's own
#   preset      the preset that builds the program, and build, its folder
#               under the programs folder (cmake/programs.cmake): the
#               preset's name for the row a preset builds by default, with
#               "-NAME" after it for any other
#   program     the program's file name in that folder
#   deb_build   the folder of the Debian package's program, or "-"
#   stem        the name of the archive's folder, and archive, its file
#   deb         the Debian package's file, or "-"
#   page        the page's file, or "-"
# Every column keeps its one spelling here, in CMake as PREFIX_COLUMN, and
# in the resolved table that the build writes for scripts.
#
# Which rows can ship is a rule, stated here and not asked of this
# machine's packages: a program ships only where the release is built, on
# x86-64 with Debian's tools, can make it and test it as its user gets it.
# A row the rule refuses stops whatever reads the table, naming the row
# and why.
#   linux    any architecture, with its Debian architecture, compiler
#            triplet, musl triplet, qemu-user and Debian release given, and
#            package yes or no
#   windows  x86_64 alone, its triplet given: Debian's mingw-w64 has no
#            toolchain for any other architecture but i686, and the kernel
#            the release is built and tested on runs no 32-bit program, so
#            Wine no i686 one
#   wasi     wasm32 alone, its triplet given: the one target of Debian's
#            wasi-libc
# A preset builds, by default, this machine's architecture for linux, and
# the table's first row of its system for the others; SORT10_ARCH names
# another row of the same system.
#
# Run as a script, it prints the resolved rows, or the packages with
# -DPRINT=packages, for what reads them before any build:
#   cmake [-DPRINT=packages] [-DSORT10_DEBIAN_CACHE=folder] -P platforms.cmake
include_guard(GLOBAL)
# Run as a script, it has no project's policies.
cmake_policy(VERSION 3.25)

# The rows of a table of this folder, comments and blank lines left out;
# the first is the names of its columns. Each table is read once.
function(_sort10_lines file var)
  get_property(read GLOBAL PROPERTY _sort10_${file} SET)
  if(NOT read)
    file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${file}" lines)
    list(FILTER lines EXCLUDE REGEX "^(#|[ \t]*$)")
    set_property(GLOBAL PROPERTY _sort10_${file} "${lines}")
  endif()
  get_property(lines GLOBAL PROPERTY _sort10_${file})
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# Sets MACHINE to this machine's architecture, as uname -m names it, and
# RELEASE to its Debian release, as /etc/os-release names it; asked once.
function(_sort10_machine machine release)
  get_property(known GLOBAL PROPERTY _sort10_machine SET)
  if(NOT known)
    cmake_host_system_information(RESULT name QUERY OS_PLATFORM)
    if(NOT EXISTS /etc/os-release)
      message(FATAL_ERROR "/etc/os-release is missing: the table's rows need this machine's Debian release")
    endif()
    file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
    string(REPLACE "VERSION_CODENAME=" "" codename "${codename}")
    set_property(GLOBAL PROPERTY _sort10_machine "${name};${codename}")
  endif()
  get_property(known GLOBAL PROPERTY _sort10_machine)
  list(GET known 0 name)
  list(GET known 1 codename)
  set(${machine} "${name}" PARENT_SCOPE)
  set(${release} "${codename}" PARENT_SCOPE)
endfunction()

# The version in the file names: the project's, or project()'s as written
# when run as a script.
function(_sort10_version var)
  set(version "${PROJECT_VERSION}")
  if(NOT version)
    file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../CMakeLists.txt" line REGEX "^project\\(sort10 VERSION ")
    string(REGEX REPLACE "^project\\(sort10 VERSION ([^ )]+).*" "\\1" version "${line}")
  endif()
  set(${var} "${version}" PARENT_SCOPE)
endfunction()

if(NOT DEFINED SORT10_DEBIAN_CACHE)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(SORT10_DEBIAN_CACHE "${CMAKE_BINARY_DIR}/debian")
  else()
    set(SORT10_DEBIAN_CACHE "${CMAKE_BINARY_DIR}/debian" CACHE PATH
        "Where the C libraries of another Debian release than this machine's are fetched, once for every build under it")
  endif()
endif()

# Why a row, its values by column as t_COLUMN in the caller, may not ship,
# in VAR; empty where it may. The rule is at the head of this file.
macro(_sort10_refusal var)
  set(${var} "")
  if(t_system STREQUAL "linux")
    foreach(column IN ITEMS debian triplet musl qemu release)
      if(NOT t_${column})
        set(${var} "a Linux program needs its ${column}")
      endif()
    endforeach()
    if(NOT t_package MATCHES "^(yes|no)$")
      set(${var} "package is \"${t_package}\", neither yes nor no")
    endif()
  elseif(NOT t_triplet AND t_system MATCHES "^(windows|wasi)$")
    set(${var} "a ${t_system} program needs its triplet")
  elseif(t_system STREQUAL "windows")
    if(t_name STREQUAL "i686")
      set(${var} "this kernel runs no 32-bit program, so Wine cannot test it")
    elseif(NOT t_name STREQUAL "x86_64")
      set(${var} "Debian has no toolchain for it: its mingw-w64 makes programs for x86_64 and i686 alone")
    endif()
  elseif(t_system STREQUAL "wasi")
    if(NOT t_name STREQUAL "wasm32")
      set(${var} "Debian's wasi-libc is for wasm32 alone")
    endif()
  else()
    set(${var} "the system ${t_system} is none of linux, windows and wasi")
  endif()
endmacro()

# Sets t_COLUMN, in the caller, for each column of the table line ROW, "-"
# read as empty, and a value of several words as a list.
macro(_sort10_values row)
  get_property(_sort10_names GLOBAL PROPERTY _sort10_columns)
  string(REPLACE "\t" ";" _sort10_row "${row}")
  foreach(column IN LISTS _sort10_names)
    list(POP_FRONT _sort10_row _sort10_value)
    if(_sort10_value STREQUAL "-")
      set(_sort10_value "")
    endif()
    separate_arguments(_sort10_value UNIX_COMMAND "${_sort10_value}")
    set(t_${column} "${_sort10_value}")
  endforeach()
endmacro()

# Reads platforms.tsv, once: its columns, its keys in its order, and each
# row's line by key. Every row must have a value for each column, a key
# of its own, and pass the rule.
function(_sort10_table)
  get_property(read GLOBAL PROPERTY _sort10_keys SET)
  if(read)
    return()
  endif()
  set(table "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/platforms.tsv")
  _sort10_lines(platforms.tsv rows)
  list(POP_FRONT rows header)
  string(REPLACE "\t" ";" columns "${header}")
  foreach(column IN ITEMS platform root preset build program deb_build stem archive deb page)
    if(column IN_LIST columns)
      message(FATAL_ERROR "${table}: the column ${column} is one the reader resolves")
    endif()
  endforeach()
  list(LENGTH columns want)
  set_property(GLOBAL PROPERTY _sort10_columns "${columns}")
  set(keys)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" values "${row}")
    list(GET values 0 1 key)
    string(REPLACE ";" "-" key "${key}")
    list(LENGTH values have)
    if(NOT have EQUAL want)
      message(FATAL_ERROR "${table}: the row ${key} has ${have} values for ${want} columns")
    endif()
    if(key IN_LIST keys)
      message(FATAL_ERROR "${table}: the row ${key} is there twice")
    endif()
    _sort10_values("${row}")
    _sort10_refusal(why)
    if(why)
      message(FATAL_ERROR "${table}: the row ${key} cannot ship: ${why}")
    endif()
    set_property(GLOBAL PROPERTY _sort10_row_${key} "${row}")
    list(APPEND keys "${key}")
  endforeach()
  set_property(GLOBAL PROPERTY _sort10_keys "${keys}")
endfunction()

# Sets VAR to every row's key, NAME-SYSTEM, in the table's order.
function(platforms var)
  _sort10_table()
  get_property(keys GLOBAL PROPERTY _sort10_keys)
  set(${var} "${keys}" PARENT_SCOPE)
endfunction()

# Sets VAR to the name of the row a preset of SYSTEM builds by default:
# this machine's architecture for linux, else the table's first row of
# SYSTEM.
function(default_arch system var)
  _sort10_machine(machine here)
  set(name "${machine}")
  if(NOT system STREQUAL "linux")
    set(name "")
    platforms(keys)
    foreach(key IN LISTS keys)
      if(key MATCHES "^(.+)-${system}$")
        set(name "${CMAKE_MATCH_1}")
        break()
      endif()
    endforeach()
  endif()
  set(${var} "${name}" PARENT_SCOPE)
endfunction()

# Sets PREFIX_COLUMN for each column of the row KEY, the table's and the
# resolved ones (PREFIX_columns names them all), "-" read as empty, and a
# value of several words as a list; fails for a key the table lacks.
function(platform key prefix)
  _sort10_table()
  get_property(columns GLOBAL PROPERTY _sort10_columns)
  get_property(found GLOBAL PROPERTY _sort10_row_${key} SET)
  if(NOT found)
    message(FATAL_ERROR "${key} is not a row of ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/platforms.tsv")
  endif()
  get_property(found GLOBAL PROPERTY _sort10_row_${key})
  # The table's values as t_COLUMN, the resolved ones as r_COLUMN.
  _sort10_values("${found}")

  _sort10_version(v)
  _sort10_machine(machine here)
  set(resolved platform root preset build program deb_build stem archive deb page)
  foreach(column IN LISTS resolved)
    set(r_${column} "")
  endforeach()
  set(r_platform "${key}")
  if(t_system STREQUAL "linux")
    if(NOT t_release STREQUAL here)
      set(r_root "${SORT10_DEBIAN_CACHE}/${t_release}-${t_debian}")
    endif()
    set(r_preset release)
    set(r_program sort10)
    set(r_stem "sort10-${v}-${t_name}-linux-musl")
    set(r_archive "${r_stem}.tar.gz")
    if(t_package STREQUAL "yes")
      set(r_deb_build release-glibc)
      set(r_deb "sort10_${v}_${t_debian}.deb")
    endif()
  elseif(t_system STREQUAL "windows")
    set(r_preset windows)
    set(r_program sort10.exe)
    set(r_stem "sort10-${v}-${t_name}-windows")
    set(r_archive "${r_stem}.zip")
  else()
    # Its archive is an npm package, whose folder npm names.
    set(r_preset wasi)
    set(r_program sort10.wasm)
    set(r_stem package)
    set(r_archive "sort10-${v}-npm.tgz")
    set(r_page "sort10-${v}.html")
  endif()
  # The row a preset builds by default keeps the preset's own folder, so
  # that a program built by hand there is the one the other builds find.
  set(r_build "${r_preset}")
  default_arch("${t_system}" default)
  if(NOT t_name STREQUAL default)
    string(APPEND r_build "-${t_name}")
    if(r_deb_build)
      string(APPEND r_deb_build "-${t_name}")
    endif()
  endif()

  foreach(column IN LISTS columns)
    set(${prefix}_${column} "${t_${column}}" PARENT_SCOPE)
  endforeach()
  foreach(column IN LISTS resolved)
    set(${prefix}_${column} "${r_${column}}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_columns "${columns};${resolved}" PARENT_SCOPE)
endfunction()

# For a toolchain of SYSTEM: the row that SORT10_ARCH names, or this
# preset's default one when it is empty, as platform() sets PREFIX_*. A
# folder keeps the row of its first configure, whatever is asked later.
macro(toolchain_platform system prefix)
  set(SORT10_ARCH "" CACHE STRING "The architecture, as platforms.tsv names it; the preset's default when empty")
  # The compiler checks read the toolchain again, in projects of their own.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORT10_ARCH SORT10_DEBIAN_CACHE)
  set(_sort10_name "${SORT10_ARCH}")
  if(NOT _sort10_name)
    default_arch(${system} _sort10_name)
  endif()
  platforms(_sort10_keys)
  if(NOT "${_sort10_name}-${system}" IN_LIST _sort10_keys)
    message(FATAL_ERROR "SORT10_ARCH: ${_sort10_name} is not a ${system} row of "
                        "${CMAKE_CURRENT_LIST_DIR}/platforms.tsv")
  endif()
  if(DEFINED CACHE{SORT10_FOLDER_ARCH} AND NOT SORT10_FOLDER_ARCH STREQUAL _sort10_name)
    message(FATAL_ERROR "SORT10_ARCH: this folder was configured for ${SORT10_FOLDER_ARCH}, not ${_sort10_name}: "
                        "use a folder of its own, or --fresh")
  endif()
  set(SORT10_FOLDER_ARCH "${_sort10_name}" CACHE INTERNAL "The architecture this folder was configured for")
  platform("${_sort10_name}-${system}" ${prefix})
endmacro()

# Sets VAR to the row KEY as resolved, a line of tab-separated values,
# empty ones written "-", and COLUMNS to the line that names them.
function(platform_line key var columns)
  platform("${key}" row)
  set(values)
  foreach(column IN LISTS row_columns)
    list(JOIN row_${column} " " value)
    if(value STREQUAL "")
      set(value "-")
    endif()
    list(APPEND values "${value}")
  endforeach()
  list(JOIN values "\t" line)
  list(JOIN row_columns "\t" names)
  set(${var} "${line}" PARENT_SCOPE)
  set(${columns} "${names}" PARENT_SCOPE)
endfunction()

# The resolved rows as a table of their own, columns named on the first
# line.
function(platforms_table var)
  platforms(keys)
  set(text "")
  foreach(key IN LISTS keys)
    platform_line("${key}" line names)
    if(NOT text)
      set(text "${names}\n")
    endif()
    string(APPEND text "${line}\n")
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The Debian packages the workflows need, as a table: packages.tsv, then
# for each Linux row of another architecture its compiler and, unless its
# C libraries are fetched, its musl and, for a package, the C library and
# libgcc to test that package with.
function(build_packages var)
  _sort10_lines(packages.tsv rows)
  list(JOIN rows "\n" text)
  string(APPEND text "\n")
  _sort10_machine(machine here)
  platforms(keys)
  foreach(key IN LISTS keys)
    platform("${key}" row)
    if(NOT row_system STREQUAL "linux" OR row_name STREQUAL machine)
      continue()
    endif()
    string(REPLACE "_" "-" compiler "g++-${row_triplet}")
    set(wanted "${compiler}")
    if(NOT row_root)
      list(APPEND wanted "musl-dev:${row_debian}")
      if(row_deb)
        list(APPEND wanted "libc6:${row_debian}" "libgcc-s1:${row_debian}")
      endif()
    endif()
    foreach(package IN LISTS wanted)
      string(APPEND text "${package}\tall\tyes\n")
    endforeach()
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(PRINT STREQUAL "packages")
    build_packages(text)
  elseif(NOT DEFINED PRINT OR PRINT STREQUAL "rows")
    platforms_table(text)
  else()
    message(FATAL_ERROR "PRINT: ${PRINT} is neither rows nor packages")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${text}")
endif()
