#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The shipped programs of TABLE's Linux and Windows rows, as unpacked into
# UNPACKED, hardened as distributions harden theirs: ELF programs
# position-independent, with read-only relocations bound at the start, the
# musl ones asking for no loader, the glibc ones calling the checked forms
# of printf; the Windows one with ASLR and DEP and no link time. The stack
# protector shows in each program's link map, under PROGRAMS (the folders
# the table names), as a library member taken for the program's own code's
# reference to the protector's guard or failure (a static musl program has
# that member from its C library either way, so only a reference from the
# program's objects tells), or in a dynamic program as the failure's
# symbol, asked of the C library. Every C and C++ source of each, as its
# build's compile_commands.json has it, was compiled with the protector,
# the stack clash protection, _FORTIFY_SOURCE and the table's flags of its
# architecture, as those leave no mark on every machine: the clash
# protection none at all (and GCC 12 does nothing for it on riscv64), and
# _FORTIFY_SOURCE none in a musl program, as musl's C library has no
# checked functions for it to call.
# Usage: check-hardening.sh TABLE UNPACKED PROGRAMS
set -euo pipefail
table=$1 unpacked=$2 programs=$3
. "$(dirname -- "$0")/rows.sh"
# objdump prints the PE header's time in the local time zone.
export LC_ALL=C TZ=UTC
status=0

lacks() {
  printf '%s: no %s\n' "$1" "$2" >&2
  status=1
}

# Whether the text holds a line matching the pattern.
has() {
  grep -Eq -- "$2" <<< "$1"
}

# Whether the link map shows a member taken for the program's own
# reference to the stack protector's guard or failure (on i386, its local
# alias), the referring file being one of the build's own, not a library's.
protected() {
  awk '
    /^Archive member included/ { members = 1; next }
    /^(Discarded input sections|Memory Configuration|Allocating common symbols)/ { members = 0 }
    members && /^ +[^\/ ][^ ]* \(__stack_chk_(fail|fail_local|guard)\)$/ { found = 1 }
    END { exit !found }' "$1"
}

# Whether every compile of a C or C++ source in a build had each flag.
compiled() {
  local commands=$1 flag
  shift
  for flag in -fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 "$@"; do
    if awk -v flag="$flag" '
         /^ *"command": "/ { n = split($0, w, " "); with = 0; for (i = 1; i <= n; i++) if (w[i] == flag) with = 1 }
         /^ *"file": ".*\.(c|cpp)",?$/ && !with { bad = 1 }
         END { exit !bad }' "$commands"; then
      lacks "$commands" "$flag in a compile of a source"
    fi
  done
}

elf() {
  local program=$1
  has "$(readelf -hW "$program")" 'Type: +DYN' || lacks "$program" "position independence"
  has "$(readelf -lW "$program")" '^ +GNU_RELRO ' || lacks "$program" "read-only relocations"
  has "$(readelf -dW "$program")" '\(FLAGS\) +BIND_NOW' || lacks "$program" "binding at the start"
}

open_rows "$table"
while next_row; do
  # The table's flags, as words.
  harden=()
  [ "${row[harden]}" = - ] || read -r -a harden <<< "${row[harden]}"
  map=$programs/${row[build]}/${row[program]}.map
  program=$unpacked/${row[stem]}/${row[program]}
  case ${row[system]} in
    linux)
      elf "$program"
      ! has "$(readelf -lW "$program")" '^ +INTERP ' || lacks "$program" "static linking: it asks for a loader"
      compiled "$programs/${row[build]}/compile_commands.json" "${harden[@]}"
      protected "$map" || lacks "$map" "stack protector"
      if [ "${row[deb]}" != - ]; then
        program=$unpacked/deb-${row[debian]}/usr/bin/sort10
        elf "$program"
        has "$(readelf --dyn-syms -W "$program")" ' __fprintf_chk@' || lacks "$program" "fortified printf"
        has "$(readelf --dyn-syms -W "$program")" ' UND __stack_chk_fail@' ||
          protected "$programs/${row[deb_build]}/sort10.map" || lacks "$program" "stack protector"
        compiled "$programs/${row[deb_build]}/compile_commands.json" "${harden[@]}"
      fi
      ;;
    windows)
      header=$("${row[triplet]}-objdump" -p "$program")
      for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
        has "$header" "^[[:space:]]+$flag\$" || lacks "$program" "$flag"
      done
      has "$header" '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' || lacks "$program" "zero link time"
      protected "$map" || lacks "$map" "stack protector"
      compiled "$programs/${row[build]}/compile_commands.json" "${harden[@]}"
      ;;
  esac
done
exit $status
