#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Builds dist twice from the last commit, in two clones at different paths,
# one after the other, with a different umask, time zone and locale each,
# and fails unless every file is the same, byte for byte. The second clone's
# path holds a blank, a build of the release preset with other flags is left
# in it beforehand, and compiler flags are set in its environment: none of
# it may reach what ships. It also runs dist's tests, in its time zone.
# diffoscope, where installed, shows what differs.
# Usage: packaging/reproduce.sh [WORK]   (WORK is kept; by default a
# temporary folder, removed at the end)
set -euo pipefail
source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
work=${1:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
work=$(realpath "$work")

# clone PATH: the last commit, afresh at WORK/PATH.
clone() {
  rm -rf "${work:?}/$1"
  mkdir -p "$(dirname "$work/$1")"
  git -c advice.detachedHead=false clone --quiet --no-hardlinks "$source" "$work/$1"
}

# build NAME PATH UMASK TZ LOCALE [COMMAND...]: dist in the clone at PATH,
# then the commands.
build() {
  local name=$1 tree=$work/$2 mask=$3 zone=$4 locale=$5
  shift 5
  echo "reproduce: building $name in $tree (umask $mask, TZ=$zone, LC_ALL=$locale)"
  (
    umask "$mask"
    export TZ=$zone LC_ALL=$locale
    unset SOURCE_DATE_EPOCH
    cd "$tree"
    cmake --preset dist
    cmake --build --preset dist
    "$@"
  ) > "$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; echo "reproduce: $name failed; see $work/$name.log" >&2; exit 1; }
}

first=a/sort10
second="another/much/longer path/to/the/clone"
clone "$first"
build first "$first" 022 UTC C.UTF-8
clone "$second"
(
  cd "$work/$second"
  cmake --preset release -DCMAKE_CXX_FLAGS_RELEASE=-O0 > /dev/null
  cmake --build --preset release > /dev/null
)
CXXFLAGS=-O0 LDFLAGS=-Wl,--build-id=none \
  build second "$second" 077 Pacific/Chatham C ctest --preset dist

first=$work/$first/build/dist
second=$work/$second/build/dist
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
