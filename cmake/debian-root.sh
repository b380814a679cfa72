#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of the Linux toolchain: ROOT, the C libraries of Debian RELEASE for
# ARCH, for a row built against another release than this machine's. An
# apt of their own (ROOT.apt) fetches them from this machine's Debian
# archive, checked against its keyring; they are unpacked into ROOT, known
# as installed to a dpkg database of their own, ROOT.dpkg, and the shared
# libraries' symbols go into ROOT/DEBIAN, where dpkg-shlibdeps -S finds them.
# This machine's apt and dpkg are never touched. Done once, and again when
# this script or its arguments change, under a lock that builds share. GNU
# is the triplet of this machine's binutils for ARCH.
# Usage: debian-root.sh RELEASE ARCH GNU ROOT
set -euo pipefail
export LC_ALL=C
release=$1 arch=$2 gnu=$3 root=$4
packages=(musl:"$arch" musl-dev:"$arch" libc6:"$arch" libc6-dev:"$arch" libcrypt1:"$arch" libcrypt-dev:"$arch"
          libgcc-s1:"$arch" linux-libc-dev)

fail() {
  echo "debian-root.sh: $*" >&2
  exit 1
}

mkdir -p "$(dirname -- "$root")"
exec 9> "$root.lock"
flock 9
made="$(sha256sum < "$0" | cut -d ' ' -f 1) $*"
[ ! -f "$root.dpkg/status" ] || [ "$(cat -- "$root.dpkg/made" 2> /dev/null)" != "$made" ] || exit 0
rm -rf -- "$root" "$root.apt" "$root.dpkg"
mkdir -p "$root" "$root.dpkg/info" "$root.apt/lists/partial" "$root.apt/cache/archives/partial" "$root.apt/debs" \
         "$root.apt/control"

# The archive this machine's own Debian comes from. awk reads to the end:
# a reader that quits early can kill apt-get, failing the pipe.
. /etc/os-release
uri=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' |
      awk -v want="$VERSION_CODENAME" '$2 == want && uri == "" { uri = $1 } END { print uri }')
[ -n "$uri" ] || fail "no Debian archive for $VERSION_CODENAME in this machine's apt sources"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || fail "$keyring is missing (package debian-archive-keyring)"
printf 'deb [arch=%s signed-by=%s] %s %s main\n' "$arch" "$keyring" "$uri" "$release" > "$root.apt/sources.list"
apt=(-o "Dir::Etc::SourceList=$root.apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o "Dir::State::Lists=$root.apt/lists" -o "Dir::Cache=$root.apt/cache" -o Dir::State::status=/dev/null
     -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts=/dev/null
     -o "APT::Architectures::=$arch" -o Debug::NoLocking=1)

apt-get "${apt[@]}" -q --error-on=any update > "$root.apt/update.log" 2>&1 ||
  { cat "$root.apt/update.log" >&2; fail "Debian $release's archive at $uri cannot be reached"; }
(cd "$root.apt/debs" && apt-get "${apt[@]}" -q download "${packages[@]}") > "$root.apt/download.log" 2>&1 ||
  { cat "$root.apt/download.log" >&2; fail "Debian $release does not carry all of ${packages[*]}"; }

for deb in "$root.apt/debs"/*.deb; do
  name=$(dpkg-deb -f "$deb" Package)
  dpkg-deb -x "$deb" "$root"
  { dpkg-deb -f "$deb"; printf 'Status: install ok installed\n\n'; } >> "$root.dpkg/status.new"
  dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); sub(/\/$/, "", $6); if ($6 != "") print $6 }' \
    > "$root.dpkg/info/$name.list"
  dpkg-deb -e "$deb" "$root.apt/control/$name"
done
mkdir "$root/DEBIAN"
cat "$root.apt"/control/*/symbols > "$root/DEBIAN/symbols"
cat "$root.apt"/control/*/shlibs > "$root/DEBIAN/shlibs"
# Debian's packages keep their libraries in /usr/lib; the loader's path says /lib.
[ -e "$root/lib" ] || ln -s usr/lib "$root/lib"
# The root's loader, under qemu -L, would read this machine's cache of
# libraries, and take a library of this machine's own release from it.
mkdir -p "$root/etc"
: > "$root/etc/ld.so.cache"
# A link to an absolute path means that path in the root, not this machine's.
find "$root" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  ln -sfn -- "$(realpath -m -s --relative-to="$(dirname -- "$link")" -- "$root$(readlink -- "$link")")" "$link"
done
# The debug sections of a newer musl's start files carry relocations that
# this machine's older binutils may not know (2.40 crashes on musl 1.2.5's
# for riscv64); only those sections go, code and relocations stay.
for file in "$root"/usr/lib/*-linux-musl*/*crt1.o; do
  "$gnu-objcopy" --strip-debug "$file"
done
printf '%s\n' "$made" > "$root.dpkg/made"
mv "$root.dpkg/status.new" "$root.dpkg/status"
