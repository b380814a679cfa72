# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Programs that this build cannot make itself (another toolchain, other
# flags), as target program-NAME: configured afresh by PRESET, with the
# cache settings that follow (and the files it makes, that others depend
# on, after BYPRODUCTS), in NAME under SORT10_PROGRAMS_DIR, in an
# environment cleared of compilers, compiler flags and search paths, so that
# neither they nor a build left there by hand reach the program. Afresh is
# without the folder's cache and what it found of its compiler, as
# --fresh, but with its objects, which ninja makes again only where their
# commands changed. Fetched C libraries are shared with the build that
# asks, through SORT10_DEBIAN_CACHE.
#
# Run as a script, it builds one preset afresh in FOLDER the same way, for
# what builds one outside CMake:
#   cmake -DPRESET=preset -DFOLDER=folder -P programs.cmake
include_guard(GLOBAL)

# Sets VAR to a command that forgets what FOLDER's configure found.
function(forget var folder)
  set(${var} "${CMAKE_COMMAND}" -E rm -rf "${folder}/CMakeCache.txt" "${folder}/CMakeFiles/${CMAKE_VERSION}"
      PARENT_SCOPE)
endfunction()

# Sets VAR to a command that runs what follows in the cleared environment.
function(clean_environment var)
  set(command "${CMAKE_COMMAND}" -E env)
  foreach(name IN ITEMS CC CXX CFLAGS CXXFLAGS CPPFLAGS LDFLAGS CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH
                        LIBRARY_PATH COMPILER_PATH GCC_EXEC_PREFIX)
    list(APPEND command --unset=${name})
  endforeach()
  set(${var} "${command}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT PRESET OR NOT FOLDER)
    message(FATAL_ERROR "usage: cmake -DPRESET=preset -DFOLDER=folder -P programs.cmake")
  endif()
  clean_environment(clean)
  forget(forget "${FOLDER}")
  execute_process(COMMAND ${forget} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${clean} "${CMAKE_COMMAND}" --preset "${PRESET}" -B "${FOLDER}"
                  COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/..")
  execute_process(COMMAND ${clean} "${CMAKE_COMMAND}" --build "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
set(SORT10_PROGRAMS_DIR "${PROJECT_BINARY_DIR}/programs" CACHE PATH
    "Where other presets' programs are built, a folder each; the source's build/ shares them with those presets' own")

function(add_program name preset)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "BYPRODUCTS")
  set(settings ${arg_UNPARSED_ARGUMENTS})
  # Several parts of the build may ask for the same program; they share one
  # folder, so a second request for it that differs would silently get the
  # first one's program.
  set(wanted "${preset}" ${settings})
  get_property(made GLOBAL PROPERTY SORT10_PROGRAM_${name} SET)
  if(made)
    get_property(made GLOBAL PROPERTY SORT10_PROGRAM_${name})
    if(NOT made STREQUAL wanted)
      message(FATAL_ERROR "add_program(${name}): asked for preset and settings \"${wanted}\", "
                          "but already made with \"${made}\"")
    endif()
    return()
  endif()
  set_property(GLOBAL PROPERTY SORT10_PROGRAM_${name} "${wanted}")
  clean_environment(clean)
  set(folder "${SORT10_PROGRAMS_DIR}/${name}")
  forget(forget "${folder}")
  list(TRANSFORM arg_BYPRODUCTS PREPEND "${folder}/")
  add_custom_target(program-${name} ALL
    COMMAND ${forget}
    COMMAND ${clean} "${CMAKE_COMMAND}" --preset ${preset} --log-level=WARNING -B "${folder}"
            "-DSORT10_DEBIAN_CACHE=${SORT10_DEBIAN_CACHE}" ${settings}
    COMMAND ${clean} "${CMAKE_COMMAND}" --build "${folder}"
    BYPRODUCTS ${arg_BYPRODUCTS}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    VERBATIM)
endfunction()

# The programs of the row KEY of platforms.tsv: its archive's and, if it
# has one, its Debian package's, each in the folder the row names, with the
# link map beside each; a Windows program with the tests' console driver,
# a WASI one with its runner and the files its link loaded.
function(add_platform_programs key)
  platform("${key}" row)
  set(settings)
  set(extra)
  if(row_system STREQUAL "linux" AND NOT row_build STREQUAL row_preset)
    list(APPEND settings "-DSORT10_ARCH=${row_name}")
  elseif(row_system STREQUAL "windows")
    list(APPEND settings -DSORT10_TESTS=ON)
    list(APPEND extra tests/console.exe)
  elseif(row_system STREQUAL "wasi")
    list(APPEND extra ${row_program}.inputs sort10.mjs)
  endif()
  add_program(${row_build} ${row_preset} ${settings}
              BYPRODUCTS ${row_program} ${row_program}.map ${extra})
  if(row_deb_build)
    add_program(${row_deb_build} release-glibc ${settings} BYPRODUCTS sort10 sort10.map)
  endif()
endfunction()
