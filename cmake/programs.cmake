# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Programs that this build cannot make itself (another toolchain, other
# flags), as target program-NAME: configured afresh by PRESET, with the cache
# settings that follow, in programs/NAME under this build's folder. The
# environment is cleared of compiler flags and search paths, so that neither
# they nor a build left in build/ by hand reach the program.
set(SORT10_PROGRAMS "${PROJECT_BINARY_DIR}/programs")

function(add_program name preset)
  # Several parts of the build may ask for the same program; they share one
  # folder, so a second request for it that differs would silently get the
  # first one's program.
  set(wanted "${preset}" ${ARGN})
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
  set(clean "${CMAKE_COMMAND}" -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
      --unset=CPATH --unset=C_INCLUDE_PATH --unset=CPLUS_INCLUDE_PATH --unset=LIBRARY_PATH --unset=COMPILER_PATH
      --unset=GCC_EXEC_PREFIX)
  set(folder "${PROJECT_BINARY_DIR}/programs/${name}")
  add_custom_target(program-${name} ALL
    COMMAND ${clean} "${CMAKE_COMMAND}" --preset ${preset} --fresh --log-level=WARNING -B "${folder}" ${ARGN}
    COMMAND ${clean} "${CMAKE_COMMAND}" --build "${folder}"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    VERBATIM)
endfunction()
