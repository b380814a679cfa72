#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: an archive, OUT, its members sorted and owned by root, the
# same bytes whatever the folder, time, user, umask, time zone or locale:
#   archive.sh EPOCH OUT TOP MODE:FILE...     a .tar.gz, .tgz or .zip of
#     the folder TOP, each FILE in it under its own name with MODE, every
#     member of the time in EPOCH (stamp.sh)
#   archive.sh --commit SOURCE COMMIT OUT TOP  a .tar.gz of the tracked
#     files of the commit in COMMIT (stamp.sh) of the clone SOURCE under
#     TOP, as git holds them, whatever the clone's core.autocrlf and eol
set -euo pipefail
export LC_ALL=C TZ=UTC
umask 022
# Each packer in an environment of its own, as gzip, zip and git take
# options from the caller's.
clean=(env -i PATH="$PATH" LC_ALL=C TZ=UTC GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null)
if [ "$1" = --commit ]; then
  read -r commit < "$3"
  "${clean[@]}" git -C "$2" -c core.autocrlf=false -c core.eol=lf -c tar.umask=022 archive --prefix="$5/" "$commit" |
    "${clean[@]}" gzip -n -9 > "$4.new"
  mv -- "$4.new" "$4"
  exit
fi
read -r epoch < "$1"
out=$(realpath -m -- "$2") top=$3
shift 3

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
install -d -m 0755 "$stage/$top"
for member in "$@"; do
  install -m "${member%%:*}" -- "${member#*:}" "$stage/$top/"
done
find "$stage/$top" -exec touch -h -d "@$epoch" {} +
case $out in
  *.tar.gz | *.tgz)
    "${clean[@]}" tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --format=gnu -C "$stage" \
      -cf - "$top" | "${clean[@]}" gzip -n -9 > "$out.new"
    ;;
  *.zip)
    # Zip keeps local times, UTC here; no extra fields, no folder's entry.
    (cd "$stage" && find "$top" -type f | sort | "${clean[@]}" zip -X -D -9 -q -@ "$out.new")
    ;;
  *)
    echo "archive.sh: $out is none of a .tar.gz, .tgz and .zip" >&2
    exit 1
    ;;
esac
mv -- "$out.new" "$out"
