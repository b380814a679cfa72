// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "hold.h"

#ifdef _WIN32

#include <iterator>

#include <windows.h>

bool alone_at_console()
{
    DWORD ids[2];
    DWORD mode = 0;
    // GetFileType would take NUL for a console: it is a character device too.
    return GetConsoleProcessList(ids, 2) == 1 && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

namespace {

int held_status = 0;

// Standard output is closed and nothing is left to do but go.
BOOL WINAPI leave(DWORD)
{
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(held_status));
    return TRUE;
}

}  // namespace

void hold(int status)
{
    held_status = status;
    SetConsoleCtrlHandler(leave, TRUE);
    // The console itself, never the standard streams: what the C library
    // buffered of standard input must not answer the question.
    const DWORD both = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, both, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, both, nullptr, OPEN_EXISTING, 0, nullptr);
    static const wchar_t ask[] = L"\r\npress Enter to close";
    DWORD n = 0;
    if (out != INVALID_HANDLE_VALUE && in != INVALID_HANDLE_VALUE &&
        WriteConsoleW(out, ask, static_cast<DWORD>(std::size(ask) - 1), &n, nullptr) &&
        FlushConsoleInputBuffer(in)) {
        // Key events, not lines: a line's rest still waiting in the console
        // is no answer either.
        INPUT_RECORD r;
        while (ReadConsoleInputW(in, &r, 1, &n) && n == 1) {
            const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
            if (r.EventType == KEY_EVENT && k.bKeyDown &&
                (k.wVirtualKeyCode == VK_RETURN || k.uChar.UnicodeChar == 0x1a)) {
                break;
            }
        }
    }
    if (in != INVALID_HANDLE_VALUE) {
        CloseHandle(in);
    }
    if (out != INVALID_HANDLE_VALUE) {
        CloseHandle(out);
    }
}

#else

bool alone_at_console()
{
    return false;
}

void hold(int /*status*/) {}

#endif
