#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The shipped programs, as unpacked into UNPACKED, built as distributions
# build theirs: ELF programs position-independent, with read-only
# relocations bound at the start, the musl ones asking for no loader; the
# Windows one with ASLR and DEP and no link time. The stack checks show in
# the objects and programs built under PROGRAMS (a static musl program has
# them from its C library either way, so main's object tells), and the glibc
# programs call the checked forms of printf.
# Usage: hardened.sh SOURCE UNPACKED PROGRAMS
set -euo pipefail
source=$1 unpacked=$2 programs=$3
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

# Not checked: -fstack-clash-protection, which leaves no mark to find (and
# GCC 12 does nothing for it on riscv64), and _FORTIFY_SOURCE in the musl
# programs, as musl's C library has no checked functions for it to call.
elf() {
  local program=$1 built=$2/CMakeFiles/sort10.dir/src/main.cpp.o
  has "$(readelf -hW "$program")" 'Type: +DYN' || lacks "$program" "position independence"
  has "$(readelf -lW "$program")" '^ +GNU_RELRO ' || lacks "$program" "read-only relocations"
  has "$(readelf -dW "$program")" '\(FLAGS\) +BIND_NOW' || lacks "$program" "binding at the start"
  # Position-independent i386 code calls a local alias.
  has "$(readelf -sW "$built")" ' UND __stack_chk_fail(_local)?$' || lacks "$built" "stack protector"
}

rows=$(bash "$source/cmake/arches.sh")
while IFS=$'\t' read -r name debian package _; do
  program=$(echo "$unpacked"/sort10-*-"$name"-linux-musl/sort10)
  elf "$program" "$programs/musl-$name"
  ! has "$(readelf -lW "$program")" '^ +INTERP ' || lacks "$program" "static linking: it asks for a loader"
  if [ "$package" = yes ]; then
    program=$unpacked/deb-$debian/usr/bin/sort10
    elf "$program" "$programs/glibc-$name"
    has "$(readelf --dyn-syms -W "$program")" ' __fprintf_chk@' || lacks "$program" "fortified printf"
  fi
done <<< "$rows"

exe=$(echo "$unpacked"/sort10-*-x86_64-windows/sort10.exe)
header=$(x86_64-w64-mingw32-objdump -p "$exe")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  has "$header" "^[[:space:]]+$flag\$" || lacks "$exe" "$flag"
done
has "$header" '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' || lacks "$exe" "zero link time"
has "$(x86_64-w64-mingw32-objdump -t "$programs/windows/sort10.exe")" ' __stack_chk_fail$' ||
  lacks "$programs/windows/sort10.exe" "stack protector"
exit $status
