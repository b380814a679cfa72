#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: the build record of the release in FOLDER,
# sort10-VERSION.buildinfo, as dpkg-genbuildinfo writes one for the FILEs,
# built from Build-Depends of each PACKAGE: their sums and sizes, and the
# packages that made them, with everything they need, as installed here.
# To that go the COMMIT, with CHANGES to it, and this Debian release; as its
# date, the time in EPOCH (stamp.sh: the commit's time, as the files carry,
# not the build's); and every package of each ROOT, C libraries fetched from
# another Debian release (cmake/debian-root.sh), ":ARCH" after one of
# another architecture. Then SHA256SUMS of them all. FOLDER and both are
# readable by all, whatever the umask; anything else in it goes, as it would
# pass for a release file.
# Usage: buildinfo.sh EPOCH COMMIT CHANGES FOLDER VERSION [--package=PACKAGE | --root=ROOT]... FILE...
set -euo pipefail
umask 022
read -r epoch < "$1"
read -r commit < "$2"
read -r changes < "$3" || true
folder=$(realpath -- "$4") version=$5 record=sort10-$5.buildinfo
shift 5
export LC_ALL=C TZ=UTC
packages=() roots=()
while [[ ${1-} == --* ]]; do
  case $1 in
    --package=*) packages+=("${1#*=}") ;;
    --root=*) roots+=("${1#*=}") ;;
    *) echo "buildinfo.sh: $1 is no option" >&2; exit 2 ;;
  esac
  shift
done

mapfile -t names < <(for file in "$@"; do basename -- "$file"; done | sort)
cd -- "$folder"
chmod 0755 .
for file in * .[!.]* ..?*; do
  case " ${names[*]} $record SHA256SUMS " in
    *" $file "*) ;;
    *) [ ! -e "$file" ] && [ ! -L "$file" ] || rm -rf -- "$file" ;;
  esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(IFS=,; printf 'Source: sort10\nBuild-Depends: %s\n\nPackage: sort10\nArchitecture: any\n' "${packages[*]}") > "$work/control"
printf 'sort10 (%s) unstable; urgency=medium\n\n  * Release.\n\n -- sort10 <sort10@localhost>  %s\n' "$version" \
       "$(date -R -d "@$epoch")" > "$work/changelog"
printf '%s - -\n' "${names[@]}" > "$work/files"
# Its environment, and a path under /build/ it would name, the caller's.
(cd "$work" && env -i PATH="$PATH" SOURCE_DATE_EPOCH="$epoch" dpkg-genbuildinfo --build=any -ccontrol -lchangelog \
                      -ffiles -u"$folder" -O) > "$work/record"
{
  sed -e 's/^Architecture: .*/& source/' -e "/^Version: /a Commit: $commit$changes" \
      -e "/^Version: /a Build-Release: $(. /etc/os-release && echo "$PRETTY_NAME")" \
      -e "s/^Build-Date: .*/Build-Date: $(date -R -d "@$epoch")/" -e '/^Build-Path: /d' \
      -e '/^Installed-Build-Depends:/q' "$work/record"
  # The fetched packages among the rest, in dpkg's order: by name, then
  # version, as text, a tie kept in the order found; once each.
  {
    sed -n '/^Installed-Build-Depends:/,/^[^ ]/ { s/^ \(.*[^,]\),*$/\1/p }' "$work/record"
    for root in "${roots[@]}"; do
      dpkg-query --admindir="$root.dpkg" -W -f='${Package}:${Architecture} (= ${Version})\n' |
        sed -E "s/:(all|$(dpkg --print-architecture)) / /"
    done
  } | awk '{ name = $1; sub(/:.*/, "", name); print name "\t" $3 "\t" $0 }' | sort -s -t $'\t' -k 1,1 -k 2,2 |
    awk -F '\t' '!seen[$3]++ { print $3 }' | sed 's/^/ /; $! s/$/,/'
  sed -n '/^Environment:/,$p' "$work/record"
} > "$record.new"
mv -- "$record.new" "$record"
sha256sum -- "${names[@]}" "$record" > SHA256SUMS.new
mv SHA256SUMS.new SHA256SUMS
