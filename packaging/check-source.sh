#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The source archive ARCHIVE, as a distribution's packager takes it: its
# members, under sort10-VERSION/, owned by root, are the tracked files of
# the commit in COMMIT (stamp.sh) of the clone SOURCE, byte for byte, with
# git's modes; unpacked where no git clone is, it builds with CMake alone,
# no git at hand, and installs exactly the program and its man page.
# Usage: check-source.sh ARCHIVE SOURCE COMMIT VERSION
set -euo pipefail
archive=$1 source=$2 commit_file=$3 v=$4
. "$(dirname -- "$0")/same.sh"
read -r commit < "$commit_file"
export LC_ALL=C
top=sort10-$v

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
same "$archive owners" "0/0" "$(tar --numeric-owner -tvzf "$archive" | awk '{ print $2 }' | sort -u)"
same "$archive: members outside $top/" "" "$(tar -tzf "$archive" | grep -v "^$top/" || true)"

# Each file as git names it: its mode (100644, 100755, or 120000 for a
# link), its blob's hash (a link's of the path it holds) and its path.
(cd "$work/unpacked/$top" && find . -not -type d -printf '%P\n' | sort | while IFS= read -r file; do
  if [ -L "$file" ]; then
    printf '120000 %s\t%s\n' "$(printf '%s' "$(readlink -- "$file")" | git hash-object --stdin)" "$file"
  else
    mode=100644
    [ ! -x "$file" ] || mode=100755
    printf '%s %s\t%s\n' "$mode" "$(git hash-object --no-filters -- "$file")" "$file"
  fi
done) > "$work/members"
git -C "$source" ls-tree -r --full-tree "$commit" | awk -F '\t' '{ split($1, w, " "); print w[1], w[3] "\t" $2 }' |
  sort -t "$(printf '\t')" -k 2 > "$work/tree"
if ! diff "$work/tree" "$work/members" > "$work/diff"; then
  echo "$archive: not the tree of $commit (<) but (>):" >&2
  head -20 "$work/diff" >&2
  status=1
fi

# A packager's build, with a git that fails for any use.
mkdir "$work/bin"
printf '#!/bin/sh\necho "git run by the build of the source archive: git $*" >&2\nexit 1\n' > "$work/bin/git"
chmod 755 "$work/bin/git"
if ! (cd "$work/unpacked/$top" && export PATH="$work/bin:$PATH" &&
      cmake -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build &&
      DESTDIR="$work/installed" cmake --install build --prefix /usr) > "$work/build.log" 2>&1; then
  tail -30 "$work/build.log" >&2
  echo "$archive: its plain build failed" >&2
  exit 1
fi
same "$archive: what its build installs" "$(printf '%s\n' usr/bin/sort10 usr/share/man/man1/sort10.1)" \
     "$(cd "$work/installed" && find . -not -type d -printf '%P\n' | sort)"
exit $status
