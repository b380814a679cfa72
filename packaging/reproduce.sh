#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Builds the release files again, from a clone of the commit, and fails
# unless every file is the same, byte for byte, as the release it is
# checked against; dist's tests have run on those bytes already, so none
# runs here, and nothing is fetched for them. The clone lies at a path
# that holds blanks, "c++" and parentheses, is built with umask 077, in
# the time zone Pacific/Chatham and the C locale, with compiler flags and
# the packers' options set in its environment, and with a build of the
# release preset with other flags in the folder where dist builds that
# preset's program, as CI shares it: left there before dist's first build,
# and set up there again by hand between two of its builds. None of it may
# reach what ships. diffoscope, where installed, shows what differs.
#
# Without RECORD, the release is build/dist/files of this checkout, built
# from its last commit with nothing uncommitted (cmake --workflow --preset
# dist). With RECORD, a release's build record (sort10-VERSION.buildinfo),
# the commit is the record's and the files must have the sums and sizes it
# gives, as the release's SHA256SUMS has them too; the packages installed
# here that differ from those it names are listed first.
# Usage: packaging/reproduce.sh [-w WORK] [RECORD]   (WORK is kept; by
# default a temporary folder, removed at the end)
set -euo pipefail
source=$(git -C "$(dirname -- "$0")" rev-parse --show-toplevel)
work=
while getopts w: option; do
  case $option in
    w) work=$OPTARG ;;
    *) echo "usage: packaging/reproduce.sh [-w WORK] [RECORD]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
record=${1:+$(realpath -- "$1")}
field=$source/packaging/field.sh
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
work=$(realpath -- "$work")

fail() {
  echo "reproduce: $*" >&2
  exit 1
}

if [ -n "$record" ]; then
  commit=$(sed -n 's/^Commit: //p' "$record")
  [ -n "$commit" ] || fail "$record names no commit"
  [[ $commit != *-dirty ]] || fail "$record is of files built from changes never committed; they cannot be rebuilt"
  # The packages here that differ from the record's: every one it names,
  # as installed here, and the C libraries of a newer Debian release, which
  # each build fetches anew, as the archive carries them now.
  echo "reproduce: the packages the record names (<) as they are here (>), where they differ:"
  host=$(dpkg --print-architecture)
  named=$(bash "$field" Installed-Build-Depends "$record")
  while read -r name _ version; do
    key=$name
    [[ $name == *:* ]] || key=$name:$host
    here=$(dpkg-query -W -f='${Version}' "$key" 2> /dev/null || dpkg-query -W -f='${Version}' "${name%%:*}:all" 2> /dev/null) ||
      here="not installed (fetched by the build, if a C library of another Debian release)"
    [ "$here" != "${version%)}" ] || continue
    # One of another release's C libraries, named beside this machine's.
    ! grep -qxF -- "$name (= $here)" <<< "$named" || here="fetched by the build, beside $here here"
    printf '< %s %s\n> %s %s\n' "$name" "${version%)}" "$name" "$here"
  done <<< "$named"
  against=$(bash "$field" Checksums-Sha256 "$record")
else
  files=$source/build/dist/files
  commit=$(git -C "$source" rev-parse --verify HEAD)
  [ -f "$files/SHA256SUMS" ] || fail "no release in $files: build it first, cmake --workflow --preset dist"
  built=$(sed -n 's/^Commit: //p' "$files"/*.buildinfo)
  [ "$built" = "$commit" ] || fail "$files is of commit $built, not of $commit with nothing uncommitted: build it again"
fi

tree="$work/another/much/longer path/c++ (old)/to the clone"
rm -rf "${work:?}/another"
mkdir -p "$(dirname -- "$tree")"
git -c advice.detachedHead=false clone --quiet --no-hardlinks "$source" "$tree"
git -c advice.detachedHead=false -C "$tree" checkout --quiet "$commit"
echo "reproduce: building $commit in $tree (umask 077, TZ=Pacific/Chatham, LC_ALL=C)"
# A chain, as set -e does not reach into a subshell that || follows.
(
  umask 077
  export TZ=Pacific/Chatham LC_ALL=C CXXFLAGS=-O0 LDFLAGS=-Wl,--build-id=none GZIP=--rsyncable ZIPOPT=-0 \
         TAR_OPTIONS=--mode=a+w GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=core.attributesFile \
         GIT_CONFIG_VALUE_0="$work/attributes"
  echo '* export-ignore' > "$work/attributes"
  unset SOURCE_DATE_EPOCH
  by_hand() {
    cmake --preset release -DCMAKE_CXX_FLAGS_RELEASE=-O0 && cmake --build --preset release
  }
  cd "$tree" &&
    by_hand &&
    cmake --preset dist -DSORT10_PROGRAMS_DIR="$tree/build" && cmake --build --preset dist --target release-files &&
    by_hand &&
    cmake --build --preset dist --target release-files
) > "$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "the build failed; see $work/build.log"; }

again=$tree/build/dist/files
if [ -n "$record" ]; then
  if ! diff <(echo "$against") <(bash "$field" Checksums-Sha256 "$again"/*.buildinfo) >&2; then
    fail "the files differ from the record's (<)"
  fi
  echo "reproduce: the same files as the record's:"
elif ! diff -r "$files" "$again" > /dev/null; then
  diff "$files/SHA256SUMS" "$again/SHA256SUMS" >&2 || true
  if command -v diffoscope > /dev/null; then
    diffoscope "$files" "$again" >&2 || true
  fi
  fail "the two builds differ"
else
  echo "reproduce: the same bytes twice:"
fi
cat "$again/SHA256SUMS"
