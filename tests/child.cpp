#include "child.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Generous: only a hung program should ever reach it.
constexpr std::chrono::seconds patience{120};

void shut(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

child::child(const std::vector<std::string>& argv, source in, sink out)
    : deadline_(std::chrono::steady_clock::now() + patience)
{
    // A program that stops reading must not take the test down with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    int ip[2] = {-1, -1};
    int op[2] = {-1, -1};
    int ep[2] = {-1, -1};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    switch (in) {
    case source::pipe:
    case source::kept:
        EXPECT_EQ(::pipe2(ip, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&fa, ip[0], 0);
        break;
    case source::closed:
        posix_spawn_file_actions_addclose(&fa, 0);
        break;
    case source::directory:
        posix_spawn_file_actions_addopen(&fa, 0, "/", O_RDONLY, 0);
        break;
    }
    switch (out) {
    case sink::pipe:
        EXPECT_EQ(::pipe2(op, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&fa, op[1], 1);
        break;
    case sink::full:
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY, 0);
        break;
    case sink::closed:
        posix_spawn_file_actions_addclose(&fa, 1);
        break;
    }
    EXPECT_EQ(::pipe2(ep, O_CLOEXEC), 0);
    posix_spawn_file_actions_adddup2(&fa, ep[1], 2);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t dfl;
    sigemptyset(&dfl);
    sigaddset(&dfl, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &dfl);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const int rc = posix_spawn(&pid_, args[0], &fa, &attr, args.data(), environ);
    EXPECT_EQ(rc, 0) << argv[0] << ": " << std::strerror(rc);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);

    shut(ip[0]);
    shut(op[1]);
    shut(ep[1]);
    in_ = ip[1];
    out_ = op[0];
    err_ = ep[0];
    for (int fd : {in_, out_, err_}) {
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
        }
    }
}

child::~child()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    shut(in_);
    shut(out_);
    shut(err_);
}

bool child::pump(bool want_write)
{
    const auto left = deadline_ - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) {
        return false;
    }
    pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {want_write ? in_ : -1, POLLOUT, 0}};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (::poll(fds, 3, static_cast<int>(ms) + 1) < 0 && errno != EINTR) {
        return false;
    }
    int* fd[2] = {&out_, &err_};
    std::string* to[2] = {&got_.out, &got_.err};
    for (int i = 0; i < 2; ++i) {
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        char buf[65536];
        const ssize_t n = ::read(*fd[i], buf, sizeof buf);
        if (n > 0) {
            to[i]->append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EAGAIN) {
            shut(*fd[i]);
        }
    }
    return true;
}

bool child::send(std::string_view data)
{
    while (!data.empty() && in_ >= 0) {
        const ssize_t n = ::write(in_, data.data(), data.size());
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
        } else if (errno == EPIPE) {
            return false;
        } else if (errno == EAGAIN && !pump(true)) {
            ADD_FAILURE() << "the program did not read its input in time";
            return false;
        }
    }
    return in_ >= 0;
}

bool child::expect(std::string_view text)
{
    while (got_.out.find(text) == std::string::npos) {
        if (out_ < 0 || !pump(false)) {
            return false;
        }
    }
    return true;
}

void child::close_input()
{
    shut(in_);
}

outcome child::wait()
{
    while (out_ >= 0 || err_ >= 0) {
        if (!pump(false)) {
            ADD_FAILURE() << "the program did not end in time";
            return got_;
        }
    }
    int status = 0;
    rusage use{};
    // The pipes closed before the exit, so this does not block for long.
    if (::wait4(pid_, &status, 0, &use) == pid_) {
        got_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        got_.peak_kib = use.ru_maxrss;
        pid_ = -1;
    }
    return got_;
}

outcome run(const std::vector<std::string>& argv, std::string_view input, source in, sink out)
{
    child c(argv, in, out);
    c.send(input);
    if (in != source::kept) {
        c.close_input();
    }
    return c.wait();
}
