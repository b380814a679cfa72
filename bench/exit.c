/* SPDX-FileCopyrightText: 2026 The sort10 authors */
/* SPDX-License-Identifier: MIT */

/* The least a process can cost: no C library, only the exit system call. */
void _start(void)
{
    __asm__ volatile("syscall" : : "a"(60), "D"(0));
    __builtin_unreachable();
}
