# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# README.md names no version but VERSION, and its table of which file to
# take lists every Linux row of cmake/platforms.tsv, in its order, with its
# files. Usage: cmake -DSOURCE=folder -DVERSION=x.y.z -P readme.cmake
include("${SOURCE}/cmake/platforms.cmake")
# The file names are of the version the build gives.
set(PROJECT_VERSION "${VERSION}")
set(readme "${SOURCE}/README.md")

file(READ "${readme}" text)
string(REGEX MATCHALL "sort10[-_][0-9]+\\.[0-9]+\\.[0-9]+" named "${text}")
list(REMOVE_DUPLICATES named)
list(REMOVE_ITEM named "sort10-${VERSION}" "sort10_${VERSION}")
if(named)
  message(SEND_ERROR "${readme} names another version than ${VERSION}: ${named}")
endif()

platforms(keys)
set(expected)
foreach(key IN LISTS keys)
  platform(${key} row)
  if(NOT row_system STREQUAL "linux")
    continue()
  endif()
  set(deb "none")
  if(row_deb)
    set(deb "`${row_deb}`")
  endif()
  list(APPEND expected "| `${row_name}` | `${row_debian}` | `${row_archive}` | ${deb} |")
endforeach()
file(STRINGS "${readme}" found REGEX "^\\| `[^`]*` \\| `[^`]*` \\| `sort10-")
if(NOT found STREQUAL expected)
  list(JOIN expected "\n" expected)
  list(JOIN found "\n" found)
  message(SEND_ERROR "${readme}: the table of which file to take differs from cmake/platforms.tsv:\n"
                     "--- expected\n${expected}\n--- found\n${found}")
endif()
