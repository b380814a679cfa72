// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// A person at a Windows console, for the tests: a Windows program of its
// own, run under Wine. Usage:
//
//   console run [--cmd | --nul-in | --nul-out] --prompt TEXT --pause TEXT
//               MS PROGRAM KEYS [ANSWER]
//     starts PROGRAM in a console of its own, as Explorer does (with --cmd,
//     under "cmd /c" in one; with --nul-in or --nul-out, its standard input
//     or output NUL), types KEYS once the console's first row is the prompt
//     TEXT (at once with --nul-out), and when its last row is the pause TEXT
//     and the program still waits half a second later, presses ANSWER (Enter
//     unless given) a key at a time: each key but the last must leave the
//     program waiting once the console has taken it, and the last must close
//     it, read by it. Keys are UTF-8 in hexadecimal, two digits a byte: \r is
//     Enter, \t Tab, \b Backspace, other control characters are Ctrl with a
//     letter (^Z Ctrl-Z, ^C Ctrl-C), U+E000 is Shift alone and U+E001 the
//     window losing the focus and taking it back. Prints "exit N" or
//     "killed", "held" or "not held", then the screen; kills the program
//     after MS milliseconds. When the prompt, or the pause where ANSWER is
//     given, never showed, or the pause went otherwise, it ends with a line
//     "waited for ..." saying what it waited for, and for a text what the
//     screen held.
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

std::wstring wide(const std::string& s)
{
    if (s.empty()) {
        return L"";
    }
    const int size = static_cast<int>(s.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), size, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), size, w.data(), n);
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
    std::string bytes;
    for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) {
        const char pair[3] = {p[0], p[1], '\0'};
        bytes += static_cast<char>(std::strtoul(pair, nullptr, 16));
    }
    return wide(bytes);
}

// Keys of no character of their own, from Unicode's private use area.
constexpr wchar_t shift = 0xe000;
constexpr wchar_t focus = 0xe001;

std::string name_of(wchar_t c)
{
    switch (c) {
    case L'\r':
        return "Enter";
    case L'\t':
        return "Tab";
    case L'\b':
        return "Backspace";
    case shift:
        return "Shift";
    case focus:
        return "the focus";
    default:
        return c < 0x20 ? std::string{'^', static_cast<char>('@' + c)} : std::string{'\'', narrow({c})[0], '\''};
    }
}

// One key, pressed and let go, as the keyboard gives it; for focus, the
// window losing the focus and taking it back.
void type(HANDLE in, wchar_t c)
{
    INPUT_RECORD r[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (c == focus) {
            r[i].EventType = FOCUS_EVENT;
            r[i].Event.FocusEvent.bSetFocus = i == 1;
            continue;
        }
        KEY_EVENT_RECORD& k = r[i].Event.KeyEvent;
        r[i].EventType = KEY_EVENT;
        k.bKeyDown = i == 0;
        k.wRepeatCount = 1;
        k.uChar.UnicodeChar = c;
        if (c == L'\r') {
            k.wVirtualKeyCode = VK_RETURN;
        } else if (c == L'\b') {
            k.wVirtualKeyCode = VK_BACK;
        } else if (c == L'\t') {
            k.wVirtualKeyCode = VK_TAB;
        } else if (c == shift) {
            k.wVirtualKeyCode = VK_SHIFT;
            k.uChar.UnicodeChar = 0;
            k.dwControlKeyState = k.bKeyDown ? SHIFT_PRESSED : 0;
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

std::wstring first_row(const std::wstring& text)
{
    return text.substr(0, text.find(L'\n'));
}

std::wstring last_row(const std::wstring& text)
{
    const std::size_t end = text.rfind(L'\n');
    return end == std::wstring::npos ? text : text.substr(end + 1);
}

// A text awaited in vain, and the screen as a C string.
std::string waited_for(const std::wstring& text, const std::wstring& shown)
{
    std::string held;
    for (char c : narrow(shown)) {
        held += c == '\n' ? "\\n" : c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
    }
    return "waited for '" + narrow(text) + "'; the screen held: \"" + held + "\"";
}

DWORD left(ULONGLONG deadline)
{
    const ULONGLONG now = GetTickCount64();
    return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
}

bool ended(HANDLE process)
{
    return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

DWORD waiting_input(HANDLE in)
{
    DWORD n = 0;
    if (!GetNumberOfConsoleInputEvents(in, &n)) {
        fail("counting the console's input");
    }
    return n;
}

// Whether the console still holds more than keys let go: a key whose press
// the program never read, or a change of focus.
bool pressed_unread(HANDLE in)
{
    INPUT_RECORD r[16];
    DWORD n = 0;
    if (waiting_input(in) == 0) {
        return false;
    }
    if (!PeekConsoleInputW(in, r, 16, &n)) {
        fail("reading the console's input");
    }
    return std::any_of(r, r + n, [](const INPUT_RECORD& e) {
        return e.EventType != KEY_EVENT || e.Event.KeyEvent.bKeyDown;
    });
}

// The keys at the pause, as the usage says; empty when they did so, else
// what the program did otherwise.
std::string answer(HANDLE process, HANDLE in, const std::wstring& keys, ULONGLONG deadline)
{
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const std::string key = name_of(keys[i]);
        type(in, keys[i]);
        // Taken is not yet waiting: a program that closes on the key may
        // read it and end a moment later, which the last key tells.
        for (;;) {
            const DWORD n = waiting_input(in);
            if (ended(process)) {
                return "waited for the pause to take " + key + " and go on waiting; it closed";
            }
            if (n == 0) {
                break;
            }
            if (left(deadline) == 0) {
                return "waited for the pause to take " + key;
            }
            Sleep(10);
        }
    }
    const wchar_t last = keys.back();
    const std::string close = "waited for " + name_of(last) + " to close the pause";
    if (ended(process)) {
        return close + "; it closed before";
    }
    type(in, last);
    if (WaitForSingleObject(process, left(deadline)) != WAIT_OBJECT_0) {
        return close;
    }
    if (pressed_unread(in)) {
        return close + "; it closed without reading it";
    }
    return "";
}

enum class start { explorer, cmd, nul_in, nul_out };

HANDLE open_console(const wchar_t* name, bool inherit)
{
    SECURITY_ATTRIBUTES a = {sizeof a, nullptr, inherit ? TRUE : FALSE};
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &a, OPEN_EXISTING,
                       0, nullptr);
}

struct session {
    start how = start::explorer;
    std::wstring prompt;
    std::wstring pause;
    DWORD ms = 0;
    const char* program = nullptr;
    const char* keys = nullptr;
    const char* answer = nullptr;  // none: the pause is not awaited
};

int run(const session& s)
{
    const ULONGLONG deadline = GetTickCount64() + s.ms;

    // A job, so that the program and all it starts go at the deadline.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit = {};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit)) {
        fail("a job");
    }
    // With /s, cmd takes off the outer quotes and keeps the rest as it is;
    // without, a path with parentheses or the like loses its quotes.
    const std::wstring quoted = L"\"" + wide(s.program) + L"\"";
    std::wstring line = s.how == start::cmd ? L"cmd.exe /s /c \"" + quoted + L"\"" : quoted;
    STARTUPINFOW info = {};
    info.cb = sizeof info;
    DWORD flags = CREATE_SUSPENDED | CREATE_NEW_CONSOLE;
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;
    const bool nul = s.how == start::nul_in || s.how == start::nul_out;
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
        info.hStdInput = s.how == start::nul_in ? none : in;
        info.hStdOutput = s.how == start::nul_out ? none : out;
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
            if (left(deadline) == 0) {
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

    // Nothing shows a prompt sent to NUL.
    const bool prompted = s.how != start::nul_out;
    std::wstring shown;
    std::string why;
    bool typed = false;
    bool held = false;
    for (;;) {
        if (ended(p.hProcess)) {
            break;
        }
        const std::wstring now = screen(out);
        if (!now.empty()) {
            shown = now;
        }
        if (!typed && (!prompted || first_row(shown) == s.prompt)) {
            for (wchar_t c : keys_of(s.keys)) {
                type(in, c);
            }
            typed = true;
        }
        if (last_row(shown) == s.pause) {
            // It must wait, not only ask.
            held = left(deadline) >= 500 && WaitForSingleObject(p.hProcess, 500) == WAIT_TIMEOUT;
            if (held) {
                const std::wstring keys = s.answer != nullptr ? keys_of(s.answer) : std::wstring(L"\r");
                why = answer(p.hProcess, in, keys, deadline);
            }
            WaitForSingleObject(p.hProcess, left(deadline));
            break;
        }
        if (left(deadline) == 0) {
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
    if (prompted && first_row(shown) != s.prompt) {
        why = waited_for(s.prompt, shown);
    } else if (why.empty() && s.answer != nullptr && last_row(shown) != s.pause) {
        why = waited_for(s.pause, shown);
    }
    DWORD status = 0;
    if (!ended(p.hProcess)) {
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
    if (!why.empty()) {
        std::printf("\n%s", why.c_str());
    }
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
    if (verb == "run") {
        session s;
        int i = 2;
        bool known = true;
        for (; known && i < argc && std::string(argv[i]).rfind("--", 0) == 0; ++i) {
            const std::string option = argv[i];
            const bool valued = i + 1 < argc;
            if (option == "--cmd") {
                s.how = start::cmd;
            } else if (option == "--nul-in") {
                s.how = start::nul_in;
            } else if (option == "--nul-out") {
                s.how = start::nul_out;
            } else if (option == "--prompt" && valued) {
                s.prompt = wide(argv[++i]);
            } else if (option == "--pause" && valued) {
                s.pause = wide(argv[++i]);
            } else {
                known = false;
            }
        }
        const int rest = argc - i;
        if (known && !s.prompt.empty() && !s.pause.empty() && (rest == 3 || rest == 4)) {
            s.ms = static_cast<DWORD>(std::strtoul(argv[i], nullptr, 10));
            s.program = argv[i + 1];
            s.keys = argv[i + 2];
            s.answer = rest == 4 ? argv[i + 3] : nullptr;
            // The last key of ANSWER closes the pause: there must be one.
            if (s.answer == nullptr || s.answer[0] != '\0') {
                return run(s);
            }
        }
    }
    if (verb == "about" && argc == 3) {
        return about(argv[2]);
    }
    std::fprintf(stderr, "usage: console run [--cmd | --nul-in | --nul-out] --prompt TEXT --pause TEXT\n"
                         "                   MS PROGRAM KEYS [ANSWER]\n"
                         "       console about PROGRAM\n");
    return 2;
}
