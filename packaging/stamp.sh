#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The time and commit that every shipped file is stamped with, on one line
# of OUT, "EPOCH COMMIT": SOURCE_DATE_EPOCH if set, else the last commit's
# time; the commit, with "-dirty" after it for a tree with changes, which
# cannot be rebuilt from it. OUT is rewritten only when it changes.
# Usage: stamp.sh SOURCE OUT
set -euo pipefail
source=$1 out=$2
commit=$(git -C "$source" rev-parse --verify HEAD 2> /dev/null) || {
  echo "stamp.sh: $source is not a git clone with a commit: the files need one to be stamped with" >&2
  exit 1
}
# Without refreshing the index, which would write into the source tree.
if [ -n "$(git -C "$source" --no-optional-locks status --porcelain --untracked-files=no)" ]; then
  commit=$commit-dirty
fi
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
printf '%s %s\n' "$epoch" "$commit" > "$out.new"
if cmp -s "$out.new" "$out"; then
  rm "$out.new"
else
  mv "$out.new" "$out"
fi
