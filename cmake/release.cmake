# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# How a program becomes what ships, for dist and for the tests of one
# shipped program alike: stripped, with its notices, and for WASI the page.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")

# add_stripped(OUT FROM KEY): OUT, the program FROM of the row KEY as its
# archive holds it, without its symbols nor the sections that Debian's
# strip removes.
function(add_stripped out from key)
  platform(${key} row)
  string(REPLACE "_" "-" package "binutils-${row_triplet}")
  if(row_system STREQUAL "windows")
    string(REPLACE "_" "-" package "binutils-mingw-w64-${row_name}")
  endif()
  if(row_system STREQUAL "wasi")
    need_program(WASM_STRIP wasm-strip wabt)
    set(strip ${WASM_STRIP})
  else()
    need_program(STRIP_${key} ${row_triplet}-strip ${package})
    set(strip ${STRIP_${key}})
  endif()
  if(row_system STREQUAL "windows")
    # A PE header holds the time of a strip unless told otherwise.
    set(strip ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${strip})
  elseif(row_system STREQUAL "linux")
    list(APPEND strip --remove-section=.comment --remove-section=.note)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${out}
    COMMAND ${strip} ${out}
    DEPENDS ${from}
    VERBATIM)
endfunction()

# add_notices(OUT MAP KEY): OUT, the notices that the code of others asks
# to go with the program of the row KEY, whose link map is MAP.
function(add_notices out map key)
  platform(${key} row)
  set(here ${PROJECT_SOURCE_DIR}/packaging)
  add_custom_command(OUTPUT ${out}
    COMMAND bash ${here}/notices.sh ${map} ${out} ${row_root}
    DEPENDS ${map} ${here}/notices.sh
    VERBATIM)
endfunction()

# add_built_page(FOLDER KEY): in FOLDER, the page of the row KEY as dist
# makes it, with its stripped module and notices, from the program its
# preset built (programs.cmake).
function(add_built_page folder key)
  platform(${key} web)
  set(built ${SORT10_PROGRAMS_DIR}/${web_build}/${web_program})
  add_stripped(${folder}/${web_program} ${built} ${web_platform})
  add_notices(${folder}/NOTICES ${built}.map ${web_platform})
  add_page(${folder}/${web_page} ${folder}/${web_program} ${folder}/NOTICES)
endfunction()

# add_page(OUT WASM NOTICES): OUT, the page, holding the WASI program WASM
# as shipped, its notices and the license.
function(add_page out wasm notices)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set(maker ${PROJECT_SOURCE_DIR}/packaging/page.sh)
  add_custom_command(OUTPUT ${out}
    COMMAND bash ${maker} ${out} ${wasm} ${notices} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_VERSION}
    DEPENDS ${wasm} ${notices} ${PROJECT_SOURCE_DIR}/LICENSE ${maker} ${web}/page.html ${web}/page.css
            ${web}/page.js
    VERBATIM)
endfunction()
