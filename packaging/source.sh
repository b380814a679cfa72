#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The source archive OUT.tar.gz: the tracked files of the commit in COMMIT
# (stamp.sh), from the clone SOURCE, under the folder TOP, as git holds
# them, packed as archive.sh packs: sorted, owned by root, modes 0644 and
# 0755, every member of the time in EPOCH; the same bytes from any clone.
# Usage: source.sh SOURCE EPOCH COMMIT OUT TOP
set -euo pipefail
source=$1 epoch_file=$2 commit_file=$3 out=$4 top=$5
read -r epoch < "$epoch_file"
read -r commit < "$commit_file"
export LC_ALL=C TZ=UTC
umask 022

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# git's own tar would do, but for its format, which may change with git.
git -C "$source" -c tar.umask=022 archive --format=tar --prefix="$top/" "$commit" | tar -x -C "$stage"
find "$stage/$top" -exec touch -h -d "@$epoch" {} +
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --format=gnu \
    -C "$stage" -cf - "$top" | gzip -n -9 > "$out.new"
mv "$out.new" "$out"
