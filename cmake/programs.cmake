# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Programs that this build cannot make itself (another toolchain, other
# flags), as target program-NAME, built in NAME under SORT10_PROGRAMS_DIR
# by PRESET with the cache settings given, in an environment cleared of
# compilers, compiler flags and search paths, in two steps, as CMake's
# ExternalProject would make them, but without its install and completion
# steps, which would run on every build:
#   configure  without the folder's cache and what it found of its
#              compiler, as --fresh, but keeping its objects; done once,
#              and again when its preset, settings or row of platforms.tsv
#              change, or CMakePresets.json. When a file its configure
#              read changes, a toolchain file or CMakeLists.txt, its own
#              ninja configures it again, keeping its cache, as any CMake
#              build does.
#   build      by its own ninja on every build, which does only what
#              changed. The configure records a hash of the folder's cache;
#              a build that finds the cache otherwise, as a folder set up
#              by hand since leaves it, configures first, so that nothing
#              set there by hand reaches the program.
# Fetched C libraries are shared with the build that asks, through
# SORT10_DEBIAN_CACHE.
#
# Run as a script, it does a step of that, or with no STEP builds the
# preset afresh, for what builds one outside CMake:
#   cmake -DPRESET=preset -DFOLDER=folder [-DSTEP=configure|build -DRECORD=file] -P programs.cmake [-- setting...]
include_guard(GLOBAL)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT PRESET OR NOT FOLDER OR (STEP AND NOT RECORD))
    message(FATAL_ERROR "usage: cmake -DPRESET=preset -DFOLDER=folder [-DSTEP=configure|build -DRECORD=file] "
                        "-P programs.cmake [-- setting...]")
  endif()
  include("${CMAKE_CURRENT_LIST_DIR}/arguments.cmake")
  arguments_after_dashes(settings)
  foreach(name IN ITEMS CC CXX CFLAGS CXXFLAGS CPPFLAGS LDFLAGS CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH
                        LIBRARY_PATH COMPILER_PATH GCC_EXEC_PREFIX)
    unset(ENV{${name}})
  endforeach()
  set(cache "${FOLDER}/CMakeCache.txt")

  function(configure)
    file(REMOVE "${cache}")
    file(REMOVE_RECURSE "${FOLDER}/CMakeFiles/${CMAKE_VERSION}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --preset "${PRESET}" --log-level=WARNING -B "${FOLDER}" ${settings}
                    WORKING_DIRECTORY "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." COMMAND_ERROR_IS_FATAL ANY)
  endfunction()
  function(record)
    file(SHA256 "${cache}" hash)
    file(WRITE "${RECORD}" "${hash}\n")
  endfunction()

  if(NOT STEP)
    configure()
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(STEP STREQUAL "configure")
    configure()
    record()
  elseif(STEP STREQUAL "build")
    set(hash "")
    if(EXISTS "${cache}")
      file(SHA256 "${cache}" hash)
    endif()
    set(recorded "")
    if(EXISTS "${RECORD}")
      file(STRINGS "${RECORD}" recorded LIMIT_COUNT 1)
    endif()
    if(NOT hash STREQUAL recorded)
      message(STATUS "${FOLDER}: not as configured for this build (set up by hand since?): configuring again")
      configure()
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
    # Its own ninja may have configured again, for a file its configure read.
    file(SHA256 "${cache}" built)
    if(NOT built STREQUAL hash)
      record()
    endif()
  else()
    message(FATAL_ERROR "STEP: ${STEP} is neither configure nor build")
  endif()
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
set(SORT10_PROGRAMS_DIR "${PROJECT_BINARY_DIR}/programs" CACHE PATH
    "Where other presets' programs are built, a folder each; the source's build/ shares them with those presets' own")
# This build's rows change with the table.
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_LIST_DIR}/platforms.tsv")

# add_program(NAME PRESET KEY [setting...] [BYPRODUCTS file...]): the
# program of the row KEY of platforms.tsv, as above, with the files it
# makes that others depend on, relative to its folder.
function(add_program name preset key)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "BYPRODUCTS")
  set(settings ${arg_UNPARSED_ARGUMENTS})
  # Only a row whose C libraries are fetched needs this build's, as any
  # setting a build of another top folder lacks makes the two configure
  # a shared program's folder in turn.
  platform("${key}" row)
  if(row_root)
    list(PREPEND settings "-DSORT10_DEBIAN_CACHE=${SORT10_DEBIAN_CACHE}")
  endif()
  # Several parts of the build may ask for the same program; they share one
  # folder, so a second request for it that differs would silently get the
  # first one's program.
  set(wanted "${preset}" "${key}" ${settings})
  get_property(made GLOBAL PROPERTY SORT10_PROGRAM_${name} SET)
  if(made)
    get_property(made GLOBAL PROPERTY SORT10_PROGRAM_${name})
    if(NOT made STREQUAL wanted)
      message(FATAL_ERROR "add_program(${name}): asked for preset, row and settings \"${wanted}\", "
                          "but already made with \"${made}\"")
    endif()
    return()
  endif()
  set_property(GLOBAL PROPERTY SORT10_PROGRAM_${name} "${wanted}")

  set(folder "${SORT10_PROGRAMS_DIR}/${name}")
  set(steps "${PROJECT_BINARY_DIR}/programs-configured/${name}")
  # What configures it, its row as resolved among it, written only when it
  # changes, for its configure to depend on that alone.
  platform_line("${key}" line names)
  list(JOIN settings "\n" lines)
  file(CONFIGURE OUTPUT "${steps}/configure.txt" CONTENT "${preset}\n${lines}\n${names}\n${line}\n" @ONLY)
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set(record "${steps}/cache.sha256")
  set(step "${CMAKE_COMMAND}" "-DPRESET=${preset}" "-DFOLDER=${folder}" "-DRECORD=${record}")
  add_custom_command(OUTPUT "${record}"
    COMMAND ${step} -DSTEP=configure -P "${script}" -- ${settings}
    DEPENDS "${steps}/configure.txt" "${PROJECT_SOURCE_DIR}/CMakePresets.json" "${script}"
    COMMENT "Configuring ${name} by the preset ${preset}"
    VERBATIM)
  list(TRANSFORM arg_BYPRODUCTS PREPEND "${folder}/")
  add_custom_target(program-${name} ALL
    COMMAND ${step} -DSTEP=build -P "${script}" -- ${settings}
    DEPENDS "${record}"
    BYPRODUCTS ${arg_BYPRODUCTS}
    COMMENT "Building ${name}"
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
  if(NOT row_build STREQUAL row_preset)
    list(APPEND settings "-DSORT10_ARCH=${row_name}")
  endif()
  if(row_system STREQUAL "windows")
    list(APPEND settings -DSORT10_TESTS=ON)
    list(APPEND extra tests/console.exe)
  elseif(row_system STREQUAL "wasi")
    list(APPEND extra ${row_program}.inputs sort10.mjs)
  endif()
  add_program(${row_build} ${row_preset} ${key} ${settings}
              BYPRODUCTS ${row_program} ${row_program}.map ${extra})
  if(row_deb_build)
    add_program(${row_deb_build} release-glibc ${key} ${settings} BYPRODUCTS sort10 sort10.map)
  endif()
endfunction()
