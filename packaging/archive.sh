#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# An archive, OUT.tar.gz (or .tgz) or OUT.zip, of the folder TOP holding each FILE
# under its own name, with MODE, owned by root, every member sorted and of
# the time in EPOCH (stamp.sh): the same bytes whatever the folder, time,
# user, umask, time zone or locale.
# Usage: archive.sh EPOCH OUT TOP MODE:FILE...
set -euo pipefail
epoch_file=$1 out=$2 top=$3
shift 3
read -r epoch < "$epoch_file"
export LC_ALL=C TZ=UTC
umask 022

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
install -d -m 0755 "$stage/$top"
names=()
for member in "$@"; do
  file=${member#*:}
  name=$(basename -- "$file")
  install -m "${member%%:*}" "$file" "$stage/$top/$name"
  names+=("$top/$name")
done
find "$stage/$top" -exec touch -h -d "@$epoch" {} +
mapfile -t names < <(printf '%s\n' "${names[@]}" | sort)

case $out in
  *.tar.gz | *.tgz)
    tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --format=gnu \
        -C "$stage" -cf - "$top" | gzip -n -9 > "$out.new"
    ;;
  *.zip)
    # Zip keeps local times: UTC, set above. No extra fields, no folder
    # entry.
    rm -f "$stage/out.zip"
    (cd "$stage" && zip -X -D -9 -q out.zip "${names[@]}")
    mv "$stage/out.zip" "$out.new"
    ;;
  *)
    echo "archive.sh: $out is none of a .tar.gz, .tgz and .zip" >&2
    exit 1
    ;;
esac
mv "$out.new" "$out"
