#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The lines of a multi-line FIELD of a deb822 FILE, such as a build record's
# Checksums-Sha256, without their leading blank and trailing comma.
# Usage: field.sh FIELD FILE
set -euo pipefail
sed -n "/^$1:\$/,/^[^ ]/ s/^ //p" "$2" | sed 's/,$//'
