# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Readers of arches.tsv, the table of the Linux architectures sort10 ships
# for.

# Sets PREFIX_COLUMN for each column of the row NAME (debian, package, gnu,
# musl, qemu, harden, musl_flags; flags as lists), all empty where the table
# has no such row.
function(arch name prefix)
  file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arches.tsv" row REGEX "^${name}\t")
  string(REPLACE "\t" ";" fields "${row}")
  list(POP_FRONT fields)
  foreach(column IN ITEMS debian package gnu musl qemu harden musl_flags)
    list(POP_FRONT fields value)
    if(value STREQUAL "-")
      set(value "")
    endif()
    separate_arguments(value UNIX_COMMAND "${value}")
    set(${prefix}_${column} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

# Sets VAR to every name in the table, in its order.
function(arch_names var)
  file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arches.tsv" rows REGEX "^[^#\t ]")
  list(TRANSFORM rows REPLACE "\t.*" "")
  set(${var} "${rows}" PARENT_SCOPE)
endfunction()
