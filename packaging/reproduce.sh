#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Builds dist twice from the last commit, in two clones at different paths,
# one after the other, with a different umask, time zone and locale each,
# and fails unless every file is the same, byte for byte. diffoscope, where
# installed, shows what differs.
# Usage: packaging/reproduce.sh [WORK]   (WORK is kept; by default a
# temporary folder, removed at the end)
set -euo pipefail
source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
work=${1:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# build NAME PATH UMASK TZ LOCALE
build() {
  local tree=$work/$2
  rm -rf "$tree"
  mkdir -p "$(dirname "$tree")"
  git -c advice.detachedHead=false clone --quiet --no-hardlinks "$source" "$tree"
  echo "reproduce: building $1 in $tree (umask $3, TZ=$4, LC_ALL=$5)"
  (
    umask "$3"
    export TZ=$4 LC_ALL=$5
    unset SOURCE_DATE_EPOCH
    cd "$tree"
    cmake --preset dist > "$work/$1.log" 2>&1
    cmake --build --preset dist >> "$work/$1.log" 2>&1
  ) || { tail -40 "$work/$1.log"; exit 1; }
}

build first a/sort10 022 UTC C.UTF-8
build second another/much/longer/path/to/the/clone 077 Pacific/Chatham C

first=$work/a/sort10/build/dist
second=$work/another/much/longer/path/to/the/clone/build/dist
if diff -r "$first" "$second" > /dev/null; then
  echo "reproduce: the same bytes twice:"
  cat "$first/SHA256SUMS"
  exit 0
fi
echo "reproduce: the two builds differ" >&2
diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
if command -v diffoscope > /dev/null; then
  diffoscope "$first" "$second" >&2 || true
fi
exit 1
