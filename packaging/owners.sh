#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The Debian package that holds each file named on standard input, a line
# each: the file, its package (":ARCH" after the name where dpkg gives
# one), the package's version and its copyright file, tab-separated. dpkg
# knows a file by the path its package ships, so a file is looked for as
# named and under /usr or not (Debian 12 merges /bin and /lib into /usr),
# then likewise with its links resolved: a link of one package to a file
# of another, as g++ to g++-12, gives a line for each. A file of a newer Debian release's C libraries,
# unpacked into ROOT by cmake/debian-root.sh, is that release's package
# whose list of files in ROOT.control names it. Fails, naming it, for a
# file no package holds.
# Usage: owners.sh < FILES
set -euo pipefail
export LC_ALL=C

mapfile -t files < <(sort -u)
((${#files[@]})) || exit 0

# A name and the other name merged /usr gives it.
merged() {
  echo "$1"
  case $1 in
    /usr/bin/* | /usr/sbin/* | /usr/lib/* | /usr/lib32/* | /usr/lib64/*) echo "${1#/usr}" ;;
    /bin/* | /sbin/* | /lib/* | /lib32/* | /lib64/*) echo "/usr$1" ;;
  esac
}

# Each file's names for dpkg, as named and resolved.
declare -A named resolved
candidates=()
for file in "${files[@]}"; do
  mapfile -t as_named < <(merged "$(realpath -m -s -- "$file")")
  mapfile -t as_resolved < <(merged "$(realpath -m -- "$file")")
  named[$file]=${as_named[*]@Q}
  resolved[$file]=${as_resolved[*]@Q}
  candidates+=("${as_named[@]}" "${as_resolved[@]}")
done

# One query for all: dpkg-query -S takes each name for a pattern, so the
# characters special to one are escaped.
declare -A owner
while IFS= read -r line; do
  [[ $line == diversion* ]] && continue
  path=${line#*: /}
  owner[/$path]=${line%%: /*}
done < <(printf '%s\n' "${candidates[@]}" | sed 's/[][\\*?]/\\&/g' | xargs -d '\n' dpkg-query -S 2> /dev/null || true)

declare -A version
status=0
for file in "${files[@]}"; do
  found=()
  for names in "${named[$file]}" "${resolved[$file]}"; do
    eval "list=($names)"
    for name in "${list[@]}"; do
      if [ -n "${owner[$name]-}" ]; then
        [[ " ${found[*]} " == *" ${owner[$name]} "* ]] || found+=("${owner[$name]}")
        break
      fi
    done
  done
  for package in "${found[@]}"; do
    if [ -z "${version[$package]-}" ]; then
      version[$package]=$(dpkg-query -W -f='${Version}' "$package")
    fi
    printf '%s\t%s\t%s\t/usr/share/doc/%s/copyright\n' "$file" "$package" "${version[$package]}" "${package%%:*}"
  done
  ((${#found[@]} == 0)) || continue
  # The root is the folder beside which its .control lies.
  name=$(realpath -m -s -- "$file")
  root=$(dirname -- "$name")
  while [ "$root" != / ] && [ ! -d "$root.control" ]; do
    root=$(dirname -- "$root")
  done
  list=
  if [ "$root" != / ]; then
    while read -r inside; do
      list=$(awk -v f="$inside" '$0 == f { print FILENAME; exit }' "$root.control"/*/files)
      [ -z "$list" ] || break
    done < <(merged "/${name#"$root"/}" | sed 's,^/,,')
  fi
  if [ -z "$list" ]; then
    echo "owners.sh: no Debian package holds $file" >&2
    status=1
    continue
  fi
  control=$(dirname "$list")/control
  package=$(basename "$(dirname "$list")")
  printf '%s\t%s:%s\t%s\t%s/usr/share/doc/%s/copyright\n' "$file" "$package" \
         "$(sed -n 's/^Architecture: //p' "$control")" "$(sed -n 's/^Version: //p' "$control")" "$root" "$package"
done
exit $status
