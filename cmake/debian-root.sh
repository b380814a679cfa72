#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The C libraries of Debian RELEASE for ARCH, for a row of platforms.tsv whose
# libraries come from another Debian release than this machine's (a newer
# one, that has what this one lacks, or on a newer machine the release the
# row is built for): fetched by an apt
# of their own (its sources list, lists and cache in ROOT.apt), from this
# machine's own Debian archive and checked against its keyring, then
# unpacked into ROOT, their control parts into ROOT.control/PACKAGE with
# the list of their files beside (files, as dpkg-deb names them), the C
# library's also into ROOT/DEBIAN, where dpkg-shlibdeps -S finds its symbols.
# This machine's apt and dpkg are never touched. ROOT/versions names them as
# the build record does. Done once (removing ROOT fetches anew); the lock
# lets builds share it. GNU is
# the triplet of this machine's binutils for ARCH.
# Usage: debian-root.sh RELEASE ARCH GNU ROOT
set -euo pipefail
export LC_ALL=C
release=$1
arch=$2
gnu=$3
root=$4
packages=(musl musl-dev libc6 libc6-dev libcrypt1 libcrypt-dev libgcc-s1)
# Architecture all, for every architecture alike.
shared=(linux-libc-dev)

fail() {
  echo "debian-root.sh: $*" >&2
  exit 1
}

mkdir -p "$(dirname "$root")"
exec 9> "$root.lock"
flock 9
[ ! -f "$root/versions" ] || exit 0
rm -rf "$root" "$root.apt" "$root.control"
mkdir -p "$root.apt/lists/partial" "$root.apt/cache/archives/partial" "$root.apt/debs"

# The archive this machine's own Debian comes from.
. /etc/os-release
uri=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' |
      awk -v want="$VERSION_CODENAME" '$2 == want { print $1; exit }')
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
(cd "$root.apt/debs" && apt-get "${apt[@]}" -q download "${packages[@]/%/:$arch}" "${shared[@]}") \
  > "$root.apt/download.log" 2>&1 ||
  { cat "$root.apt/download.log" >&2; fail "Debian $release does not carry all of ${packages[*]} ${shared[*]} for $arch"; }

mkdir -p "$root" "$root.control"
for p in "${packages[@]}" "${shared[@]}"; do
  deb=$(echo "$root.apt/debs/${p}_"*.deb)
  [ -f "$deb" ] || fail "$p was not downloaded"
  dpkg-deb -x "$deb" "$root"
  dpkg-deb -e "$deb" "$root.control/$p"
  dpkg-deb -c "$deb" | awk '{ sub(/^\.\//, "", $6); if ($6 !~ /\/$/) print $6 }' > "$root.control/$p/files"
  printf '%s:%s (= %s)\n' "$p" "$(dpkg-deb -f "$deb" Architecture)" "$(dpkg-deb -f "$deb" Version)"
done > "$root.versions.new"
cp -R "$root.control/libc6" "$root/DEBIAN"
# Debian's packages keep their libraries in /usr/lib; the loader's path says /lib.
[ -e "$root/lib" ] || ln -s usr/lib "$root/lib"
# The debug sections of a newer musl's start files carry relocations that
# this machine's older binutils may not know (2.40 crashes on musl 1.2.5's
# for riscv64); only those sections go, code and relocations stay.
for file in "$root"/usr/lib/*-linux-musl*/*crt1.o; do
  "$gnu-objcopy" --strip-debug "$file"
done
mv "$root.versions.new" "$root/versions"
