#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# A program's NOTICES carries the notices of the code of others that its
# kind of program, SYSTEM, holds, and nothing else: after its
# opening words, NOTICES holds for each such Debian package, in the order
# of their names, a line naming it and where Debian installs its copyright
# file, then that file, whole, as installed here (or fetched, for a newer
# Debian release's C library). The packages, by upstream:
#   Linux:   musl (the C library and start files) and GCC's runtime
#            (libgcc and the compiler's start files)
#   Windows: mingw-w64's runtime and GCC's (libgcc, libssp)
#   WASI:    wasi-libc (the C library and start files); clang's runtime
#            gives the link nothing
#   Debian packages: none beyond the program's own license, as the C
#            library they use is the system's (COPYRIGHT, the package's)
# A Linux program's row gives its Debian architecture and the folder of the
# C libraries fetched from another Debian release, "-" for none; a Debian
# package's COPYRIGHT must give LICENSE's notice and text, as Expat.
# Usage: check-notices.sh linux NOTICES DEBIAN ROOT [COPYRIGHT LICENSE]
#        check-notices.sh windows|wasi NOTICES
set -euo pipefail
system=$1 notices=$2 debian=${3-} root=${4-} copyright=${5-} license=${6-}
export LC_ALL=C
host=$(dpkg --print-architecture)
gcc=$(gcc -dumpversion)
status=0

# The sections of NOTICES the packages named ask for, from "PACKAGE[@ROOT]".
expected() {
  local entry package root name
  for entry in "$@"; do
    package=${entry%@*} root=
    [[ $entry != *@* ]] || root=${entry#*@}
    name=${package%%:*}
    printf '\n==> %s: /usr/share/doc/%s/copyright <==\n\n' "$package" "$name"
    cat "$root/usr/share/doc/$name/copyright"
  done
}

check() {
  local notices=$1 found want
  shift
  found=$(awk '/^==> / && !on { on = 1; print "" } on' "$notices")
  want=$(expected "$@")
  if [ "$found" != "$want" ]; then
    echo "$notices: not the notices of $*:" >&2
    diff <(echo "$want") <(echo "$found") | head -20 >&2 || true
    status=1
  fi
}

case $system in
  linux)
    libgcc=libgcc-$gcc-dev-$debian-cross
    [ "$debian" != "$host" ] || libgcc=libgcc-$gcc-dev:$host
    musl=musl-dev:$debian
    [ "$root" = - ] || musl=$musl@$root
    check "$notices" "$libgcc" "$musl"
    ;;
  windows) check "$notices" gcc-mingw-w64-x86-64-win32 mingw-w64-x86-64-dev ;;
  wasi) check "$notices" wasi-libc ;;
esac
if [ -n "$copyright" ]; then
  stanzas=$(grep -c '^Files: ' "$copyright" || true)
  if [ "$stanzas" != 1 ] || ! grep -qx 'Files: \*' "$copyright"; then
    echo "$copyright: sort10's license alone was expected" >&2
    status=1
  fi
  # The license's text, its blank lines as " .", below its copyright line.
  want=$(awk 'text { print ($0 == "" ? " ." : " " $0) }
              sub(/^Copyright \(c\) /, "Copyright: ") { print; print "License: Expat"; getline; text = 1 }' "$license")
  if [ "$want" != "$(sed -n '/^Copyright: /,$p' "$copyright")" ]; then
    echo "$copyright: not the notice and text of $license:" >&2
    diff <(echo "$want") <(sed -n '/^Copyright: /,$p' "$copyright") | head -20 >&2 || true
    status=1
  fi
fi
exit $status
