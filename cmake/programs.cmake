# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Programs that this build cannot make itself (another toolchain, other
# flags), as target program-NAME: configured afresh by PRESET, with the cache
# settings that follow, in programs/NAME under this build's folder. The
# environment is cleared of compiler flags and search paths, so that neither
# they nor a build left in build/ by hand reach the program.
set(SORT10_PROGRAMS "${PROJECT_BINARY_DIR}/programs")

function(add_program name preset)
  if(TARGET program-${name})
    return()
  endif()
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
