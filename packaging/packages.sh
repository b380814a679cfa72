#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: OUT, the Debian packages that the build of the shipped
# files touched, as a build record names them, "NAME (= VERSION)", ":ARCH"
# after NAME for another architecture than this machine's: the owners
# (owners.sh) of every file it read or ran,
#   --build FOLDER  a program's build: the compilers of its C and C++
#                   sources (compile_commands.json) and the programs they
#                   run, and every file it compiled but the source's and
#                   its own (ninja's record)
#   --map MAP       a GNU link's map: every file it loaded
#   --files LIST    files named in LIST, a line each: a WASI link's
#   --tool PROGRAM  a program that strips or packs: it, its interpreter if
#                   it is a script, and the libraries it loads, as a
#                   library may compress or write for it
#   --root ROOT     C libraries fetched from another Debian release, before
#                   the builds that use them
# Usage: packages.sh OUT [--root ROOT]... [--build FOLDER | --map MAP | --files LIST | --tool PROGRAM]...
set -euo pipefail
shopt -s inherit_errexit
out=$1
shift
here=$(dirname -- "$0")
source=$(realpath -m -s -- "$here/..")
export source LC_ALL=C
roots=()

# A program as the shell finds it, by name or path, and its interpreter if
# it is a script; with --libraries, the libraries it loads.
ran() {
  local file
  file=$(command -v -- "$1") || { echo "packages.sh: no program $1" >&2; exit 1; }
  echo "$file"
  if [ "$(head -c 2 -- "$file")" = "#!" ]; then
    ran "$(head -n 1 -- "$file" | sed 's/^#! *//; s/ .*//')" "${2-}"
  elif [ "${2-}" = --libraries ]; then
    ldd -- "$file" 2> /dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }' || true
  fi
}

usage() {
  echo "usage: packages.sh OUT [--build FOLDER | --map MAP | --files LIST | --tool PROGRAM | --root ROOT]..." >&2
  exit 2
}

while (($#)); do
  (($# >= 2)) || usage
  case $1 in
    --build)
      jq -r '.[] | select(.file | test("\\.(c|cpp)$")).command | split(" ")
             | .[0] + if (.[1] | startswith("--target=")) then " " + .[1] else "" end' "$2/compile_commands.json" |
        sort -u | while read -r compiler target; do
          ran "$compiler"
          # What it says it would run, the first word of each command.
          "$compiler" $target -### -x c++ /dev/null -o /dev/null 2>&1 | awk '/^ / { gsub(/"/, "", $1); print $1 }' |
            while read -r program; do ran "$program"; done
        done
      # Paths reach awk through the environment, as -v would read their
      # backslashes as escapes; a fetched root may lie in the build.
      ninja -C "$2" -t deps | build=$(realpath -- "$2")/ roots=$(printf '%s\n' "${roots[@]/%//}") awk '
        BEGIN { n = split(ENVIRON["roots"], root, "\n") }
        sub(/^    \//, "/") {
          for (i = 1; i <= n; i++) if (root[i] != "" && index($0, root[i]) == 1) { print; next }
          if (index($0, ENVIRON["source"] "/") != 1 && index($0, ENVIRON["build"]) != 1) print
        }'
      ;;
    --map) sed -n 's/^LOAD //p' -- "$2" ;;
    --files) cat -- "$2" ;;
    --tool) ran "$2" --libraries ;;
    --root) roots+=("$2") ;;
    *) usage ;;
  esac
  shift 2
done > "$out.files"
host=$(dpkg --print-architecture)
# Files of the build itself, named by relative paths, are not looked up.
grep '^/' -- "$out.files" | bash "$here/owners.sh" "${roots[@]}" |
  awk -F '\t' -v host=":$host" '$4 == "" { sub(host "$", "", $1) } { printf "%s (= %s)\n", $1, $2 }' |
  sort -u > "$out.new"
rm -- "$out.files"
mv -- "$out.new" "$out"
