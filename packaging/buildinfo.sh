#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The build record of the release in FOLDER, sort10-VERSION.buildinfo, in
# the form of Debian's .buildinfo files: what was built, from which COMMIT,
# with CHANGES to it, and when, EPOCH (stamp.sh), the sum and size of each
# FILE, and the Debian packages that built them, as PACKAGES names them
# (packages.sh); then
# SHA256SUMS over the files and the record. Anything else in FOLDER, left
# from another version or platform, goes: it would pass for a release file.
# Usage: buildinfo.sh EPOCH COMMIT CHANGES FOLDER VERSION PACKAGES FILE...
set -euo pipefail
epoch_file=$1 commit_file=$2 changes_file=$3 folder=$4 version=$5 packages=$6
shift 6
read -r epoch < "$epoch_file"
read -r commit < "$commit_file"
read -r changes < "$changes_file" || true
export LC_ALL=C TZ=UTC

mapfile -t names < <(for file in "$@"; do basename -- "$file"; done | sort)
record=sort10-$version.buildinfo
cd "$folder"
for file in * .[!.]* ..?*; do
  [ -e "$file" ] || [ -L "$file" ] || continue
  case " ${names[*]} $record $record.new SHA256SUMS " in
    *" $file "*) ;;
    *) rm -rf -- "$file" ;;
  esac
done
{
  printf 'Format: 1.0\nSource: sort10\nVersion: %s\nCommit: %s%s\n' "$version" "$commit" "$changes"
  printf 'Build-Architecture: %s\n' "$(dpkg --print-architecture)"
  printf 'Build-Date: %s\n' "$(date -R -d "@$epoch")"
  printf 'Checksums-Sha256:\n'
  for name in "${names[@]}"; do
    printf ' %s %s %s\n' "$(sha256sum < "$name" | cut -d ' ' -f 1)" "$(stat -c %s -- "$name")" "$name"
  done
  printf 'Installed-Build-Depends:\n'
  sed 's/^/ /; $! s/$/,/' "$packages"
} > "$record.new"
mv "$record.new" "$record"
sha256sum -- "${names[@]}" "$record" > SHA256SUMS.new
mv SHA256SUMS.new SHA256SUMS
