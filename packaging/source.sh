#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The source archive OUT.tar.gz: the tracked files of the commit in COMMIT
# (stamp.sh), from the clone SOURCE, under the folder TOP, byte for byte as
# git holds them (neither git archive nor a checkout, which apply the
# clone's settings of line ends and attributes), packed as archive.sh
# packs: sorted, owned by root, modes 0644 and 0755, every member of the
# time in EPOCH; the same bytes from any clone.
# Usage: source.sh SOURCE EPOCH COMMIT OUT TOP
set -euo pipefail
source=$1 epoch_file=$2 commit_file=$3 out=$4 top=$5
read -r epoch < "$epoch_file"
read -r commit < "$commit_file"
export LC_ALL=C TZ=UTC
umask 022

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
git -C "$source" ls-tree -r -z --full-tree "$commit" > "$stage/tree"
while IFS=$'\t' read -r -d '' meta path; do
  read -r mode type id <<< "$meta"
  file=$stage/$top/$path
  mkdir -p -- "$(dirname -- "$file")"
  case $mode in
    100644 | 100755)
      git -C "$source" cat-file blob "$id" > "$file"
      chmod "${mode#100}" -- "$file"
      ;;
    120000) ln -s -- "$(git -C "$source" cat-file blob "$id")" "$file" ;;
    *)
      echo "source.sh: $path is a $type of mode $mode, which a source archive cannot hold" >&2
      exit 1
      ;;
  esac
done < "$stage/tree"
find "$stage/$top" -exec touch -h -d "@$epoch" {} +
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --format=gnu \
    -C "$stage" -cf - "$top" | gzip -n -9 > "$out.new"
mv "$out.new" "$out"
