#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The Debian packages whose code a program holds, one a line, sorted, each
# with its copyright file after a tab: the owners of the files its link map
# shows it took code from (objects loaded whole, and archives that gave
# members), outside the build itself. A file of a newer Debian release's
# C libraries, unpacked into ROOT by cmake/debian-root.sh, is owned by the
# package whose md5sums in ROOT.control name its path (its sum may differ:
# debian-root.sh strips some).
# Usage: sources.sh MAP
set -euo pipefail
map=$1
export LC_ALL=C

files=$(awk '
  /^Archive member included/ { members = 1; next }
  /^(Discarded input sections|Memory Configuration|Allocating common symbols)/ { members = 0 }
  members && /^\// { sub(/\(.*/, ""); print }
  /^LOAD \/.*\.o$/ { sub(/^LOAD /, ""); print }' "$map" | sort -u)
[ -n "$files" ] || { echo "sources.sh: $map names no file of others" >&2; exit 1; }
while read -r file; do
  # dpkg knows a file by the path its package ships, ".." resolved.
  if owner=$(dpkg-query -S "$(realpath -s "$file")" 2> /dev/null || dpkg-query -S "$(realpath "$file")" 2> /dev/null); then
    owner=${owner%%: *}
    printf '%s\t/usr/share/doc/%s/copyright\n' "$owner" "${owner%%:*}"
    continue
  fi
  file=$(realpath -s "$file")
  root=${file%/usr/*}
  sums=$(awk -v f="${file#"$root"/}" '$2 == f { print FILENAME; exit }' "$root.control"/*/md5sums 2> /dev/null) || true
  if [ -z "$sums" ]; then
    echo "sources.sh: no Debian package holds $file" >&2
    exit 1
  fi
  package=$(basename "$(dirname "$sums")")
  arch=$(sed -n 's/^Architecture: //p' "$root.control/$package/control")
  printf '%s:%s\t%s/usr/share/doc/%s/copyright\n' "$package" "$arch" "$root" "$package"
done <<< "$files" | sort -u
