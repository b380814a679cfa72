/* SPDX-FileCopyrightText: 2026 The sort10 authors */
/* SPDX-License-Identifier: MIT */

/* libstdc++'s GNU/Linux os_defines.h asks which glibc this is: none. */
#define __GLIBC_PREREQ(major, minor) 0
