#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The time and commit that every shipped file is stamped with, a file
# each, so that what uses only the time is not made again for a change of
# the commit, nor what uses the commit for changes never committed: EPOCH,
# SOURCE_DATE_EPOCH if set, else the last commit's time; COMMIT, the last
# commit; CHANGES, "-dirty" for a tree with changes, which cannot be
# rebuilt from that commit, else nothing. Each is rewritten only when it
# changes.
# Usage: stamp.sh SOURCE EPOCH COMMIT CHANGES
set -euo pipefail
source=$1 epoch_file=$2 commit_file=$3 changes_file=$4
commit=$(git -C "$source" rev-parse --verify HEAD 2> /dev/null) || {
  echo "stamp.sh: $source is not a git clone with a commit: the files need one to be stamped with" >&2
  exit 1
}
# Without refreshing the index, which would write into the source tree.
changes=
if [ -n "$(git -C "$source" --no-optional-locks status --porcelain --untracked-files=no)" ]; then
  changes=-dirty
fi
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}

# FILE holds TEXT, rewritten only when it differs.
keep() {
  printf '%s\n' "$2" > "$1.new"
  if cmp -s "$1.new" "$1"; then
    rm "$1.new"
  else
    mv "$1.new" "$1"
  fi
}
keep "$epoch_file" "$epoch"
keep "$commit_file" "$commit"
keep "$changes_file" "$changes"
