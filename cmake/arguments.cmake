# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

include_guard(GLOBAL)

# Sets VAR to the words after "--" on the command line of this cmake -P
# run, which CMake leaves to the script.
function(arguments_after_dashes var)
  set(words)
  set(after FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE 1 ${last})
    if(after)
      list(APPEND words "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(after TRUE)
    endif()
  endforeach()
  set(${var} "${words}" PARENT_SCOPE)
endfunction()
