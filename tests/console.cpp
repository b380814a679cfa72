// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// A person at a Windows console, for the tests: a Windows program of its
// own, run under Wine. Usage:
//
//   console run [--cmd | --nul-in | --nul-out] MS PROGRAM KEYS [ANSWER]
//     starts PROGRAM in a console of its own, as Explorer does (with --cmd,
//     as "cmd /c PROGRAM" in one; with --nul-in or --nul-out, its standard
//     input or output NUL), types KEYS, and when the program asks for Enter,
//     presses ANSWER (Enter unless given). Keys are hexadecimal, two digits
//     a character: \r is Enter, \b Backspace, and other control characters
//     are Ctrl with a letter (^Z Ctrl-Z, ^C Ctrl-C). Prints "exit N" or
//     "killed", "held" or "not held", then the screen; kills the program
//     after MS milliseconds.
//   console about PROGRAM
//     prints PROGRAM's version resource and its manifest.
//
// Exits 0 when it did its part, whatever the program did; otherwise 2 with a
// line "console: what: why" on standard error, so that a failure of Wine or
// of the console is never taken for the program's.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "console: %s: error %lu\n", what, GetLastError());
    std::exit(2);
}

std::wstring wide(const char* s)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
    w.resize(static_cast<std::size_t>(n - 1));
    return w;
}

std::string narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w) {
        s += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return s;
}

std::wstring keys_of(const char* hex)
{
    std::wstring keys;
    for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) {
        const char pair[3] = {p[0], p[1], '\0'};
        keys += static_cast<wchar_t>(std::strtoul(pair, nullptr, 16));
    }
    return keys;
}

// One key, pressed and let go, as the keyboard gives it.
void type(HANDLE in, wchar_t c)
{
    INPUT_RECORD r[2] = {};
    for (int i = 0; i < 2; ++i) {
        KEY_EVENT_RECORD& k = r[i].Event.KeyEvent;
        r[i].EventType = KEY_EVENT;
        k.bKeyDown = i == 0;
        k.wRepeatCount = 1;
        k.uChar.UnicodeChar = c;
        if (c == L'\r') {
            k.wVirtualKeyCode = VK_RETURN;
        } else if (c == L'\b') {
            k.wVirtualKeyCode = VK_BACK;
        } else if (c < 0x20) {
            k.wVirtualKeyCode = static_cast<WORD>('A' + c - 1);
            k.dwControlKeyState = LEFT_CTRL_PRESSED;
        } else {
            const SHORT v = VkKeyScanW(c);
            k.wVirtualKeyCode = static_cast<WORD>(v & 0xff);
            k.dwControlKeyState = (v & 0x100) != 0 ? SHIFT_PRESSED : 0;
        }
        k.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(k.wVirtualKeyCode, MAPVK_VK_TO_VSC));
    }
    DWORD n = 0;
    if (!WriteConsoleInputW(in, r, 2, &n) || n != 2) {
        fail("typing");
    }
}

// The rows up to the cursor, trailing blanks cut, a line end between rows.
std::wstring screen(HANDLE out)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) {
        return L"";
    }
    std::wstring text;
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD n = 0;
        if (!ReadConsoleOutputCharacterW(out, row.data(), static_cast<DWORD>(row.size()), {0, y}, &n)) {
            return L"";
        }
        std::wstring line = row.substr(0, n);
        line.erase(line.find_last_not_of(L' ') + 1);
        text += (y > 0 ? L"\n" : L"") + line;
    }
    return text;
}

bool ends_with(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

enum class start { explorer, cmd, nul_in, nul_out };

HANDLE open_console(const wchar_t* name, bool inherit)
{
    SECURITY_ATTRIBUTES a = {sizeof a, nullptr, inherit ? TRUE : FALSE};
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &a, OPEN_EXISTING,
                       0, nullptr);
}

int run(start how, DWORD ms, const char* program, const char* hex, const char* answer)
{
    const ULONGLONG deadline = GetTickCount64() + ms;
    const auto left = [&] {
        const ULONGLONG now = GetTickCount64();
        return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    };

    // A job, so that the program and all it starts go at the deadline.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit = {};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit)) {
        fail("a job");
    }
    std::wstring line = (how == start::cmd ? L"cmd.exe /c \"" : L"\"") + wide(program) + L"\"";
    STARTUPINFOW info = {};
    info.cb = sizeof info;
    DWORD flags = CREATE_SUSPENDED | CREATE_NEW_CONSOLE;
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;
    const bool nul = how == start::nul_in || how == start::nul_out;
    if (nul) {
        // A console made here and handed down with NUL in the place of one
        // stream; the program is left alone on it below.
        FreeConsole();
        if (!AllocConsole()) {
            fail("making a console");
        }
        in = open_console(L"CONIN$", true);
        out = open_console(L"CONOUT$", true);
        HANDLE none = open_console(L"NUL", true);
        info.dwFlags = STARTF_USESTDHANDLES;
        info.hStdInput = how == start::nul_in ? none : in;
        info.hStdOutput = how == start::nul_out ? none : out;
        info.hStdError = out;
        flags = CREATE_SUSPENDED;
    }
    PROCESS_INFORMATION p = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, nul ? TRUE : FALSE, flags, nullptr, nullptr, &info,
                        &p)) {
        fail("starting the program");
    }
    if (!AssignProcessToJobObject(job, p.hProcess)) {
        TerminateProcess(p.hProcess, 1);
        fail("the program's job");
    }

    if (!nul) {
        // Join its console, which it makes as it starts, for as long as it
        // takes to hold its input and its screen.
        ResumeThread(p.hThread);
        FreeConsole();
        while (!AttachConsole(p.dwProcessId)) {
            if (left() == 0) {
                fail("joining the program's console");
            }
            Sleep(10);
        }
        in = open_console(L"CONIN$", false);
        out = open_console(L"CONOUT$", false);
    }
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) {
        fail("opening the console");
    }
    // Wide enough that no line wraps.
    if (!SetConsoleScreenBufferSize(out, {250, 100})) {
        fail("widening the console");
    }
    // Left, so that the program is alone there; the handles keep working.
    // A program handed this console runs only from here on.
    FreeConsole();
    if (nul) {
        ResumeThread(p.hThread);
    }

    const std::wstring prompt = L"input 10 numbers:";
    const std::wstring ask = L"press Enter to close";
    std::wstring shown;
    bool typed = false;
    bool held = false;
    for (;;) {
        if (WaitForSingleObject(p.hProcess, 0) == WAIT_OBJECT_0) {
            break;
        }
        const std::wstring now = screen(out);
        if (!now.empty()) {
            shown = now;
        }
        // Nothing shows a prompt sent to NUL.
        if (!typed && (how == start::nul_out || shown.compare(0, prompt.size(), prompt) == 0)) {
            for (wchar_t c : keys_of(hex)) {
                type(in, c);
            }
            typed = true;
        }
        if (ends_with(shown, ask)) {
            // It must wait, not only ask.
            held = left() >= 500 && WaitForSingleObject(p.hProcess, 500) == WAIT_TIMEOUT;
            if (held) {
                for (wchar_t c : answer != nullptr ? keys_of(answer) : std::wstring(L"\r")) {
                    type(in, c);
                }
            }
            WaitForSingleObject(p.hProcess, left());
            break;
        }
        if (left() == 0) {
            break;
        }
        Sleep(10);
    }

    // The console outlives the program while its handles are held here, so
    // that what it wrote last is seen.
    const std::wstring last = screen(out);
    if (!last.empty()) {
        shown = last;
    }
    DWORD status = 0;
    const bool ended = WaitForSingleObject(p.hProcess, 0) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateJobObject(job, 1);
        // Nothing of it may outlive the row.
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION count = {};
        for (int i = 0; i < 500; ++i) {
            QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &count, sizeof count, nullptr);
            if (count.ActiveProcesses == 0) {
                break;
            }
            Sleep(10);
        }
        if (count.ActiveProcesses != 0) {
            fail("killing the program");
        }
        std::printf("killed\n");
    } else {
        GetExitCodeProcess(p.hProcess, &status);
        std::printf("exit %lu\n", status);
    }
    std::printf("%s\n%s", held ? "held" : "not held", narrow(shown).c_str());
    return 0;
}

// A string of the version resource, or "(none)".
std::string value(void* block, const wchar_t* name)
{
    wchar_t path[64];
    std::swprintf(path, 64, L"\\StringFileInfo\\040904B0\\%ls", name);
    void* text = nullptr;
    UINT n = 0;
    if (!VerQueryValueW(block, path, &text, &n) || n == 0) {
        return "(none)";
    }
    return narrow(static_cast<wchar_t*>(text));
}

int about(const char* program)
{
    const std::wstring name = wide(program);
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), nullptr);
    std::string block(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(name.c_str(), 0, size, block.data())) {
        fail("reading the version resource");
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT n = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &n)) {
        fail("reading the version numbers");
    }
    std::printf("FILEVERSION %lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xffff,
                fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xffff);
    std::printf("PRODUCTVERSION %lu.%lu.%lu.%lu\n", fixed->dwProductVersionMS >> 16,
                fixed->dwProductVersionMS & 0xffff, fixed->dwProductVersionLS >> 16,
                fixed->dwProductVersionLS & 0xffff);
    for (const wchar_t* key : {L"FileDescription", L"FileVersion", L"LegalCopyright", L"OriginalFilename",
                               L"ProductName", L"ProductVersion"}) {
        std::printf("%s %s\n", narrow(key).c_str(), value(block.data(), key).c_str());
    }

    HMODULE m = LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC r = m != nullptr ? FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    HGLOBAL g = r != nullptr ? LoadResource(m, r) : nullptr;
    if (g == nullptr) {
        fail("reading the manifest");
    }
    std::fwrite(LockResource(g), 1, SizeofResource(m, r), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Lines end as the tests' own do, and the manifest stays as it is.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "run" && argc >= 5) {
        const std::string option = argv[2];
        const start how = option == "--cmd"       ? start::cmd
                          : option == "--nul-in"  ? start::nul_in
                          : option == "--nul-out" ? start::nul_out
                                                  : start::explorer;
        char** at = argv + (how == start::explorer ? 2 : 3);
        const int rest = argc - static_cast<int>(at - argv);
        if (rest == 3 || rest == 4) {
            return run(how, std::strtoul(at[0], nullptr, 10), at[1], at[2], rest == 4 ? at[3] : nullptr);
        }
    }
    if (verb == "about" && argc == 3) {
        return about(argv[2]);
    }
    std::fprintf(stderr, "usage: console run [--cmd | --nul-in | --nul-out] MS PROGRAM KEYS [ANSWER]\n"
                         "       console about PROGRAM\n");
    return 2;
}
