/* SPDX-FileCopyrightText: 2026 The sort10 authors */
/* SPDX-License-Identifier: MIT */

/* An empty static program on glibc: the C library's start-up and exit. */
int main(void)
{
    return 0;
}
