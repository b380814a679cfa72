# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Other presets' programs, for a build that cannot make them itself.
# add_platform_programs(KEY) adds the row KEY's programs, its archive's and
# its Debian package's, each as target program-FOLDER, built in the folder
# the row names under SORT10_PROGRAMS_DIR by its preset, with compilers,
# their flags and search paths cleared from the environment, in two steps:
# configure, without the folder's cache but keeping its objects, once and
# again when its preset, settings or row change; and build, by its own
# ninja, on every build. A build that finds the cache other than its
# configure left it, as after a set-up by hand, configures first, so that
# nothing set by hand reaches the program. These are ExternalProject's two
# steps without its install and completion ones, which would run on every
# build. Run as a script, it does a step, or with no STEP builds afresh,
# with the -D settings in the list SETTINGS:
#   cmake -DPRESET=preset -DFOLDER=folder [-DSTEP=configure|build -DRECORD=file] [-DSETTINGS=...] -P programs.cmake
include_guard(GLOBAL)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT PRESET OR NOT FOLDER OR (STEP AND NOT RECORD))
    message(FATAL_ERROR "usage: cmake -DPRESET=preset -DFOLDER=folder [-DSTEP=configure|build -DRECORD=file] "
                        "[-DSETTINGS=...] -P programs.cmake")
  endif()
  foreach(name IN ITEMS CC CXX CFLAGS CXXFLAGS CPPFLAGS LDFLAGS CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH
                        LIBRARY_PATH COMPILER_PATH GCC_EXEC_PREFIX)
    unset(ENV{${name}})
  endforeach()
  set(cache "${FOLDER}/CMakeCache.txt")
  set(hash "")
  if(EXISTS "${cache}")
    file(SHA256 "${cache}" hash)
  endif()
  set(recorded "")
  if(STEP STREQUAL "build" AND EXISTS "${RECORD}")
    file(STRINGS "${RECORD}" recorded LIMIT_COUNT 1)
  endif()
  if(NOT STEP STREQUAL "build" OR NOT hash STREQUAL recorded)
    if(STEP STREQUAL "build")
      message(STATUS "${FOLDER}: not as configured for this build (set up by hand since?): configuring again")
    endif()
    file(REMOVE "${cache}")
    file(REMOVE_RECURSE "${FOLDER}/CMakeFiles/${CMAKE_VERSION}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --preset "${PRESET}" --log-level=WARNING -B "${FOLDER}" ${SETTINGS}
                    WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/.." COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(NOT STEP STREQUAL "configure")
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  # The configure's output, always written; after a build only when its
  # own ninja configured again, for a file its configure read.
  if(STEP)
    file(SHA256 "${cache}" built)
    if(STEP STREQUAL "configure" OR NOT built STREQUAL recorded)
      file(WRITE "${RECORD}" "${built}\n")
    endif()
  endif()
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
set(SORT10_PROGRAMS_DIR "${PROJECT_BINARY_DIR}/programs" CACHE PATH
    "Where other presets' programs are built, a folder each; the source's build/ shares them with those presets' own")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_LIST_DIR}/platforms.tsv")

# add_program(FOLDER PRESET KEY [setting...] [BYPRODUCTS file...]): one
# program, with the files it makes that others depend on.
function(add_program name preset key)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "BYPRODUCTS")
  set(settings ${arg_UNPARSED_ARGUMENTS})
  # Only a row whose C libraries are fetched needs this build's, as any
  # setting that another top build lacks makes the two configure a shared
  # folder in turn.
  platform("${key}" row)
  set(fetch)
  if(row_root)
    list(PREPEND settings "-DSORT10_DEBIAN_CACHE=${SORT10_DEBIAN_CACHE}")
    # The script that fetches them: a change to it configures the program
    # again, and so fetches them again.
    set(fetch "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/debian-root.sh")
  endif()
  # Parts of a build that ask for the same program share it.
  if(TARGET program-${name})
    return()
  endif()

  # What configures it, written only when it changes, for its configure to
  # depend on.
  set(steps "${PROJECT_BINARY_DIR}/programs-configured/${name}")
  set(values)
  foreach(column IN LISTS row_columns)
    list(APPEND values "${column}=${row_${column}}")
  endforeach()
  string(REPLACE ";" "\n" what "${preset};${key};${settings};${values}")
  file(CONFIGURE OUTPUT "${steps}/configure.txt" CONTENT "${what}\n")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  # One argument, whose semicolons ninja's command keeps.
  list(JOIN settings "$<SEMICOLON>" settings)
  set(step "${CMAKE_COMMAND}" "-DPRESET=${preset}" "-DFOLDER=${SORT10_PROGRAMS_DIR}/${name}"
           "-DRECORD=${steps}/cache.sha256" "-DSETTINGS=${settings}")
  add_custom_command(OUTPUT "${steps}/cache.sha256"
    COMMAND ${step} -DSTEP=configure -P "${script}"
    DEPENDS "${steps}/configure.txt" "${PROJECT_SOURCE_DIR}/CMakePresets.json" "${script}" ${fetch}
    COMMENT "Configuring ${name} by the preset ${preset}"
    VERBATIM)
  list(TRANSFORM arg_BYPRODUCTS PREPEND "${SORT10_PROGRAMS_DIR}/${name}/")
  add_custom_target(program-${name} ALL
    COMMAND ${step} -DSTEP=build -P "${script}"
    DEPENDS "${steps}/cache.sha256"
    BYPRODUCTS ${arg_BYPRODUCTS}
    COMMENT "Building ${name}"
    VERBATIM)
endfunction()

# Each with its link map; a Windows program with the tests' console
# driver, a WASI one with its runner.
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
    list(APPEND extra sort10.mjs)
  endif()
  add_program(${row_build} ${row_preset} ${key} ${settings}
              BYPRODUCTS ${row_program} ${row_program}.map ${extra})
  if(row_deb_build)
    add_program(${row_deb_build} release-glibc ${key} ${settings} BYPRODUCTS sort10 sort10.map)
  endif()
endfunction()
