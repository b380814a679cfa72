#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The shipped programs, as unpacked into UNPACKED, built as distributions
# build theirs: ELF programs position-independent, with read-only
# relocations bound at the start; the Windows one with ASLR and DEP and no
# link time. The stack checks show in the objects and programs under BUILD
# (a static musl program has them from its C library either way, so main's
# object tells), and the glibc programs call the checked forms of printf.
# Usage: hardened.sh UNPACKED BUILD
set -euo pipefail
unpacked=$1 build=$2
export LC_ALL=C
status=0

lacks() {
  printf '%s: no %s\n' "$1" "$2" >&2
  status=1
}

# Whether the text holds a line matching the pattern.
has() {
  grep -Eq -- "$2" <<< "$1"
}

elf() {
  local program=$1 built=$2/CMakeFiles/sort10.dir/src/main.cpp.o
  has "$(readelf -hW "$program")" 'Type: +DYN' || lacks "$program" "position independence"
  has "$(readelf -lW "$program")" '^ +GNU_RELRO ' || lacks "$program" "read-only relocations"
  has "$(readelf -dW "$program")" '\(FLAGS\) +BIND_NOW' || lacks "$program" "binding at the start"
  has "$(readelf -sW "$built")" ' UND __stack_chk_fail$' || lacks "$built" "stack protector"
}

elf "$(echo "$unpacked"/sort10-*-x86_64-linux-musl/sort10)" "$build/release"
elf "$(echo "$unpacked"/sort10-*-aarch64-linux-musl/sort10)" "$build/release-aarch64"
for arch in amd64 arm64; do
  program=$unpacked/deb-$arch/usr/bin/sort10
  elf "$program" "$build/deb-$arch"
  has "$(readelf --dyn-syms -W "$program")" ' __fprintf_chk@' || lacks "$program" "fortified printf"
done

exe=$(echo "$unpacked"/sort10-*-x86_64-windows/sort10.exe)
header=$(x86_64-w64-mingw32-objdump -p "$exe")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  has "$header" "^[[:space:]]+$flag\$" || lacks "$exe" "$flag"
done
has "$header" '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' || lacks "$exe" "zero link time"
has "$(x86_64-w64-mingw32-objdump -t "$build/windows/sort10.exe")" ' __stack_chk_fail$' ||
  lacks "$build/windows/sort10.exe" "stack protector"
exit $status
