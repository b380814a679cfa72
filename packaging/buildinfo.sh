#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: the build record of the release in FOLDER,
# sort10-VERSION.buildinfo, in the form of Debian's .buildinfo files: what
# was built, from which COMMIT, with CHANGES to it, and when, EPOCH
# (stamp.sh: the commit's time, as the files carry, not the build's), on
# which Debian release, the sum and size of each FILE, and the Debian
# packages that built them (PACKAGES, from packages.sh); then SHA256SUMS
# of them all. FOLDER and both are readable by all, whatever the umask.
# Anything else in FOLDER goes, as it would pass for a release file.
# Usage: buildinfo.sh EPOCH COMMIT CHANGES FOLDER VERSION PACKAGES FILE...
set -euo pipefail
umask 022
read -r epoch < "$1"
read -r commit < "$2"
read -r changes < "$3" || true
folder=$4 version=$5 record=sort10-$5.buildinfo packages=$6
shift 6
export LC_ALL=C TZ=UTC

mapfile -t names < <(for file in "$@"; do basename -- "$file"; done | sort)
cd -- "$folder"
chmod 0755 .
for file in * .[!.]* ..?*; do
  case " ${names[*]} $record SHA256SUMS " in
    *" $file "*) ;;
    *) [ ! -e "$file" ] && [ ! -L "$file" ] || rm -rf -- "$file" ;;
  esac
done
{
  printf 'Format: 1.0\nSource: sort10\nVersion: %s\nCommit: %s%s\n' "$version" "$commit" "$changes"
  printf 'Build-Release: %s\n' "$(. /etc/os-release && echo "$PRETTY_NAME")"
  printf 'Build-Architecture: %s\nBuild-Date: %s\nChecksums-Sha256:\n' "$(dpkg --print-architecture)" \
         "$(date -R -d "@$epoch")"
  for name in "${names[@]}"; do
    printf ' %s %s %s\n' "$(sha256sum < "$name" | cut -d ' ' -f 1)" "$(stat -c %s -- "$name")" "$name"
  done
  printf 'Installed-Build-Depends:\n'
  sed 's/^/ /; $! s/$/,/' -- "$packages"
} > "$record.new"
mv -- "$record.new" "$record"
sha256sum -- "${names[@]}" "$record" > SHA256SUMS.new
mv SHA256SUMS.new SHA256SUMS
