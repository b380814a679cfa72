#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: OUT, the Debian package for the architecture ARCH of
# PROGRAM (stripped) and the man page MAN, packed by debhelper from
# packaging/debian, with the releases of CHANGELOG as its changelog, each
# signed at the start of its day but the newest, signed at the time in
# EPOCH (stamp.sh), as two releases of one day must still follow each
# other; an entry keeps its lines of "### ", "- " and "  ". Its needs are
# read from the C libraries of ROOT (cmake/debian-root.sh) where given,
# else this machine's. Every file is of that time, and the package the same
# bytes whatever the folder, time, user, umask, time zone or locale.
# Usage: deb.sh EPOCH OUT ARCH PROGRAM MAN CHANGELOG [ROOT]
set -euo pipefail
read -r epoch < "$1"
out=$2 arch=$3
export LC_ALL=C TZ=UTC

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -- "$work/sort10"
cp -R -- "$(dirname -- "$0")/debian" "$work/sort10/debian"
install -m 0755 -- "$4" "$work/sort10/sort10"
install -m 0644 -- "$5" "$work/sort10/sort10.1"
maintainer=$(sed -n 's/^Maintainer: //p' "$work/sort10/debian/control")
awk -v maintainer="$maintainer" -v epoch="$epoch" '
  function sign(  date, when) {
    if (!on) return
    date = "date -u -R -d " (n == 1 ? "@" epoch : day)
    date | getline when
    close(date)
    printf "\n -- %s  %s\n", maintainer, when
    on = 0
  }
  /^## / { sign() }
  /^## \[[0-9][^]]*\] - [0-9]+-[0-9]+-[0-9]+$/ {
    day = $NF
    printf "%ssort10 (%s) unstable; urgency=medium\n", n++ ? "\n" : "", substr($2, 2, length($2) - 2)
    on = 1
    next
  }
  on && sub(/^### /, "") { printf "\n  %s:\n", $0 }
  on && sub(/^- /, "") { printf "  * %s\n", $0 }
  on && /^  [^ ]/ { printf "  %s\n", $0 }
  END { sign() }' "$6" > "$work/sort10/debian/changelog"

# In an environment of its own, as debhelper and dpkg read many of the
# caller's; xz in one thread, as its output differs with their number.
(cd "$work/sort10" && env -i PATH="$PATH" LC_ALL=C TZ=UTC SOURCE_DATE_EPOCH="$epoch" SORT10_ROOT="${7:-}" \
   DEB_BUILD_OPTIONS=nocheck DPKG_DEB_THREADS_MAX=1 dpkg-architecture -a "$arch" -c debian/rules binary) \
  > "$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
mv -- "$work"/sort10_*.deb "$out"
