#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The Debian packages whose code a program holds, one a line, sorted: the
# owners of the files its link map shows it took code from (objects loaded
# whole, and archives that gave members), outside the build itself.
# Usage: sources.sh MAP
set -euo pipefail
map=$1
export LC_ALL=C

files=$(awk '
  /^Archive member included/ { members = 1; next }
  /^(Discarded input sections|Memory Configuration|Allocating common symbols)/ { members = 0 }
  members && /^\// { sub(/\(.*/, ""); print }
  /^LOAD \/.*\.o$/ { print $2 }' "$map" | sort -u)
[ -n "$files" ] || { echo "sources.sh: $map names no file of others" >&2; exit 1; }
while read -r file; do
  # dpkg knows a file by the path its package ships, ".." resolved.
  owner=$(dpkg-query -S "$(realpath -s "$file")" 2> /dev/null || dpkg-query -S "$(realpath "$file")") || {
    echo "sources.sh: no Debian package holds $file" >&2
    exit 1
  }
  echo "${owner%%: *}"
done <<< "$files" | sort -u
