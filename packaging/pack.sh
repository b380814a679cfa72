#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Packs the shipped programs, already built under PROGRAMS (musl-NAME and
# glibc-NAME for each architecture NAME of cmake/arches.tsv, and windows),
# into OUT: an archive per platform, each with the notices of the code of
# others its program holds, a Debian package per architecture that has one,
# a build record and SHA256SUMS over them all. The same commit gives the
# same bytes whatever the folder, time, user, umask, time zone or locale of
# the build.
# Usage: pack.sh VERSION SOURCE PROGRAMS MAN OUT STAGE
set -euo pipefail
version=$1 source=$2 programs=$3 man=$4 out=$5 stage=$6
here=$(dirname "$0")

maintainer="sort10 maintainers <maintainers@users.noreply.c-seed-0b61e645.example>"
synopsis="sort ten integers read from standard input"
description=" sort10 asks for ten integers, reads them from standard input, sorts them
 with a selection sort and writes them in ascending order under a heading.
 Input that ends early, a number that is not an integer or lies outside
 the 32-bit range, and a failed read or write are each reported on one
 line of standard error, with exit status 1."

# Every time stamp is the last commit's, unless the caller set one.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct) && [ -n "$SOURCE_DATE_EPOCH" ] || {
    echo "pack.sh: no time for the files: $source is not a git clone whose last commit can be read," \
         "and SOURCE_DATE_EPOCH is not set" >&2
    exit 1
  }
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022

rm -rf "$out" "$stage"
mkdir -p "$out" "$stage"

# Every file's time is the last commit's.
settle() {
  find "$@" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# A program without its symbols, nor the sections Debian's strip removes.
put_program() {
  local strip=$1 from=$2 to=$3
  install -m 0755 "$from" "$to"
  "$strip" --remove-section=.comment --remove-section=.note "$to"
}

# name, owned by root, with every member sorted and of the same time.
tarball() {
  tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" --format=gnu \
      -C "$stage" -cf - "$1" | gzip -n -9 > "$out/$1.tar.gz"
}

# What the code of others in a program asks to go with it, as NOTICES in
# folder: for each Debian package the link map shows it took code from, that
# package's copyright file, whole, as a map names library members, not the
# source files a copyright file speaks of.
notices() {
  local map=$1 folder=$2 packages package
  packages=$(bash "$here/sources.sh" "$map")
  {
    cat <<'EOF'
The program in this folder holds, beside sort10's own code (see LICENSE),
code of others, linked into it. Their notices follow: for each Debian
package whose files went into the program, that package's copyright file,
whole. GCC's support code (libgcc, its start files, and libssp on Windows)
comes under the GCC Runtime Library Exception, which asks for no notice;
its copyright file follows all the same.
EOF
    while IFS=$'\t' read -r package copyright; do
      printf '\n==> %s: /usr/share/doc/%s/copyright <==\n\n' "$package" "${package%%:*}"
      cat "$copyright"
    done <<< "$packages"
  } > "$folder/NOTICES"
}

linux_archive() {
  local arch=$1 strip=$2 program=$3
  local name=sort10-$version-$arch-linux-musl
  install -d -m 0755 "$stage/$name"
  put_program "$strip" "$program" "$stage/$name/sort10"
  install -m 0644 "$man" "$stage/$name/sort10.1"
  install -m 0644 "$source/README.md" "$source/LICENSE" "$stage/$name/"
  notices "$program.map" "$stage/$name"
  tarball "$name"
}

windows_archive() {
  local name=sort10-$version-x86_64-windows
  install -d -m 0755 "$stage/$name"
  install -m 0755 "$1" "$stage/$name/sort10.exe"
  # Strip writes a PE header anew, with this time in it: none.
  SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-strip "$stage/$name/sort10.exe"
  install -m 0644 "$source/README.md" "$source/LICENSE" "$stage/$name/"
  notices "$1.map" "$stage/$name"
  settle "$stage/$name"
  # Zip keeps local times: UTC, set above. No extra fields, no folder entry.
  (cd "$stage" && zip -X -D -9 -q "$out/$name.zip" "$name/LICENSE" "$name/NOTICES" "$name/README.md" \
                                                   "$name/sort10.exe")
}

# The license in Debian's machine-readable form, where MIT is called Expat.
copyright() {
  printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
  printf 'Upstream-Name: sort10\n\nFiles: *\n'
  awk 'text { print ($0 == "" ? " ." : " " $0) }
       sub(/^Copyright \(c\) /, "Copyright: ") { print; print "License: Expat"; getline; text = 1 }' \
      "$source/LICENSE"
}

# CHANGELOG.md in Debian's changelog form, its released entries only. Each
# is signed at the start of its day, but the newest at the last commit's
# time: two releases of one day must still follow each other.
changelog() {
  awk -v maintainer="$maintainer" -v newest="$(date -u -R -d "@$SOURCE_DATE_EPOCH")" '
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

deb() {
  local arch=$1 strip=$2 program=$3 libs=$4
  local base=$stage/deb-$arch
  local root=$base/debian/sort10
  install -d -m 0755 "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" "$root/usr/share/doc/sort10"
  put_program "$strip" "$program" "$root/usr/bin/sort10"
  gzip -n -9 -c "$man" > "$root/usr/share/man/man1/sort10.1.gz"
  copyright > "$root/usr/share/doc/sort10/copyright"
  changelog | gzip -n -9 > "$root/usr/share/doc/sort10/changelog.gz"

  # What the program needs, as Debian computes it: a source control file
  # names the package whose files these are.
  printf 'Source: sort10\n\nPackage: sort10\nArchitecture: any\n' > "$base/debian/control"
  local depends
  # A newer release's C library, not installed here, is found in its root,
  # its symbols in the root's control part.
  local from=()
  if [ -n "$libs" ]; then
    from=("-S$libs" "-l$libs/usr/lib/$(dpkg-architecture -a "$arch" -q DEB_HOST_MULTIARCH 2> /dev/null)")
  fi
  depends=$(cd "$base" && DEB_HOST_ARCH=$arch dpkg-shlibdeps -O "${from[@]}" debian/sort10/usr/bin/sort10 |
            sed -n 's/^shlibs:Depends=//p')
  # As dpkg-gencontrol counts: each file in KiB, rounded up, and one for
  # each folder; no file system's block size comes into it.
  local size
  size=$(cd "$root" && find usr \( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
         awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
  (cd "$root" && find usr -type f | sort | xargs md5sum) > "$root/DEBIAN/md5sums"
  cat > "$root/DEBIAN/control" <<EOF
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
EOF
  settle "$root"
  dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$out/sort10_${version}_$arch.deb" > /dev/null
}

rows=$(bash "$source/cmake/arches.sh")
while IFS=$'\t' read -r -u 3 name debian package gnu _ _ _ _ release; do
  linux_archive "$name" "$gnu-strip" "$programs/musl-$name/sort10"
  if [ "$package" = yes ]; then
    deb "$debian" "$gnu-strip" "$programs/glibc-$name/sort10" "$(bash "$source/cmake/arches.sh" --root "$release" "$debian")"
  fi
done 3<<< "$rows"
windows_archive "$programs/windows/sort10.exe"

# The build record, in the form of Debian's .buildinfo files: what was
# built, from which commit and when, the sum and size of every other file,
# and the version of each Debian package that built, linked or packed them.
record=sort10-$version.buildinfo
{
  printf 'Format: 1.0\nSource: sort10\nVersion: %s\n' "$version"
  if commit=$(git -C "$source" rev-parse --verify HEAD 2> /dev/null); then
    # Files built from changes not yet committed cannot be rebuilt from it.
    if [ -n "$(git -C "$source" status --porcelain --untracked-files=no)" ]; then
      commit=$commit-dirty
    fi
    printf 'Commit: %s\n' "$commit"
  fi
  printf 'Build-Architecture: %s\n' "$(dpkg --print-architecture)"
  printf 'Build-Date: %s\n' "$(date -R -d "@$SOURCE_DATE_EPOCH")"
  printf 'Checksums-Sha256:\n'
  (cd "$out" && for file in *.tar.gz *.zip *.deb; do
     printf ' %s %s %s\n' "$(sha256sum < "$file" | cut -d ' ' -f 1)" "$(stat -c %s "$file")" "$file"
   done)
  printf 'Installed-Build-Depends:\n'
  bash "$here/packages.sh" "$source" | sed 's/^/ /; $! s/$/,/'
} > "$out/$record"

(cd "$out" && sha256sum -- *.tar.gz *.zip *.deb "$record" > SHA256SUMS)
