#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The Debian packages that build, link against or pack the shipped files,
# with their installed versions, one a line as the build record names them,
# "NAME (= VERSION)", with ":ARCH" after NAME where it is not this machine's
# architecture. A fixed list, from the table of architectures, so that two
# machines with the same packages name the same; it fails, naming them,
# where some are not installed. The C libraries of a newer Debian release,
# fetched into the build, follow as fetched.
# Usage: packages.sh SOURCE
set -euo pipefail
source=$1
host=$(dpkg --print-architecture)
gcc=$(gcc -dumpversion)
rows=$(bash "$source/cmake/arches.sh")
names=$(mktemp)
roots=$(mktemp)
trap 'rm -f "$names" "$roots"' EXIT

{
  echo "bash binutils cmake coreutils dpkg dpkg-dev findutils git grep gzip liblzma5 mawk ninja-build sed tar zip"
  echo "g++-$gcc gcc-$gcc cpp-$gcc libstdc++-$gcc-dev libgcc-$gcc-dev libc6 libc6-dev linux-libc-dev musl musl-dev musl-tools"
  echo "g++-mingw-w64-x86-64-win32 gcc-mingw-w64-x86-64-win32 gcc-mingw-w64-x86-64-win32-runtime mingw-w64-x86-64-dev" \
       "mingw-w64-common binutils-mingw-w64-x86-64"
  while IFS=$'\t' read -r _ debian package gnu _ _ _ _ release; do
    cross=${gnu//_/-}
    if [ "$debian" = "$host" ]; then
      echo "binutils-$cross"
      continue
    fi
    echo "g++-$gcc-$cross gcc-$gcc-$cross cpp-$gcc-$cross binutils-$cross libstdc++-$gcc-dev-$debian-cross" \
         "libgcc-$gcc-dev-$debian-cross"
    # A newer release's C libraries are named apart, as fetched.
    root=$(bash "$source/cmake/arches.sh" --root "$release" "$debian")
    if [ -n "$root" ]; then
      echo "$root" >> "$roots"
      continue
    fi
    echo "libc6-$debian-cross libc6-dev-$debian-cross linux-libc-dev-$debian-cross musl:$debian musl-dev:$debian"
    if [ "$package" = yes ]; then
      echo "libc6:$debian libgcc-s1:$debian"
    fi
  done <<< "$rows"
} | tr ' ' '\n' | LC_ALL=C sort -u > "$names"

status=0
while read -r name; do
  # Without an architecture, dpkg-query lists every one installed.
  if [[ $name == *:* ]]; then
    version=$(dpkg-query -W -f='${Version}' "$name" 2> /dev/null) || version=
  else
    version=$(dpkg-query -W -f='${Version}' "$name:$host" 2> /dev/null ||
              dpkg-query -W -f='${Version}' "$name:all" 2> /dev/null) || version=
  fi
  if [ -z "$version" ]; then
    echo "packages.sh: $name is not installed" >&2
    status=1
  fi
  echo "$name (= $version)"
done < "$names"
while read -r root; do
  if [ -f "$root/versions" ]; then
    cat "$root/versions"
  else
    echo "packages.sh: $root is not fetched yet (cmake/debian-root.sh)" >&2
    status=1
  fi
done < "$roots"
exit $status
