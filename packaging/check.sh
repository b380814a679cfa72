#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# What dist made: exactly the archives, packages, build record and sums,
# for every architecture of cmake/arches.tsv and Windows, each archive
# holding exactly its files, owned by root, and the notices its program asks
# for; the record agreeing with the files and the installed packages; then
# each unpacked into UNPACKED.
# Usage: check.sh VERSION SOURCE DIST UNPACKED PROGRAMS
set -euo pipefail
v=$1 source=$2 dist=$3 unpacked=$4 programs=$5
here=$(dirname "$0")
export LC_ALL=C
status=0

# Fails the check, showing both lists, unless they are the same.
same() {
  if [ "$2" != "$3" ]; then
    printf '%s:\n--- expected\n%s\n--- found\n%s\n' "$1" "$2" "$3" >&2
    status=1
  fi
}

# Fails the check unless NOTICES holds, whole, the copyright file of each
# Debian package whose code the program of the link map holds, among them
# the one named.
noticed() {
  local notices=$1 map=$2 needed=$3 text packages package
  text=$(< "$notices")
  packages=$(bash "$here/sources.sh" "$map")
  cut -f 1 <<< "$packages" | grep -qx "$needed" || { echo "$map: no code of $needed" >&2; status=1; }
  while IFS=$'\t' read -r package copyright; do
    if [[ $text != *"$(< "$copyright")"* ]]; then
      echo "$notices: no notice of $package" >&2
      status=1
    fi
  done <<< "$packages"
}

rows=$(bash "$source/cmake/arches.sh")
archives=() debs=()
declare -A debian_of
while IFS=$'\t' read -r name debian package _; do
  archives+=("$name")
  debian_of[$name]=$debian
  if [ "$package" = yes ]; then
    debs+=("$debian")
  fi
done <<< "$rows"

record=sort10-$v.buildinfo
same "$dist" "$( { echo SHA256SUMS; echo "$record"; printf "sort10-$v-%s-linux-musl.tar.gz\n" "${archives[@]}"
                   echo "sort10-$v-x86_64-windows.zip"; printf "sort10_${v}_%s.deb\n" "${debs[@]}"; } | sort)" \
     "$(ls -A "$dist")"
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) || status=1

# The record: the sums of every other file, as SHA256SUMS has them, with
# their sizes, and the packages as installed here.
sums=$(bash "$here/field.sh" Checksums-Sha256 "$dist/$record")
same "$record sums" "$(grep -v " $record\$" "$dist/SHA256SUMS")" "$(awk '{ print $1 "  " $3 }' <<< "$sums")"
while read -r _ size file; do
  same "$record size of $file" "$(stat -c %s "$dist/$file")" "$size"
done <<< "$sums"
same "$record packages" "$(bash "$here/packages.sh" "$source")" \
     "$(bash "$here/field.sh" Installed-Build-Depends "$dist/$record")"

rm -rf "$unpacked"
mkdir -p "$unpacked"
for arch in "${archives[@]}"; do
  name=sort10-$v-$arch-linux-musl
  same "$name.tar.gz" "$(printf "$name/%s\n" "" LICENSE NOTICES README.md sort10 sort10.1)" \
       "$(tar -tzf "$dist/$name.tar.gz")"
  same "$name.tar.gz owners" "0/0" "$(tar --numeric-owner -tvzf "$dist/$name.tar.gz" | awk '{ print $2 }' | sort -u)"
  tar -xzf "$dist/$name.tar.gz" -C "$unpacked"
  noticed "$unpacked/$name/NOTICES" "$programs/musl-$arch/sort10.map" "musl-dev:${debian_of[$arch]}"
done

name=sort10-$v-x86_64-windows
same "$name.zip" "$(printf "$name/%s\n" LICENSE NOTICES README.md sort10.exe)" "$(unzip -Z1 "$dist/$name.zip")"
unzip -q "$dist/$name.zip" -d "$unpacked"
noticed "$unpacked/$name/NOTICES" "$programs/windows/sort10.exe.map" mingw-w64-x86-64-dev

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
