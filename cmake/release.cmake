# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")

# How a program becomes what ships, for packaging/ and for the tests of one
# shipped program alike.

# add_stripped(OUT FROM KEY VAR): OUT, a copy of the program FROM of the
# row KEY of platforms.tsv, as its archive holds it: without its symbols,
# nor the sections that Debian's strip removes; a PE header holds the time
# of a strip unless told otherwise. Sets VAR to the program that strips.
function(add_stripped out from key var)
  platform(${key} row)
  if(row_system STREQUAL "wasi")
    need_program(WASM_STRIP wasm-strip wabt)
    set(tool ${WASM_STRIP})
    set(strip ${tool})
  else()
    if(row_system STREQUAL "windows")
      string(REPLACE "_" "-" package "binutils-mingw-w64-${row_name}")
    else()
      string(REPLACE "_" "-" package "binutils-${row_triplet}")
    endif()
    need_program(STRIP_${key} ${row_triplet}-strip ${package})
    set(tool ${STRIP_${key}})
    if(row_system STREQUAL "windows")
      set(strip ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${tool})
    else()
      set(strip ${tool} --remove-section=.comment --remove-section=.note)
    endif()
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${out}
    COMMAND ${strip} ${out}
    DEPENDS ${from}
    VERBATIM)
  set(${var} ${tool} PARENT_SCOPE)
endfunction()

# add_notices(OUT MAP): OUT, the notices the code of others asks to go with
# the program whose link map is MAP (packaging/notices.sh).
function(add_notices out map)
  set(here ${PROJECT_SOURCE_DIR}/packaging)
  add_custom_command(OUTPUT ${out}
    COMMAND bash ${here}/notices.sh ${map} ${out}
    DEPENDS ${map} ${here}/notices.sh ${here}/owners.sh ${here}/map-files.sh
    VERBATIM)
endfunction()

# add_page(OUT WASM NOTICES): OUT, the page, holding the WASI program WASM
# as shipped, with its notices and the license (web/page.sh).
function(add_page out wasm notices)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set(license ${PROJECT_SOURCE_DIR}/LICENSE)
  add_custom_command(OUTPUT ${out}
    COMMAND bash ${web}/page.sh ${out} ${wasm} ${notices} ${license} ${PROJECT_VERSION}
    DEPENDS ${wasm} ${notices} ${license} ${web}/page.sh ${web}/page.html ${web}/page.css ${web}/page.js
    VERBATIM)
endfunction()
