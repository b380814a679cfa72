# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# The apt-get lines of README.md and HACKING.md install exactly the
# packages that cmake/packages.tsv names for README's build line, whatever
# Debian release this runs on; the rest of the list, .ci/install installs
# from the table itself.
# Usage: cmake -DSOURCE=folder -P packages.cmake
include("${SOURCE}/cmake/tools.cmake")
packages(build for build)

# The words after TEXT on each line of a document that holds it, a line
# ending in a backslash joined to the next; a semicolon ends a word.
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

foreach(document IN ITEMS README.md HACKING.md)
  words("${SOURCE}/${document}" "apt-get install -y " found)
  set(expected ${build})
  list(SORT expected)
  list(SORT found)
  if(NOT expected STREQUAL found)
    list(JOIN expected " " expected)
    list(JOIN found " " found)
    message(SEND_ERROR "${document}: the packages of its apt-get line:\n--- expected\n${expected}\n--- found\n${found}")
  endif()
endforeach()
