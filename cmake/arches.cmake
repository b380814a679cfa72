# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Readers of arches.tsv, the table of the Linux architectures sort10 ships
# for.

# Sets PREFIX_COLUMN for each column of the row NAME (debian, package, gnu,
# musl, qemu, harden, musl_flags, release; flags as lists), all empty where
# the table has no such row; and PREFIX_ROOT, the folder that holds the C
# libraries of another Debian release than this machine's, empty for this
# machine's own, as arches.sh --root says.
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
  set(root "")
  if(release)
    execute_process(COMMAND bash "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arches.sh" --root "${release}" "${debian}"
                    OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(${prefix}_root "${root}" PARENT_SCOPE)
endfunction()

# Sets VAR to every name in the table, in its order.
function(arch_names var)
  file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arches.tsv" rows REGEX "^[^#\t ]")
  list(TRANSFORM rows REPLACE "\t.*" "")
  set(${var} "${rows}" PARENT_SCOPE)
endfunction()
