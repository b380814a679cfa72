// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// Start-up cost per run of sort10, on musl, on static glibc and as the
// Debian package builds it (dynamic glibc), and of sort -n, beside two
// references: a program that only exits, with no C library, and an empty
// static glibc program (the floor). Instructions under valgrind, wall time,
// peak memory. Each program must first give its right output and exit
// status 0, or nothing is measured.
// Usage: startup EXIT FLOOR SORT10_MUSL SORT10_GLIBC SORT10_DEB

#include "texts.h"

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The same small environment for every program, as a login gives: glibc's
// start-up reads its tunables from the environment, so its cost grows with
// the environment's size.
char* const environment[] = {
    const_cast<char*>("HOME=/home/user"), const_cast<char*>("LANG=C.UTF-8"),
    const_cast<char*>("LOGNAME=user"),    const_cast<char*>("PATH=/usr/bin:/bin"),
    const_cast<char*>("SHELL=/bin/sh"),   const_cast<char*>("TERM=xterm"),
    const_cast<char*>("USER=user"),       nullptr};

struct program {
    std::string name;
    std::vector<std::string> argv;
    std::string input;  // a file
    std::string output;  // what it must write, exiting with status 0
    long instructions = 0;
    double micros = 0;
    long peak_kib = 0;
};

// argv as exec wants it.
std::vector<char*> c_args(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    return args;
}

// Runs argv once with input on stdin, stdout to outfile and stderr to
// errfile, and gives its wait status.
int once(const std::vector<std::string>& argv, const std::string& input, const char* outfile,
         const char* errfile)
{
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, outfile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, errfile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args = c_args(argv);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environment) != 0) {
        std::fprintf(stderr, "startup: cannot run %s\n", args[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string read(const std::string& path)
{
    std::string text;
    FILE* f = std::fopen(path.c_str(), "r");
    for (int c = 0; f && (c = std::fgetc(f)) != EOF;) {
        text += static_cast<char>(c);
    }
    if (f) {
        std::fclose(f);
    }
    return text;
}

// text with its line ends shown, on one line.
std::string shown(const std::string& text)
{
    std::string s = "\"";
    for (const char c : text) {
        s += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return s + "\"";
}

// A program that failed, or wrote anything else, would have its error path
// timed in place of its work.
bool works(const program& p, const std::string& tmp)
{
    const std::string out = tmp + "/out";
    const std::string err = tmp + "/err";
    const int status = once(p.argv, p.input, out.c_str(), err.c_str());
    const std::string got = read(out);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == p.output) {
        return true;
    }
    std::fprintf(stderr, "startup: %s (%s) must exit with status 0 and write %s; it ", p.name.c_str(),
                 p.argv[0].c_str(), shown(p.output).c_str());
    if (WIFEXITED(status)) {
        std::fprintf(stderr, "exited with status %d", WEXITSTATUS(status));
    } else {
        std::fprintf(stderr, "was ended by signal %d", WTERMSIG(status));
    }
    std::fprintf(stderr, ", wrote %s and, to standard error, %s\n", shown(got).c_str(),
                 shown(read(err)).c_str());
    return false;
}

// The program's own peak resident memory (VmHWM) read just before it exits.
// The rusage of a spawned child will not do: its ru_maxrss includes the
// memory of the spawning process.
long peak(const program& p)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(p.input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        std::vector<char*> args = c_args(p.argv);
        execvpe(args[0], args.data(), environment);
        _exit(127);
    }
    long kib = 0;
    int status = 0;
    waitpid(pid, &status, 0);  // stopped at the exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        int signal = WSTOPSIG(status);
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            const std::string path = "/proc/" + std::to_string(pid) + "/status";
            FILE* f = std::fopen(path.c_str(), "r");
            char line[256];
            while (f && std::fgets(line, sizeof line, f)) {
                std::sscanf(line, "VmHWM: %ld", &kib);
            }
            if (f) {
                std::fclose(f);
            }
            signal = 0;
        }
        ptrace(PTRACE_CONT, pid, nullptr, signal);
    }
    return kib;
}

// Every instruction the program runs, counted by valgrind's lackey, which
// unlike callgrind also counts the last block of a program that ends in it.
long instructions(const program& p, const std::string& tmp)
{
    std::vector<std::string> argv = {"valgrind", "--tool=lackey"};
    argv.insert(argv.end(), p.argv.begin(), p.argv.end());
    const std::string log = tmp + "/valgrind.log";
    once(argv, p.input, "/dev/null", log.c_str());
    FILE* f = std::fopen(log.c_str(), "r");
    long n = 0;
    char line[512];
    while (f && std::fgets(line, sizeof line, f)) {
        if (const char* at = std::strstr(line, "guest instrs: ")) {
            std::string digits;
            for (const char* c = at + 14; *c != '\n' && *c != '\0'; ++c) {
                if (*c != ',' && *c != ' ') {
                    digits += *c;
                }
            }
            n = std::stol(digits);
        }
    }
    if (f) {
        std::fclose(f);
    }
    return n;
}

bool have(const char* tool)
{
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string write(const std::string& path, const char* text)
{
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
    return path;
}

void clean(const std::string& tmp)
{
    for (const char* name : {"/line", "/lines", "/out", "/err", "/valgrind.log"}) {
        std::remove((tmp + name).c_str());
    }
    rmdir(tmp.c_str());
}

// value as a ratio to each reference.
void ratios(double value, double exit, double floor)
{
    std::printf(" | %.2f | %.2f", value / exit, value / floor);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: startup EXIT FLOOR SORT10_MUSL SORT10_GLIBC SORT10_DEB\n");
        return 2;
    }
    char dir[] = "/tmp/startup.XXXXXX";
    const std::string tmp = mkdtemp(dir);
    const std::string line = write(tmp + "/line", "3 1 2 9 8 7 6 5 4 0\n");
    const std::string lines = write(tmp + "/lines", "3\n1\n2\n9\n8\n7\n6\n5\n4\n0\n");
    const std::string sorted = texts::prompt + "\n" + texts::heading + "\n0 1 2 3 4 5 6 7 8 9 ";
    std::vector<program> progs = {
        {"exit only", {argv[1]}, line, ""},
        {"floor (empty, static glibc)", {argv[2]}, line, ""},
        {"sort10, musl (release)", {argv[3]}, line, sorted},
        {"sort10, static glibc", {argv[4]}, line, sorted},
        {"sort10, dynamic glibc (release-glibc)", {argv[5]}, line, sorted},
        {"`sort -n`", {"sort", "-n"}, lines, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n"},
    };
    bool right = true;
    for (const auto& p : progs) {
        right = works(p, tmp) && right;
    }
    if (!right) {
        clean(tmp);
        return 1;
    }

    for (auto& p : progs) {
        p.peak_kib = peak(p);
    }
    const bool valgrind = have("valgrind");
    if (valgrind) {
        for (auto& p : progs) {
            p.instructions = instructions(p, tmp);
        }
    }

    // Alternating blocks, so that drift in the machine's speed falls on all
    // alike; the median block stands for each.
    constexpr int rounds = 31;
    constexpr int block = 100;
    const std::string devnull = "/dev/null";
    std::vector<std::vector<double>> times(progs.size());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < progs.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            for (int k = 0; k < block; ++k) {
                once(progs[i].argv, progs[i].input, devnull.c_str(), devnull.c_str());
            }
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            times[i].push_back(took.count() / block);
        }
    }
    for (std::size_t i = 0; i < progs.size(); ++i) {
        std::nth_element(times[i].begin(), times[i].begin() + rounds / 2, times[i].end());
        progs[i].micros = times[i][rounds / 2];
    }

    const program& exit = progs[0];
    const program& floor = progs[1];
    // A Markdown table, as bench/record.sh takes it into PERFORMANCE.md.
    std::printf("| program | instructions | /exit | /floor | wall (us) | /exit | /floor | peak (KiB) | /exit | /floor |\n"
                "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
    for (const auto& p : progs) {
        std::printf("| %s", p.name.c_str());
        if (valgrind) {
            std::printf(" | %ld", p.instructions);
            ratios(static_cast<double>(p.instructions), static_cast<double>(exit.instructions),
                   static_cast<double>(floor.instructions));
        } else {
            std::printf(" | - | - | -");
        }
        std::printf(" | %.1f", p.micros);
        ratios(p.micros, exit.micros, floor.micros);
        std::printf(" | %ld", p.peak_kib);
        ratios(static_cast<double>(p.peak_kib), static_cast<double>(exit.peak_kib),
               static_cast<double>(floor.peak_kib));
        std::printf(" |\n");
    }
    std::printf("per run, each program with the same environment of %zu variables; wall time is the\n"
                "median of %d alternating blocks of %d runs\n",
                std::size(environment) - 1, rounds, block);
    clean(tmp);
}
