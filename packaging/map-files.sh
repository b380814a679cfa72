#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The files of others that a link map (GNU ld's or wasm-ld's) shows the
# link took code from: objects loaded whole, and archives that gave
# members, a line each; with --loaded, every file the map names as loaded,
# archives that gave nothing and shared libraries too. Files of the build
# itself, named by relative paths, are left out.
# Usage: map-files.sh [--loaded] MAP
set -euo pipefail
loaded=0
if [ "${1-}" = --loaded ]; then
  loaded=1
  shift
fi
# A path may hold blanks and parentheses: a member's name, last on its
# line, is what follows the last "(", and wasm-ld's file the rest of its
# line after three columns, less the symbol.
awk -v loaded="$loaded" '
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
  /^LOAD \// && (loaded || /\.o$/) { print substr($0, 6) }' "$1" | sort -u
