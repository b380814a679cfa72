#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist, for the notices and the build record: the Debian packages
# holding the files named on standard input, a line each of the package
# (":ARCH" after it as dpkg has it, and always for a fetched one), its
# version, its copyright file and the root it was fetched into, if any.
# dpkg knows a file by the path its package ships: as named and with its
# links resolved (a link of g++'s to g++-12's file gives both), under /usr
# and not (Debian merges /bin and /lib into /usr); a file under ROOT, of the
# C libraries of another release, as ROOT.dpkg knows it. Fails, naming it,
# for a file that no package holds.
# Usage: owners.sh [ROOT...] < FILES
set -euo pipefail
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each file's names, "ROOT<TAB>NAME<TAB>FILE", ROOT empty for this machine.
sort -u | while IFS= read -r file; do
  root=
  for r in "$@"; do
    [[ $file != "$r"/* ]] || root=$r
  done
  for name in "$(realpath -m -s -- "$file")" "$(realpath -m -- "$file")"; do
    name=/${name#"$root"/}
    case $name in
      /usr/*) other=${name#/usr} ;;
      *) other=/usr$name ;;
    esac
    printf '%s\t%s\t%s\n' "$root" "$name" "$file" "$root" "$other" "$file"
  done
done > "$work/names"

# Each dpkg asked once, of all names, as patterns, their special
# characters escaped: "ROOT<TAB>NAME<TAB>PACKAGES"; and
# "ROOT<TAB>PACKAGE<TAB>VERSION<TAB>NAMED", a fetched package named with
# its architecture, as another release's may share this machine's.
for root in "" "$@"; do
  admin=()
  [ -z "$root" ] || admin=(--admindir="$root.dpkg")
  awk -F '\t' -v root="$root" '$1 == root { print $2 }' "$work/names" | sed 's/[][\\*?]/\\&/g' |
    xargs -r -d '\n' dpkg-query "${admin[@]}" -S 2> /dev/null |
    awk -v root="$root" '!/^diversion/ { i = index($0, ": /"); print root "\t" substr($0, i + 2) "\t" substr($0, 1, i - 1) }' \
    >> "$work/owned" || true
  named='${binary:Package}'
  [ -z "$root" ] || named='${Package}:${Architecture}'
  dpkg-query "${admin[@]}" -W -f="$root\t\${binary:Package}\t\${Version}\t$named\n" >> "$work/versions"
done

# Each file's packages; a name that several packages own names them all.
awk -F '\t' '
  FILENAME ~ /versions$/ { version[$1 FS $2] = $3; called[$1 FS $2] = $4; next }
  FILENAME ~ /owned$/ { owners[$1 FS $2] = $3; next }
  { named[$3] }
  ($1 FS $2) in owners {
    n = split(owners[$1 FS $2], list, ", ")
    for (i = 1; i <= n; i++) { held[$3]; found[$1 FS list[i]] }
  }
  END {
    for (f in named) if (!(f in held)) { print "owners.sh: no Debian package holds " f > "/dev/stderr"; bad = 1 }
    for (p in found) {
      split(p, w, FS)
      name = w[2]
      sub(/:.*/, "", name)
      print called[p] FS version[p] FS w[1] "/usr/share/doc/" name "/copyright" FS w[1]
    }
    exit bad
  }' "$work/versions" "$work/owned" "$work/names" | sort
