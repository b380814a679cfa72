#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The Debian package OUT of VERSION for the Debian architecture ARCH,
# holding PROGRAM (stripped already) and the man page MAN, with the license
# and changelog of SOURCE in Debian's forms, by the maintainer that the file
# MAINTAINER names on its first line that is no comment, every file of the
# time in EPOCH (stamp.sh). What it depends on is computed as Debian
# computes it, from the C library of ROOT where the architecture's comes
# from another Debian release (cmake/debian-root.sh), else from the one
# installed here; the libraries it looked at are named in USED, a line
# each, for the build record. The same bytes whatever the folder, time,
# user, umask, time zone or locale.
# Usage: deb.sh EPOCH OUT VERSION ARCH PROGRAM MAN SOURCE MAINTAINER USED [ROOT]
set -euo pipefail
epoch_file=$1 out=$2 version=$3 arch=$4 program=$5 man=$6 source=$7 maintainer=$8 used=$9 libs=${10:-}
maintainer=$(grep -m 1 -v '^#' "$maintainer") || { echo "deb.sh: $8 names no maintainer" >&2; exit 1; }
read -r epoch < "$epoch_file"
# dpkg-deb stamps the package's own members with it.
export SOURCE_DATE_EPOCH=$epoch LC_ALL=C TZ=UTC
umask 022

synopsis="sort ten integers read from standard input"
description=" sort10 asks for ten integers, reads them from standard input, sorts them
 with a selection sort and writes them in ascending order under a heading.
 Input that ends early, a number that is not an integer or lies outside
 the 32-bit range, and a failed read or write are each reported on one
 line of standard error, with exit status 1."

base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
root=$base/debian/sort10

# The license in Debian's machine-readable form, where MIT is called Expat.
copyright() {
  printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
  printf 'Upstream-Name: sort10\n\nFiles: *\n'
  awk 'text { print ($0 == "" ? " ." : " " $0) }
       sub(/^Copyright \(c\) /, "Copyright: ") { print; print "License: Expat"; getline; text = 1 }' \
      "$source/LICENSE"
}

# CHANGELOG.md in Debian's changelog form, its released entries only. Each
# is signed at the start of its day, but the newest at the time in EPOCH:
# two releases of one day must still follow each other.
changelog() {
  awk -v maintainer="$maintainer" -v newest="$(date -u -R -d "@$epoch")" '
    function close_entry() {
      if (date != "") {
        stamp = newest
        if (entries > 1) {
          command = "date -u -R -d " date
          command | getline stamp
          # Closed, so that the next entry of the same date reads it anew.
          close(command)
        }
        printf "\n -- %s  %s\n", maintainer, stamp
        date = ""
      }
    }
    /^## / {
      close_entry()
      if (match($0, /^## \[[0-9][^]]*\] - [0-9-]+$/)) {
        version = $2; gsub(/[][]/, "", version); date = $4
        if (entries++) print ""
        printf "sort10 (%s) unstable; urgency=medium\n", version
      }
      next
    }
    date == "" { next }
    /^### / { sub(/^### /, ""); printf "\n  %s:\n", $0; next }
    /^- / { sub(/^- /, ""); printf "  * %s\n", $0; next }
    /^  [^ ]/ { printf "  %s\n", $0; next }
    END { close_entry() }' "$source/CHANGELOG.md"
}

install -d -m 0755 "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" "$root/usr/share/doc/sort10"
install -m 0755 "$program" "$root/usr/bin/sort10"
gzip -n -9 -c "$man" > "$root/usr/share/man/man1/sort10.1.gz"
copyright > "$root/usr/share/doc/sort10/copyright"
changelog | gzip -n -9 > "$root/usr/share/doc/sort10/changelog.gz"

# What the program needs, as Debian computes it: a source control file
# names the package whose files these are. A newer release's C library,
# not installed here, is found in its root, its symbols in the root's
# control part.
printf 'Source: sort10\n\nPackage: sort10\nArchitecture: any\n' > "$base/debian/control"
from=()
if [ -n "$libs" ]; then
  # It warns that no cross compiler is at hand, which it needs not.
  multiarch=$(dpkg-architecture -a "$arch" -q DEB_HOST_MULTIARCH 2> /dev/null)
  from=("-S$libs" "-l$libs/usr/lib/$multiarch")
fi
(cd "$base" && DEB_HOST_ARCH=$arch dpkg-shlibdeps -v -O "${from[@]}" debian/sort10/usr/bin/sort10) \
  > "$base/shlibdeps" 2> "$base/shlibdeps.log" || { cat "$base/shlibdeps.log" >&2; exit 1; }
depends=$(sed -n 's/^shlibs:Depends=//p' "$base/shlibdeps")
# It takes the first place it finds a library in.
awk '/^dpkg-shlibdeps: debug: Library .* found in / && !seen[$4]++ { sub(/.* found in /, ""); print }' \
    "$base/shlibdeps" > "$used"
# As dpkg-gencontrol counts: each file in KiB, rounded up, and one for
# each folder; no file system's block size comes into it.
size=$(cd "$root" && find usr \( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
       awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
(cd "$root" && find usr -type f | sort | xargs md5sum) > "$root/DEBIAN/md5sums"
cat > "$root/DEBIAN/control" <<CONTROL
Package: sort10
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $size
Depends: $depends
Section: utils
Priority: optional
Description: $synopsis
$description
CONTROL
find "$root" -exec touch -h -d "@$epoch" {} +
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$out.new" > /dev/null
mv "$out.new" "$out"
