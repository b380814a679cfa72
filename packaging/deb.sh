#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: OUT, the Debian package of VERSION for the architecture
# ARCH, by MAINTAINER, of PROGRAM (stripped), the man page MAN, the LICENSE
# in Debian's form, where MIT is Expat, and the changelog: NEWEST, the
# newest release's entry, signed here at the time in EPOCH (stamp.sh), and
# OLDER, signed. Every file is of that time. Its needs are computed as
# Debian computes them, from the C library of ROOT (cmake/debian-root.sh)
# where given, else this machine's; USED names the libraries looked at,
# for the build record. The same bytes whatever the folder, time, user,
# umask, time zone or locale.
# Usage: deb.sh EPOCH OUT VERSION ARCH MAINTAINER PROGRAM MAN LICENSE NEWEST OLDER USED [ROOT]
set -euo pipefail
read -r epoch < "$1"
out=$2 version=$3 arch=$4 maintainer=$5 libs=${12:-}
# dpkg-deb stamps the package's own members with it.
export SOURCE_DATE_EPOCH=$epoch LC_ALL=C TZ=UTC
umask 022

base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
root=$base/debian/sort10
install -d -m 0755 "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" "$root/usr/share/doc/sort10"
install -m 0755 -- "$6" "$root/usr/bin/sort10"
gzip -n -9 -c -- "$7" > "$root/usr/share/man/man1/sort10.1.gz"
{
  printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
  printf 'Upstream-Name: sort10\n\nFiles: *\n'
  awk 'text { print ($0 == "" ? " ." : " " $0) }
       sub(/^Copyright \(c\) /, "Copyright: ") { print; print "License: Expat"; getline; text = 1 }' "$8"
} > "$root/usr/share/doc/sort10/copyright"
{ cat -- "$9"; printf '\n -- %s  %s\n' "$maintainer" "$(date -R -d "@$epoch")"; cat -- "${10}"; } |
  gzip -n -9 > "$root/usr/share/doc/sort10/changelog.gz"

# A source control file names the package whose files these are.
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
    "$base/shlibdeps" > "${11}"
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
Description: sort ten integers read from standard input
 sort10 asks for ten integers, reads them from standard input, sorts them
 with a selection sort and writes them in ascending order under a heading.
 Input that ends early, a number that is not an integer or lies outside
 the 32-bit range, and a failed read or write are each reported on one
 line of standard error, with exit status 1.
CONTROL
find "$root" -exec touch -h -d "@$epoch" {} +
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$out.new" > /dev/null
mv -- "$out.new" "$out"
