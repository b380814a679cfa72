#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Builds dist twice from a commit, in two clones at different paths, one
# after the other, with a different umask, time zone and locale each, and
# fails unless every file is the same, byte for byte. The second clone's
# path holds a blank, a build of the release preset with other flags is left
# in it beforehand, and compiler flags are set in its environment: none of
# it may reach what ships. It also runs dist's tests, in its time zone.
# diffoscope, where installed, shows what differs.
#
# The commit is the last one, or that of RECORD, a release's build record
# (sort10-VERSION.buildinfo): then the packages installed here that differ
# from those it names are listed first, and the files built must have the
# sums and sizes it gives, as the release's SHA256SUMS has them too.
# Usage: packaging/reproduce.sh [-w WORK] [RECORD]   (WORK is kept; by
# default a temporary folder, removed at the end)
set -euo pipefail
source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
work=
while getopts w: option; do
  case $option in
    w) work=$OPTARG ;;
    *) echo "usage: packaging/reproduce.sh [-w WORK] [RECORD]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
record=${1:+$(realpath "$1")}
field=$source/packaging/field.sh
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
work=$(realpath "$work")

commit=HEAD
if [ -n "$record" ]; then
  commit=$(sed -n 's/^Commit: //p' "$record")
  [ -n "$commit" ] || { echo "reproduce: $record names no commit" >&2; exit 1; }
  if [[ $commit == *-dirty ]]; then
    echo "reproduce: $record is of files built from changes never committed; they cannot be rebuilt" >&2
    exit 1
  fi
  if ! differ=$(diff <(bash "$field" Installed-Build-Depends "$record") <(bash "$source/packaging/packages.sh" "$source")); then
    echo "reproduce: these packages differ from the record's (<) here (>); the files may differ too:"
    grep '^[<>]' <<< "$differ" || true
  fi
fi

# clone PATH: the commit, afresh at WORK/PATH.
clone() {
  rm -rf "${work:?}/$1"
  mkdir -p "$(dirname "$work/$1")"
  git -c advice.detachedHead=false clone --quiet --no-hardlinks "$source" "$work/$1"
  git -c advice.detachedHead=false -C "$work/$1" checkout --quiet "$commit"
}

# build NAME PATH UMASK TZ LOCALE [COMMAND...]: dist in the clone at PATH,
# then the commands.
build() {
  local name=$1 tree=$work/$2 mask=$3 zone=$4 locale=$5
  shift 5
  echo "reproduce: building $name in $tree (umask $mask, TZ=$zone, LC_ALL=$locale)"
  # A chain, as set -e does not reach into a subshell that || follows.
  (
    umask "$mask"
    export TZ=$zone LC_ALL=$locale
    unset SOURCE_DATE_EPOCH
    cd "$tree" && cmake --preset dist && cmake --build --preset dist && { [ $# = 0 ] || "$@"; }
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
if ! diff -r "$first" "$second" > /dev/null; then
  echo "reproduce: the two builds differ" >&2
  diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
  if command -v diffoscope > /dev/null; then
    diffoscope "$first" "$second" >&2 || true
  fi
  exit 1
fi
echo "reproduce: the same bytes twice:"
cat "$first/SHA256SUMS"
if [ -n "$record" ]; then
  if ! diff <(bash "$field" Checksums-Sha256 "$record") <(bash "$field" Checksums-Sha256 "$first"/*.buildinfo) >&2; then
    echo "reproduce: the files differ from the record's (<)" >&2
    exit 1
  fi
  echo "reproduce: the same files as the record's"
fi
