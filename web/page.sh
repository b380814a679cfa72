#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Writes the page, one self-contained HTML file, to OUT:
#   page.sh OUT WASM NOTICES LICENSE VERSION
# page.html beside this script is the template. In it, @CSP@ and @VERSION@
# are replaced where they stand, and a line holding only @STYLE@, @SCRIPT@,
# @LICENSE@ or @NOTICES@ by that text; page.js gets the module, in base64,
# for @WASM@. The same inputs give the same bytes.

set -euo pipefail
export LC_ALL=C
unset CDPATH

me=page.sh
die() {
    printf '%s: %s\n' "$me" "$*" >&2
    exit 1
}

[ "$#" -eq 5 ] || die "usage: $me OUT WASM NOTICES LICENSE VERSION"
out=$1
wasm=$2
notices=$3
license=$4
version=$5

here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
for f in "$wasm" "$notices" "$license" "$here/page.html" "$here/page.css" "$here/page.js"; do
    [ -f "$f" ] && [ -r "$f" ] || die "cannot read $f"
done
[ "$(head -c 4 -- "$wasm" | od -An -tx1 | tr -d ' ')" = 0061736d ] || die "$wasm is not a WebAssembly module"
[ -n "$version" ] || die "the version is empty"

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# Every piece ends with a line end, so that awk below copies it unchanged
# and the hashes hold for what lands in the page.
base64 -w0 -- "$wasm" > "$work/wasm"
awk '
    FNR == NR { b64 = b64 $0; next }
    {
        line = $0; done = ""
        while ((i = index(line, "@WASM@")) > 0) {
            done = done substr(line, 1, i - 1) b64
            line = substr(line, i + 6)
        }
        print done line
    }' "$work/wasm" "$here/page.js" > "$work/script"
sed -e '$a\' -- "$here/page.css" > "$work/style"
escape() {
    sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e '$a\' -- "$1"
}
escape "$notices" > "$work/notices"
escape "$license" > "$work/license"

grep -qiF -e '</script' -e '<!--' -- "$work/script" && die "page.js must not hold </script or <!--"
grep -qiF -e '</style' -- "$work/style" && die "page.css must not hold </style"

# CSP wants the base64 of the raw digest; sha256sum gives it in hex.
hash() {
    local hex
    hex=$(sha256sum < "$1")
    hex=${hex%% *}
    printf '%b' "$(printf '%s' "$hex" | sed -e 's/../\\x&/g')" | base64 -w0
}
csp="default-src 'none'; script-src 'sha256-$(hash "$work/script")' 'wasm-unsafe-eval'; style-src 'sha256-$(hash "$work/style")'; base-uri 'none'; form-action 'none'"

v=${version//&/&amp;}
v=${v//</&lt;}
v=${v//>/&gt;}
v=${v//\"/&quot;}

# Paths and texts reach awk through the environment: awk -v would read
# backslashes in them as escapes.
export page_csp=$csp page_version=$v page_work=$work
awk '
    function fill(line, mark, text,    done, i) {
        done = ""
        while ((i = index(line, mark)) > 0) {
            done = done substr(line, 1, i - 1) text
            line = substr(line, i + length(mark))
        }
        return done line
    }
    function copy(name,    file, line) {
        file = ENVIRON["page_work"] "/" name
        while ((getline line < file) > 0) {
            print line
        }
        close(file)
    }
    $0 == "@STYLE@" { printf "<style>"; copy("style"); print "</style>"; next }
    $0 == "@SCRIPT@" { printf "<script>"; copy("script"); print "</script>"; next }
    $0 == "@NOTICES@" { copy("notices"); next }
    $0 == "@LICENSE@" { copy("license"); next }
    { print fill(fill($0, "@CSP@", ENVIRON["page_csp"]), "@VERSION@", ENVIRON["page_version"]) }
' "$here/page.html" > "$work/page"

for mark in STYLE SCRIPT NOTICES LICENSE; do
    grep -qxF -e "@$mark@" -- "$here/page.html" || die "page.html has no line @$mark@"
done

# Written whole or not at all, with the same mode whatever the umask.
dir=$(dirname -- "$out")
[ -d "$dir" ] || die "no folder $dir for $out"
tmp=$(mktemp -p "$dir" .page.XXXXXX) || die "cannot write in $dir"
trap 'rm -rf -- "$work"; rm -f -- "$tmp"' EXIT
cat -- "$work/page" > "$tmp"
chmod 644 -- "$tmp"
mv -f -- "$tmp" "$out"
