#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: what every shipped file is stamped with, a file each,
# rewritten only when it changes, so that a new commit remakes what holds
# it and changes never committed only the build record: EPOCH,
# SOURCE_DATE_EPOCH or else the last commit's time; COMMIT, the last commit
# of the clone SOURCE; CHANGES, "-dirty" for a tree that commit cannot
# rebuild.
# Usage: stamp.sh SOURCE EPOCH COMMIT CHANGES
set -euo pipefail
commit=$(git -C "$1" rev-parse --verify HEAD 2> /dev/null) || {
  echo "stamp.sh: $1 is not a git clone with a commit: the files need one to be stamped with" >&2
  exit 1
}
# Without refreshing the index, which would write into the source tree.
status=$(git -C "$1" --no-optional-locks status --porcelain --untracked-files=no)
keep() {
  printf '%s\n' "$2" > "$1.new"
  if cmp -s -- "$1.new" "$1"; then
    rm -- "$1.new"
  else
    mv -- "$1.new" "$1"
  fi
}
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$1" log -1 --format=%ct)}
[[ $epoch =~ ^[0-9]+$ ]] || {
  echo "stamp.sh: \"$epoch\" is no time in seconds since 1970: set SOURCE_DATE_EPOCH to one" >&2
  exit 1
}
keep "$2" "$epoch"
keep "$3" "$commit"
keep "$4" "${status:+-dirty}"
