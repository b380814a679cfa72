#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Debian's checker on the packages, every tag shown, information included.
# Lintian warns when run by root, so root runs it as the user nobody, on
# copies in a folder of their own that nobody can read.
# Usage: check-lintian.sh LINTIAN DEB...
set -euo pipefail
lintian=$1
shift
if [ "$(id -u)" != 0 ]; then
  exec "$lintian" --display-info "$@"
fi
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
chmod 755 "$copies"
install -m 644 "$@" "$copies/"
cd "$copies"
HOME=$copies setpriv --reuid=nobody --regid=nogroup --clear-groups "$lintian" --display-info ./*.deb
