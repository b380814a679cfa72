# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The reader of platforms.tsv, a row for each program that ships, for the
# toolchains, the build and the tests. platform(KEY PREFIX) resolves the
# row KEY, NAME-SYSTEM, or SYSTEM alone for the row its preset builds by
# default (this machine's architecture for linux, else the table's first
# of SYSTEM), and sets PREFIX_COLUMN for each of the table's columns ("-"
# read as empty, several words as a list, @SORT10_LLVM@ the build's LLVM
# of cmake/tools.cmake) and each of these, listed in
# PREFIX_columns with them:
#   platform   the row's key
#   native     yes where this machine runs the program itself
#   root       the folder of the C libraries of another Debian release than
#              this machine's, fetched under SORT10_DEBIAN_CACHE
#   preset     the preset that builds the program; build, its folder among
#              the programs (programs.cmake), -NAME after the preset's name
#              but for its default row; deb_build, the Debian package's
#   program    the program's file; stem and archive, the archive's folder
#              and file; deb, the Debian package's; page, the page's
#   packages   its compiler and C libraries as this machine's dpkg names
#              them, those of another architecture with it, but no C library
#              that is fetched
# Run as a script, it prints the Debian packages every workflow needs, for
# .ci/install: cmake -P cmake/platforms.cmake
include_guard(GLOBAL)
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")

# Beside other presets' programs where a build makes them, so that the
# builds that share those share these too.
if(NOT DEFINED SORT10_DEBIAN_CACHE AND NOT CMAKE_SCRIPT_MODE_FILE)
  set(SORT10_DEBIAN_CACHE "${CMAKE_BINARY_DIR}/debian")
  if(SORT10_PROGRAMS_DIR)
    set(SORT10_DEBIAN_CACHE "${SORT10_PROGRAMS_DIR}/debian")
  endif()
  set(SORT10_DEBIAN_CACHE "${SORT10_DEBIAN_CACHE}" CACHE PATH
      "Where the C libraries of another Debian release than this machine's are fetched, once for every build that shares it (the presets': build/debian)")
endif()

# t_COLUMN for each value of a line of the table.
macro(_platform_values line)
  string(REPLACE "\t" ";" _values "${line}")
  foreach(_column _value IN ZIP_LISTS columns _values)
    if(_value STREQUAL "-")
      set(_value "")
    endif()
    separate_arguments(t_${_column} UNIX_COMMAND "${_value}")
  endforeach()
endmacro()

# Reads the table: its columns, keys, each row's line_KEY, each system's
# default_SYSTEM name, and this machine and its Debian release. Which rows
# can ship is a rule, not a look at this machine's packages: what the
# release, built on x86-64 with Debian's tools, can make and test as its
# user gets it. A row it refuses stops the build, saying why.
macro(_platforms_read)
  set(table "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/platforms.tsv")
  file(STRINGS "${table}" _lines REGEX "^[^#]")
  list(TRANSFORM _lines REPLACE "@SORT10_LLVM@" "${SORT10_LLVM}")
  list(POP_FRONT _lines columns)
  string(REPLACE "\t" ";" columns "${columns}")
  list(LENGTH columns _width)
  if(NOT EXISTS /etc/os-release)
    message(FATAL_ERROR "/etc/os-release is missing: the table's rows need this machine's Debian release")
  endif()
  file(STRINGS /etc/os-release release REGEX "^VERSION_CODENAME=")
  string(REPLACE "VERSION_CODENAME=" "" release "${release}")
  cmake_host_system_information(RESULT machine QUERY OS_PLATFORM)
  set(default_linux "${machine}")
  set(keys)
  foreach(_line IN LISTS _lines)
    _platform_values("${_line}")
    set(_key "${t_name}-${t_system}")
    list(LENGTH _values _have)
    set(_why "")
    set(_needs debian triplet musl qemu release compiler libraries)
    if(NOT t_system STREQUAL "linux")
      set(_needs triplet compiler libraries)
    endif()
    foreach(_column IN LISTS _needs)
      if(NOT t_${_column})
        set(_why "it needs its ${_column}")
      endif()
    endforeach()
    if(NOT _have EQUAL _width)
      set(_why "it has ${_have} values for ${_width} columns")
    elseif(_key IN_LIST keys)
      set(_why "it is there twice")
    elseif(NOT t_system MATCHES "^(linux|windows|wasi)$")
      set(_why "the system ${t_system} is none of linux, windows and wasi")
    elseif(t_system STREQUAL "linux" AND NOT t_package MATCHES "^(yes|no)$")
      set(_why "package is \"${t_package}\", neither yes nor no")
    elseif(t_system STREQUAL "windows" AND NOT t_name STREQUAL "x86_64")
      set(_why "Debian's mingw-w64 makes x86_64 and i686 programs, and Wine here runs no 32-bit one")
    elseif(t_system STREQUAL "wasi" AND NOT t_name STREQUAL "wasm32")
      set(_why "Debian's wasi-libc is for wasm32 alone")
    endif()
    if(_why)
      message(FATAL_ERROR "${table}: the row ${_key} cannot ship: ${_why}")
    endif()
    list(APPEND keys "${_key}")
    set(line_${_key} "${_line}")
    if(NOT DEFINED default_${t_system})
      set(default_${t_system} "${t_name}")
    endif()
  endforeach()
endmacro()

function(platforms var)
  _platforms_read()
  set(${var} "${keys}" PARENT_SCOPE)
endfunction()

function(platform key prefix)
  _platforms_read()
  if(NOT key MATCHES "-")
    set(key "${default_${key}}-${key}")
  endif()
  if(NOT DEFINED line_${key})
    message(FATAL_ERROR "${key} is not a row of ${table}")
  endif()
  _platform_values("${line_${key}}")
  set(resolved platform native root preset build program deb_build stem archive deb page packages)
  foreach(column IN LISTS resolved)
    set(t_${column} "")
  endforeach()
  set(t_platform "${key}")
  set(v "${PROJECT_VERSION}")
  if(t_system STREQUAL "linux")
    if(t_name STREQUAL machine)
      set(t_native yes)
    endif()
    if(NOT t_release STREQUAL release)
      set(t_root "${SORT10_DEBIAN_CACHE}/${t_release}-${t_debian}")
    endif()
    set(t_preset release)
    set(t_program sort10)
    set(t_stem "sort10-${v}-${t_name}-linux-musl")
    set(t_archive "${t_stem}.tar.gz")
    if(t_package STREQUAL "yes")
      set(t_deb_build release-glibc)
      set(t_deb "sort10_${v}_${t_debian}.deb")
    endif()
  elseif(t_system STREQUAL "windows")
    set(t_preset windows)
    set(t_program sort10.exe)
    set(t_stem "sort10-${v}-${t_name}-windows")
    set(t_archive "${t_stem}.zip")
  else()
    # Its archive is an npm package, whose folder npm names.
    set(t_preset wasi)
    set(t_program sort10.wasm)
    set(t_stem package)
    set(t_archive "sort10-${v}-npm.tgz")
    set(t_page "sort10-${v}.html")
  endif()
  set(libraries ${t_libraries})
  if(t_root)
    set(libraries)
  elseif(t_system STREQUAL "linux" AND NOT t_native)
    list(TRANSFORM libraries APPEND ":${t_debian}")
  endif()
  set(t_packages ${t_compiler} ${libraries})
  # So that a program built by hand in a preset's folder is the one the
  # other builds find.
  set(t_build "${t_preset}")
  if(NOT t_name STREQUAL default_${t_system})
    string(APPEND t_build "-${t_name}")
    if(t_deb_build)
      string(APPEND t_deb_build "-${t_name}")
    endif()
  endif()
  foreach(column IN LISTS columns resolved)
    set(${prefix}_${column} "${t_${column}}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_columns ${columns} ${resolved} PARENT_SCOPE)
endfunction()

# For a toolchain of SYSTEM: the row that SORT10_ARCH names, the system's
# default when empty, as row_COLUMN. A folder keeps the row of its first
# configure.
macro(toolchain_platform system)
  set(SORT10_ARCH "" CACHE STRING "The architecture, as platforms.tsv names it; the preset's default when empty")
  # The compiler checks read the toolchain again, in projects of their own.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORT10_ARCH SORT10_DEBIAN_CACHE)
  if(SORT10_ARCH)
    platform("${SORT10_ARCH}-${system}" row)
  else()
    platform(${system} row)
  endif()
  if(DEFINED CACHE{SORT10_FOLDER_ARCH} AND NOT SORT10_FOLDER_ARCH STREQUAL row_name)
    message(FATAL_ERROR "SORT10_ARCH: this folder was configured for ${SORT10_FOLDER_ARCH}, not ${row_name}: "
                        "use a folder of its own, or --fresh")
  endif()
  set(SORT10_FOLDER_ARCH "${row_name}" CACHE INTERNAL "The architecture this folder was configured for")
endmacro()

# The packages, a line each with whether what it recommends comes too:
# packages.tsv's, then each row's.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  packages(lines recommends yes)
  packages(bare recommends no)
  list(TRANSFORM lines APPEND "\tyes")
  list(TRANSFORM bare APPEND "\tno")
  list(APPEND lines ${bare})
  platforms(keys)
  foreach(key IN LISTS keys)
    platform(${key} row)
    list(TRANSFORM row_packages APPEND "\tyes")
    list(APPEND lines ${row_packages})
  endforeach()
  list(JOIN lines "\n" text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}")
endif()
