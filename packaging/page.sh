#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Part of dist: OUT, the page, one HTML file that runs the WASI program
# WASM: web/page.html, where a line @STYLE@, @SCRIPT@, @NOTICES@ or
# @LICENSE@ stands for web/page.css, web/page.js (its @WASM@ the module in
# base64), NOTICES or LICENSE, and @CSP@ and @VERSION@ elsewhere for the
# Content-Security-Policy, with the hashes of the script and style, and
# VERSION. The same inputs give the same bytes.
# Usage: page.sh OUT WASM NOTICES LICENSE VERSION
set -euo pipefail
export LC_ALL=C
out=$1 wasm=$2 version=$5
web=$(dirname -- "$0")/../web

fail() {
  echo "page.sh: $*" >&2
  exit 1
}

[ "$(head -c 4 -- "$wasm" | od -An -tx1 | tr -d ' \n')" = 0061736d ] || fail "$wasm is not a WebAssembly module"
for mark in STYLE SCRIPT NOTICES LICENSE; do
  grep -qxF -- "@$mark@" "$web/page.html" || fail "page.html has no line @$mark@"
done

# Each piece as it lands in the page, ending in a line end; the notices
# and the license as text.
piece() {
  IFS= read -r -d '' "$1" < <(sed -e "${3-}" -e '$a\' -- "$2") || true
}
piece script "$web/page.js"
script=${script//@WASM@/"$(base64 -w0 -- "$wasm")"}
piece style "$web/page.css"
piece notices "$3" 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g'
piece license "$4" 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g'
[[ ${script,,} != *'</script'* && $script != *'<!--'* ]] || fail "page.js must not hold </script or <!--"
[[ ${style,,} != *'</style'* ]] || fail "page.css must not hold </style"

# The policy's hashes are the base64 of the raw digests.
hash() {
  local hex
  hex=$(printf '%s' "$1" | sha256sum)
  printf '%b' "$(sed 's/../\\x&/g' <<< "${hex%% *}")" | base64 -w0
}
csp="default-src 'none'; script-src 'sha256-$(hash "$script")' 'wasm-unsafe-eval';"
csp+=" style-src 'sha256-$(hash "$style")'; base-uri 'none'; form-action 'none'"

# Written whole or not at all, with the same mode whatever the umask.
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    @STYLE@) printf '<style>%s</style>\n' "$style" ;;
    @SCRIPT@) printf '<script>%s</script>\n' "$script" ;;
    @NOTICES@) printf '%s' "$notices" ;;
    @LICENSE@) printf '%s' "$license" ;;
    *)
      line=${line//@CSP@/"$csp"}
      printf '%s\n' "${line//@VERSION@/"$version"}"
      ;;
  esac
done < "$web/page.html" > "$out.new"
chmod 644 -- "$out.new"
mv -- "$out.new" "$out"
