#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# A shipped program, PROGRAM as unpacked, hardened as distributions harden
# theirs: an ELF program position-independent, with read-only relocations
# bound at the start, a musl one asking for no loader, a glibc one calling
# the checked forms of printf; a Windows one with ASLR and DEP and no link
# time. The stack protector shows in the program's link map, MAP, as a
# library member taken for the program's own code's reference to the
# protector's guard or failure (a static musl program has that member from
# its C library either way, so only a reference from the program's objects
# tells), or in a dynamic program as the failure's symbol, asked of the C
# library. Every C and C++ source, as its build's COMMANDS
# (compile_commands.json) has it, was compiled with the protector, the
# stack clash protection, _FORTIFY_SOURCE and the FLAGs of its
# architecture, as those leave no mark on every machine: the clash
# protection none at all (and GCC 12 does nothing for it on riscv64), and
# _FORTIFY_SOURCE none in a musl program, as musl's C library has no
# checked functions for it to call.
# Usage: check-hardening.sh musl|glibc|windows PROGRAM MAP COMMANDS [FLAG...]
set -euo pipefail
kind=$1 program=$2 map=$3 commands=$4
shift 4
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

for flag in -fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 "$@"; do
  without=$(jq -r --arg flag "$flag" '.[] | select(.file | test("\\.(c|cpp)$"))
                                      | select(.command | split(" ") | index([$flag]) | not).file' "$commands")
  [ -z "$without" ] || lacks "$commands" "$flag in the compile of $without"
done

if [ "$kind" = windows ]; then
  header=$(objdump -p "$program")
  for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    has "$header" "^[[:space:]]+$flag\$" || lacks "$program" "$flag"
  done
  has "$header" '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' || lacks "$program" "zero link time"
  protected "$map" || lacks "$map" "stack protector"
  exit $status
fi
has "$(readelf -hW "$program")" 'Type: +DYN' || lacks "$program" "position independence"
has "$(readelf -lW "$program")" '^ +GNU_RELRO ' || lacks "$program" "read-only relocations"
has "$(readelf -dW "$program")" '\(FLAGS\) +BIND_NOW' || lacks "$program" "binding at the start"
if [ "$kind" = musl ]; then
  ! has "$(readelf -lW "$program")" '^ +INTERP ' || lacks "$program" "static linking: it asks for a loader"
  protected "$map" || lacks "$map" "stack protector"
else
  has "$(readelf --dyn-syms -W "$program")" ' __fprintf_chk@' || lacks "$program" "fortified printf"
  has "$(readelf --dyn-syms -W "$program")" ' UND __stack_chk_fail@' || protected "$map" ||
    lacks "$program" "stack protector"
fi
exit $status
