# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# README.md names no version but VERSION, and its table of which file to
# take lists every architecture of cmake/arches.tsv, in its order, with its
# files. Usage: cmake -DSOURCE=folder -DVERSION=x.y.z -P readme.cmake
include("${SOURCE}/cmake/arches.cmake")
set(readme "${SOURCE}/README.md")

file(READ "${readme}" text)
string(REGEX MATCHALL "sort10[-_][0-9]+\\.[0-9]+\\.[0-9]+" named "${text}")
list(REMOVE_DUPLICATES named)
list(REMOVE_ITEM named "sort10-${VERSION}" "sort10_${VERSION}")
if(named)
  message(SEND_ERROR "${readme} names another version than ${VERSION}: ${named}")
endif()

arch_names(arches)
set(expected)
foreach(name IN LISTS arches)
  arch(${name} row)
  set(deb "none")
  if(row_package STREQUAL "yes")
    set(deb "`sort10_${VERSION}_${row_debian}.deb`")
  endif()
  list(APPEND expected "| `${name}` | `${row_debian}` | `sort10-${VERSION}-${name}-linux-musl.tar.gz` | ${deb} |")
endforeach()
file(STRINGS "${readme}" found REGEX "^\\| `[^`]*` \\| `[^`]*` \\| `sort10-")
if(NOT found STREQUAL expected)
  list(JOIN expected "\n" expected)
  list(JOIN found "\n" found)
  message(SEND_ERROR "${readme}: the table of which file to take differs from cmake/arches.tsv:\n"
                     "--- expected\n${expected}\n--- found\n${found}")
endif()
