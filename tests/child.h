// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// A program run as a real process, its standard streams in the test's hands.

// kept: a pipe left open after the input, as at a terminal nobody closes.
// file: a regular file holding the input, whose unread rest is returned.
// terminal: a pseudo-terminal for standard input, output and error alike,
// with the line discipline a new terminal has (echo, line editing).
enum class source { pipe, kept, closed, directory, file, terminal };
// The program gets SIGPIPE and SIGXFSZ at their default, as from a shell,
// except where a sink says it ignores one.
// hangup: a pipe whose reader goes away after the first line, with SIGPIPE
// ignored in the program; hangup_default: the same with SIGPIPE at its
// default. capped: a file that may not grow past the first line
// (RLIMIT_FSIZE), with SIGXFSZ ignored; capped_at_zero: a file that may not
// grow at all, from the start, as after ulimit -f 0, with SIGXFSZ at its
// default and no core dump. close_fails: a file whose close fails with EIO,
// the program run under strace, given to the child, to make it so.
// terminal_hangup: a pseudo-terminal that goes away after the first line;
// terminal_gone: one gone before the start.
enum class sink {
    pipe,
    full,
    closed,
    hangup,
    hangup_default,
    capped,
    capped_at_zero,
    close_fails,
    terminal_hangup,
    terminal_gone
};

struct outcome {
    std::string out;
    std::string err;
    int status = -1;    // the exit status, or 128 + the signal that ended it
    long peak_kib = 0;  // peak resident memory
    std::string rest;   // what the program left unread of a file
};

class child {
public:
    // With source::file, input is the file's content; strace is needed for
    // sink::close_fails.
    explicit child(const std::vector<std::string>& argv, source in = source::pipe,
                   sink out = sink::pipe, std::string_view input = {}, const std::string& strace = {});
    child(const child&) = delete;
    child& operator=(const child&) = delete;
    ~child();

    // Moves the deadline, which is two minutes from the start unless moved.
    void deadline_in(std::chrono::steady_clock::duration d);
    // False once the program has stopped reading.
    bool send(std::string_view data);
    // Waits until standard output holds text, sending nothing meanwhile;
    // false at the deadline or the output's end.
    bool expect(std::string_view text);
    // What standard output held so far.
    const std::string& shown() const { return got_.out; }
    void close_input();
    // Stops reading standard output, as a reader that goes away.
    void hang_up();
    // Lets a capped file grow no further once it holds a line end.
    bool cap();
    // Waits for the end, with standard input left as it is; kills the
    // program at the deadline.
    outcome wait();

private:
    // Moves what is ready; false when the deadline passed.
    bool pump(bool want_write);

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    int file_in_ = -1;   // source::file
    int file_out_ = -1;  // the sinks that are files
    std::string file_out_name_;
    outcome got_;
    std::chrono::steady_clock::time_point deadline_;
};

// Runs argv to its end with input; standard input is closed after it unless
// kept. A hangup sink of either kind goes away once the first line has
// arrived.
outcome run(const std::vector<std::string>& argv, std::string_view input,
            source in = source::pipe, sink out = sink::pipe, const std::string& strace = {});
