#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// A program run as a real process, its standard streams in the test's hands.

// kept: a pipe left open after the input, as at a terminal nobody closes.
enum class source { pipe, kept, closed, directory };
enum class sink { pipe, full, closed };

struct outcome {
    std::string out;
    std::string err;
    int status = -1;    // the exit status, or 128 + the signal that ended it
    long peak_kib = 0;  // peak resident memory
};

class child {
public:
    explicit child(const std::vector<std::string>& argv, source in = source::pipe,
                   sink out = sink::pipe);
    child(const child&) = delete;
    child& operator=(const child&) = delete;
    ~child();

    // False once the program has stopped reading.
    bool send(std::string_view data);
    // Waits until standard output holds text, sending nothing meanwhile.
    bool expect(std::string_view text);
    void close_input();
    // Waits for the end, with standard input left as it is.
    outcome wait();

private:
    // Moves what is ready; false when the deadline passed.
    bool pump(bool want_write);

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    outcome got_;
    std::chrono::steady_clock::time_point deadline_;
};

// Runs argv to its end with input; standard input is closed after it unless kept.
outcome run(const std::vector<std::string>& argv, std::string_view input,
            source in = source::pipe, sink out = sink::pipe);
