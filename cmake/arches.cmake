# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Readers of arches.tsv, the table of the Linux architectures sort10 ships
# for.

# Sets PREFIX_COLUMN for each column of the row NAME (debian, package, gnu,
# musl, qemu, harden, musl_flags, release; flags as lists), all empty where
# the table has no such row; and PREFIX_ROOT, the folder that holds the C
# libraries of a newer Debian release than this machine's, empty for this
# machine's own (packaging/pack.sh finds it the same way).
function(arch name prefix)
  file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arches.tsv" row REGEX "^${name}\t")
  string(REPLACE "\t" ";" fields "${row}")
  list(POP_FRONT fields)
  foreach(column IN ITEMS debian package gnu musl qemu harden musl_flags release)
    list(POP_FRONT fields value)
    if(value STREQUAL "-")
      set(value "")
    endif()
    separate_arguments(value UNIX_COMMAND "${value}")
    set(${column} "${value}")
    set(${prefix}_${column} "${value}" PARENT_SCOPE)
  endforeach()
  file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
  string(REPLACE "VERSION_CODENAME=" "" codename "${codename}")
  set(root "")
  if(release AND NOT release STREQUAL codename)
    cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH source)
    set(root "${source}/build/debian/${release}-${debian}")
  endif()
  set(${prefix}_root "${root}" PARENT_SCOPE)
endfunction()

# Sets VAR to every name in the table, in its order.
function(arch_names var)
  file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arches.tsv" rows REGEX "^[^#\t ]")
  list(TRANSFORM rows REPLACE "\t.*" "")
  set(${var} "${rows}" PARENT_SCOPE)
endfunction()
