# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# The apt-get lines of README.md and HACKING.md install what the one list
# says (cmake/packages.tsv and the platforms' own, as cmake/platforms.cmake
# gives them): README's the packages its build line is for, HACKING's every
# one, those without what they recommend on a line of their own, after the
# architectures they come from are added to dpkg.
# Usage: cmake -DSOURCE=folder -P packages.cmake
include("${SOURCE}/cmake/platforms.cmake")

build_packages(table)
string(REPLACE "\n" ";" rows "${table}")
list(POP_FRONT rows)
set(build)
set(full)
set(bare)
set(arches)
foreach(row IN LISTS rows)
  if(NOT row)
    continue()
  endif()
  string(REPLACE "\t" ";" row "${row}")
  list(GET row 0 package)
  list(GET row 1 for)
  list(GET row 2 recommends)
  if(for STREQUAL "build")
    list(APPEND build "${package}")
  endif()
  if(recommends STREQUAL "yes")
    list(APPEND full "${package}")
  else()
    list(APPEND bare "${package}")
  endif()
  if(package MATCHES ":(.+)$")
    list(APPEND arches "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES arches)

# The words of the lines of a document that hold TEXT, a line ending in a
# backslash joined to the next, after the last occurrence of TEXT; a
# semicolon ends a word.
function(words file text var)
  file(READ "${file}" content)
  string(REPLACE "\\\n" " " content "${content}")
  string(REPLACE ";" " " content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(found)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${text}" at REVERSE)
    if(at GREATER -1)
      string(LENGTH "${text}" length)
      math(EXPR at "${at} + ${length}")
      string(SUBSTRING "${line}" ${at} -1 rest)
      string(REGEX REPLACE "[ \t]+" ";" rest "${rest}")
      list(APPEND found ${rest})
    endif()
  endforeach()
  list(FILTER found EXCLUDE REGEX "^$")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# The same words, whatever their order.
function(same what expected found)
  list(SORT expected)
  list(SORT found)
  if(NOT expected STREQUAL found)
    list(JOIN expected " " expected)
    list(JOIN found " " found)
    message(SEND_ERROR "${what}:\n--- expected\n${expected}\n--- found\n${found}")
  endif()
endfunction()

words("${SOURCE}/README.md" "apt-get install -y " readme)
same("README.md: the packages of its apt-get line" "${build}" "${readme}")
words("${SOURCE}/HACKING.md" "apt-get install -y " hacking_full)
list(REMOVE_ITEM hacking_full "--no-install-recommends")
words("${SOURCE}/HACKING.md" "apt-get install -y --no-install-recommends " hacking_bare)
list(REMOVE_ITEM hacking_full ${hacking_bare})
same("HACKING.md: the packages of its apt-get line" "${full}" "${hacking_full}")
same("HACKING.md: the packages of its apt-get line without recommends" "${bare}" "${hacking_bare}")
words("${SOURCE}/HACKING.md" "for a in " added)
list(FILTER added EXCLUDE REGEX "^(do|dpkg|--add-architecture|\\$a|done)$")
same("HACKING.md: the architectures added to dpkg" "${arches}" "${added}")
