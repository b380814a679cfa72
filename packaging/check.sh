#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# What dist made: exactly the archives, packages and sums, for every
# architecture of cmake/arches.tsv and Windows, each holding exactly its
# files, owned by root; then each unpacked into UNPACKED.
# Usage: check.sh VERSION SOURCE DIST UNPACKED
set -euo pipefail
v=$1 source=$2 dist=$3 unpacked=$4
export LC_ALL=C
status=0

# Fails the check, showing both lists, unless they are the same.
same() {
  if [ "$2" != "$3" ]; then
    printf '%s:\n--- expected\n%s\n--- found\n%s\n' "$1" "$2" "$3" >&2
    status=1
  fi
}

archives=() debs=()
while IFS=$'\t' read -r name debian package _; do
  archives+=("$name")
  if [ "$package" = yes ]; then
    debs+=("$debian")
  fi
done < <(grep -v '^#' "$source/cmake/arches.tsv")

same "$dist" "$( { echo SHA256SUMS; printf "sort10-$v-%s-linux-musl.tar.gz\n" "${archives[@]}"
                   echo "sort10-$v-x86_64-windows.zip"; printf "sort10_${v}_%s.deb\n" "${debs[@]}"; } | sort)" \
     "$(ls -A "$dist")"
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) || status=1

rm -rf "$unpacked"
mkdir -p "$unpacked"
for arch in "${archives[@]}"; do
  name=sort10-$v-$arch-linux-musl
  same "$name.tar.gz" "$(printf "$name/%s\n" "" LICENSE README.md sort10 sort10.1)" \
       "$(tar -tzf "$dist/$name.tar.gz")"
  same "$name.tar.gz owners" "0/0" "$(tar --numeric-owner -tvzf "$dist/$name.tar.gz" | awk '{ print $2 }' | sort -u)"
  tar -xzf "$dist/$name.tar.gz" -C "$unpacked"
done

name=sort10-$v-x86_64-windows
same "$name.zip" "$(printf "$name/%s\n" LICENSE README.md sort10.exe)" "$(unzip -Z1 "$dist/$name.zip")"
unzip -q "$dist/$name.zip" -d "$unpacked"

for arch in "${debs[@]}"; do
  deb=sort10_${v}_$arch.deb
  same "$deb" "$(printf '%s\n' ./ ./usr/ ./usr/bin/ ./usr/bin/sort10 ./usr/share/ ./usr/share/doc/ \
                   ./usr/share/doc/sort10/ ./usr/share/doc/sort10/changelog.gz ./usr/share/doc/sort10/copyright \
                   ./usr/share/man/ ./usr/share/man/man1/ ./usr/share/man/man1/sort10.1.gz)" \
       "$(dpkg-deb -c "$dist/$deb" | awk '{ print $6 }')"
  same "$deb owners" "root/root" "$(dpkg-deb -c "$dist/$deb" | awk '{ print $2 }' | sort -u)"
  same "$deb architecture" "$arch" "$(dpkg-deb -f "$dist/$deb" Architecture)"
  dpkg-deb -x "$dist/$deb" "$unpacked/deb-$arch"
done
exit $status
