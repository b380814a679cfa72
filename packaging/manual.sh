#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The man page MAN as one HTML page, OUT, for those without man: mandoc's,
# its style inside, told that it may be shown light or dark as the system
# is, and with a wide example scrolling in its own box, not the page.
# Usage: manual.sh MANDOC MAN OUT
set -euo pipefail
mandoc=$1 man=$2 out=$3
export LC_ALL=C

"$mandoc" -T html -- "$man" > "$out.new"
# The lines this adds to, as mandoc writes them; any other is an error.
for line in '<html>' '  <meta charset="utf-8"/>' '  </style>'; do
  grep -qxF -- "$line" "$out.new" || { echo "manual.sh: mandoc wrote no line '$line'" >&2; exit 1; }
done
sed -i -e 's|^<html>$|<html lang="en">|' \
       -e 's|^  <meta charset="utf-8"/>$|&\n  <meta name="color-scheme" content="light dark"/>|' \
       -e 's|^  </style>$|    pre { overflow-x: auto; }\n&|' -- "$out.new"
chmod 644 -- "$out.new"
# Left be when it is the same, so that what holds it is not packed again.
if cmp -s -- "$out.new" "$out"; then
  rm -- "$out.new"
else
  mv -- "$out.new" "$out"
fi
