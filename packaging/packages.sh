#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The Debian packages that the build of the shipped files touched, with
# their versions, one a line as a build record names them, "NAME (=
# VERSION)", ":ARCH" after NAME where it is not this machine's
# architecture, sorted: the owners of every file the build read or ran,
#   --build FOLDER  a program's build: its compilers and the programs they
#                   run, and every header it compiled (ninja's record)
#   --map MAP       a link map: every file the link took
#   --tool PROGRAM  a program that stripped or packed: it, its interpreter
#                   if it is a script, and the libraries it loads, as a
#                   library may compress or write for it
#   --files LIST    files named in LIST, a line each
# Files of the build itself, and of the source it built, are not looked
# up; owners.sh finds the rest.
# Usage: packages.sh OUT [--build FOLDER | --map MAP | --tool PROGRAM | --files LIST]...
set -euo pipefail
shopt -s inherit_errexit
out=$1
shift
here=$(dirname -- "$0")
export LC_ALL=C

usage() {
  echo "usage: packages.sh OUT [--build FOLDER | --map MAP | --tool PROGRAM | --files LIST]..." >&2
  exit 2
}

# A program as the shell finds it, by name or path.
program() {
  command -v -- "$1" || { echo "packages.sh: no program $1" >&2; exit 1; }
}

# A program and its interpreter, and with --libraries the libraries it
# loads.
ran() {
  local file
  file=$(program "$1")
  echo "$file"
  if [ "$(head -c 2 "$file")" = "#!" ]; then
    ran "$(head -n 1 "$file" | sed 's/^#! *//; s/ .*//')" "${2-}"
  elif [ "${2-}" = --libraries ]; then
    ldd "$file" 2> /dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }' || true
  fi
}

# The compilers of a build's C and C++ sources, as its compile_commands.json
# names them, and the programs each runs to compile and link, as it says it
# would (-###).
compilers() {
  local compiler target word ld
  awk '/^ *"command": "/ { sub(/^ *"command": "/, ""); split($0, w, " ")
                          command = w[1]; if (w[2] ~ /^--target=/) command = command " " w[2] }
       /^ *"file": ".*\.(c|cpp)",?$/ { print command }' "$1/compile_commands.json" | sort -u |
    while read -r compiler target; do
      ran "$compiler"
      "$compiler" $target -### -x c++ /dev/null -o /dev/null 2>&1 | awk '/^ / { gsub(/"/, "", $1); print $1 }' |
        while read -r word; do
          case $word in
            /*) echo "$word" ;;
            *) ran "$word" ;;
          esac
          # GCC's collect2 runs the linker.
          if [[ $word == */collect2 ]]; then
            ld=$("$compiler" $target -print-prog-name=ld)
            case $ld in
              /*) echo "$ld" ;;
              *) ran "$ld" ;;
            esac
          fi
        done
    done
}

files=$(
  while (($#)); do
    (($# >= 2)) || usage
    case $1 in
      --build)
        compilers "$2"
        source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$2/CMakeCache.txt")
        ninja -C "$2" -t deps |
          awk -v source="$source/" -v build="$(realpath -- "$2")/" '
            sub(/^    \//, "/") && index($0, source) != 1 && index($0, build) != 1'
        ;;
      --map) bash "$here/map-files.sh" --loaded "$2" ;;
      --tool) ran "$2" --libraries ;;
      --files) cat "$2" ;;
      *) usage ;;
    esac
    shift 2
  done
)
host=$(dpkg --print-architecture)
grep '^/' <<< "$files" | bash "$here/owners.sh" | cut -f 2,3 | sort -u |
  awk -F '\t' -v host=":$host" '{ sub(host "$", "", $1); printf "%s (= %s)\n", $1, $2 }' | sort -u > "$out.new"
mv "$out.new" "$out"
