# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Programs of other presets, which this build cannot make itself (another
# toolchain, other flags), each built by its own preset into its own folder,
# build/PRESET, as target preset-PRESET.
function(add_preset_build preset)
  if(TARGET preset-${preset})
    return()
  endif()
  add_custom_target(preset-${preset} ALL
    COMMAND ${CMAKE_COMMAND} --preset ${preset}
    COMMAND ${CMAKE_COMMAND} --build --preset ${preset}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    USES_TERMINAL
    VERBATIM)
endfunction()
