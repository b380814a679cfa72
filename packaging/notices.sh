#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: OUT, the NOTICES of a program, what the code of others in
# it asks to go with it: for each Debian package that its link map MAP
# (GNU ld's or wasm-ld's) shows it took code from, objects loaded whole and
# archives that gave members, its copyright file, whole, as a map names
# members, not the sources a copyright file speaks of. ROOT is the C
# libraries of another Debian release, where the program's come from.
# Usage: notices.sh MAP OUT [ROOT]
set -euo pipefail
map=$1 out=$2
export LC_ALL=C

# A path may hold blanks and parentheses: a member is named after the last
# "(", and wasm-ld's file is the rest of its line after three columns, less
# the symbol. Relative paths are the build's own files.
files=$(awk '
  NR == 1 && /^ +Addr +Off +Size +Out +In +Symbol$/ { wasm = 1; next }
  wasm {
    if (match($0, /^ +[^ ]+ +[^ ]+ +[^ ]+ +\//)) {
      file = substr($0, RLENGTH)
      if (sub(/:\([^()]*\)$/, "", file)) {
        sub(/\([^()\/]*\)$/, "", file)
        print file
      }
    }
    next
  }
  /^Archive member included/ { members = 1; next }
  /^(Discarded input sections|Memory Configuration|Allocating common symbols)/ { members = 0 }
  members && /^\// && sub(/\([^()\/]*\)$/, "") { print }
  /^LOAD \/.*\.o$/ { print substr($0, 6) }' "$map" | sort -u)
[ -n "$files" ] || { echo "notices.sh: $map names no file of others" >&2; exit 1; }
owners=$(bash "$(dirname -- "$0")/owners.sh" "${@:3}" <<< "$files")

{
  cat <<'TEXT'
The program in this folder holds, beside sort10's own code (see LICENSE),
code of others, linked into it. Their notices follow: for each Debian
package whose files went into the program, that package's copyright file,
whole. Where the program holds GCC's support code (libgcc, its start files,
and libssp on Windows), that comes under the GCC Runtime Library Exception,
which asks for no notice; its copyright file follows all the same.
TEXT
  # Named where Debian installs it; read where it is here.
  while IFS=$'\t' read -r package _ copyright _; do
    printf '\n==> %s: /usr/share/doc/%s/copyright <==\n\n' "$package" "${package%%:*}"
    cat -- "$copyright"
  done <<< "$owners"
} > "$out.new"
mv -- "$out.new" "$out"
