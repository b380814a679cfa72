#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: OUT, the NOTICES of a program, what the code of others in
# it asks to go with it: for each Debian package that its link map MAP
# (GNU ld's or wasm-ld's) shows it took code from, objects loaded whole and
# archives that gave members, its copyright file, whole, as a map names
# members, not the sources a copyright file speaks of. ROOT is the C
# libraries of another Debian release, where the program's come from,
# known to a dpkg of their own (cmake/debian-root.sh). Fails, naming it,
# for a file that no package holds.
# Usage: notices.sh MAP OUT [ROOT]
set -euo pipefail
map=$1 out=$2 root=${3-}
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

# Each file's names, "FILE<TAB>ROOT<TAB>NAME", ROOT empty but for a file
# under it, named as its own dpkg knows it: by the path its package ships,
# as named and with its links resolved, under /usr and not (Debian merges
# /bin and /lib into /usr). Each dpkg is asked once, of all its names, as
# patterns, their special characters escaped: "ROOT<TAB>PACKAGES: NAME".
names=$(while IFS= read -r file; do
  at=
  [ -z "$root" ] || [[ $file != "$root"/* ]] || at=$root
  for name in "$(realpath -m -s -- "$file")" "$(realpath -m -- "$file")"; do
    name=/${name#"$at"/} other=/usr$name
    [[ $name != /usr/* ]] || other=${name#/usr}
    printf '%s\t%s\t%s\n' "$file" "$at" "$name" "$file" "$at" "$other"
  done
done <<< "$files")
# Paths reach awk through the environment, as -v would read their
# backslashes as escapes.
owners=$(for at in "" ${root:+"$root"}; do
  admin=()
  [ -z "$at" ] || admin=(--admindir="$at.dpkg")
  at=$at awk -F '\t' '$2 == ENVIRON["at"] { print $3 }' <<< "$names" | sed 's/[][\\*?]/\\&/g' |
    xargs -r -d '\n' dpkg-query "${admin[@]}" -S 2> /dev/null | at=$at awk '!/^diversion/ { print ENVIRON["at"] "\t" $0 }' ||
    true
done)
# Each package that holds a file, "PACKAGE<TAB>ROOT".
packages=$(awk -F '\t' '
  NR == FNR { i = index($2, ": /"); owner[$1 FS substr($2, i + 2)] = substr($2, 1, i - 1); next }
  ($2 FS $3) in owner {
    held[$1]
    n = split(owner[$2 FS $3], p, ", ")
    for (i = 1; i <= n; i++) print p[i] FS $2
    next
  }
  { named[$1] }
  END { for (f in named) if (!(f in held)) { print "notices.sh: no Debian package holds " f > "/dev/stderr"; exit 1 } }' \
  <(echo "$owners") <(echo "$names") | sort -u)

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
  while IFS=$'\t' read -r package at; do
    printf '\n==> %s: /usr/share/doc/%s/copyright <==\n\n' "$package" "${package%%:*}"
    cat -- "$at/usr/share/doc/${package%%:*}/copyright"
  done <<< "$packages"
} > "$out.new"
mv -- "$out.new" "$out"
