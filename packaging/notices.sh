#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# NOTICES for a program, from its link map (GNU ld's, or wasm-ld's): what
# the code of others in it asks to go with it. For each Debian package that
# the link took code from (objects loaded whole, and archives that gave
# members), outside the build itself, that package's copyright file, whole,
# as a map names library members, not the source files a copyright file
# speaks of.
# Usage: notices.sh MAP OUT
set -euo pipefail
map=$1 out=$2
here=$(dirname -- "$0")
export LC_ALL=C

files=$(bash "$here/map-files.sh" "$map")
[ -n "$files" ] || { echo "notices.sh: $map names no file of others" >&2; exit 1; }
packages=$(bash "$here/owners.sh" <<< "$files" | cut -f 2,4 | sort -u)

{
  cat <<'TEXT'
The program in this folder holds, beside sort10's own code (see LICENSE),
code of others, linked into it. Their notices follow: for each Debian
package whose files went into the program, that package's copyright file,
whole. Where the program holds GCC's support code (libgcc, its start files,
and libssp on Windows), that comes under the GCC Runtime Library Exception,
which asks for no notice; its copyright file follows all the same.
TEXT
  # Named where Debian installs it; read where it is here, which for a
  # newer release's C library is in its root, a folder of this build.
  while IFS=$'\t' read -r package copyright; do
    printf '\n==> %s: /usr/share/doc/%s/copyright <==\n\n' "$package" "${package%%:*}"
    cat "$copyright"
  done <<< "$packages"
} > "$out.new"
mv "$out.new" "$out"
