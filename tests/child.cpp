// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program as a child process with its standard streams on pipes, files, pseudo-terminals or
// deliberately broken ends, and collects its output, status and peak memory. The constructor wires
// the descriptors and spawns. send, expect and wait then go through pump, which moves whatever the
// program wrote into got_, so that neither side blocks for good on a full pipe. One deadline, set
// at construction, bounds these loops and cap's. run puts the steps in order for a whole exchange,
// and the destructor kills a child that was not reaped.
extern char** environ;

namespace {

// Generous: only a hung program should ever reach it.
constexpr std::chrono::seconds patience{120};
// The pause between looks at a file's size or the child's state, which poll cannot wait for here.
constexpr std::chrono::milliseconds nap{1};

// The -1 left behind makes a second call harmless, and tells poll, send and wait that the stream
// is gone.
void shut(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// A temporary file holding text, its offset at the start; unnamed unless
// its name is asked for.
int temp(std::string_view text, std::string* keep = nullptr)
{
    std::string name = (std::filesystem::temp_directory_path() / "sort10-test.XXXXXX").string();
    // mkostemp writes the real name over the X's in place, so name is right for keep and unlink
    // only after this call.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    EXPECT_GE(fd, 0) << std::strerror(errno);
    if (keep != nullptr) {
        *keep = name;
    } else {
        ::unlink(name.c_str());
    }
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) {
            ADD_FAILURE() << "cannot write a temporary file: " << std::strerror(errno);
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

// The file from its current offset to its end.
std::string rest_of(int fd)
{
    std::string text;
    char buf[65536];
    ssize_t n = 0;
    // A read error ends the loop as the end of file does; what came before it is returned.
    while ((n = ::read(fd, buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

// A new pseudo-terminal's master; its slave in slave.
int terminal(int& slave)
{
    // O_NOCTTY here and on the slave keeps the terminal from becoming the test's controlling
    // terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master, 0) << std::strerror(errno);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    // The slave can be opened only once grantpt and unlockpt are done.
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(slave, 0) << std::strerror(errno);
    return master;
}

// The limits a spawned program inherits that a sink may lower.
struct limits {
    rlimit fsize{};
    rlimit core{};
};

limits own_limits()
{
    limits l;
    ::getrlimit(RLIMIT_FSIZE, &l.fsize);
    ::getrlimit(RLIMIT_CORE, &l.core);
    return l;
}

void set_limits(const limits& l)
{
    ::setrlimit(RLIMIT_FSIZE, &l.fsize);
    ::setrlimit(RLIMIT_CORE, &l.core);
}

}  // namespace

child::child(const std::vector<std::string>& argv, source in, sink out, std::string_view input,
             const std::string& strace)
    : deadline_(std::chrono::steady_clock::now() + patience)
{
    // Neither a program that stops reading nor a capped file may take the
    // test down; the program gets its own dispositions below.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    // -1 marks an end that was never opened, which the clean-up below skips.
    int ip[2] = {-1, -1};
    int op[2] = {-1, -1};
    int ep[2] = {-1, -1};
    int slave = -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    switch (in) {
    case source::pipe:
    case source::kept:
        // Close-on-exec keeps the test's ends out of the program; holding the write end of its own
        // input, it would never see that input end. The copies made by adddup2 stay open across
        // the exec.
        EXPECT_EQ(::pipe2(ip, O_CLOEXEC), 0);
        in_ = ip[1];
        posix_spawn_file_actions_adddup2(&fa, ip[0], 0);
        break;
    case source::closed:
        posix_spawn_file_actions_addclose(&fa, 0);
        break;
    case source::directory:
        posix_spawn_file_actions_addopen(&fa, 0, "/", O_RDONLY, 0);
        break;
    case source::file:
        // The program shares this descriptor's file offset, which is how wait later finds what it
        // left unread.
        file_in_ = temp(input);
        posix_spawn_file_actions_adddup2(&fa, file_in_, 0);
        break;
    case source::terminal:
        in_ = terminal(slave);
        // Two descriptors for one master, so closing in_ does not hang up the terminal. Standard
        // error goes to the slave too: it arrives in out, and err_ stays -1.
        out_ = ::fcntl(in_, F_DUPFD_CLOEXEC, 0);
        for (int fd = 0; fd < 3; ++fd) {
            posix_spawn_file_actions_adddup2(&fa, slave, fd);
        }
        break;
    }
    if (in != source::terminal) {
        switch (out) {
        case sink::pipe:
        case sink::hangup:
        case sink::hangup_default:
            EXPECT_EQ(::pipe2(op, O_CLOEXEC), 0);
            out_ = op[0];
            posix_spawn_file_actions_adddup2(&fa, op[1], 1);
            break;
        case sink::full:
            posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY, 0);
            break;
        case sink::closed:
            posix_spawn_file_actions_addclose(&fa, 1);
            break;
        case sink::terminal_hangup:
        case sink::terminal_gone:
            out_ = terminal(slave);
            posix_spawn_file_actions_adddup2(&fa, slave, 1);
            // With its only master closed before the spawn, the terminal is already hung up when
            // the program starts.
            if (out == sink::terminal_gone) {
                shut(out_);
            }
            break;
        case sink::capped:
        case sink::capped_at_zero:
        case sink::close_fails:
            file_out_ = temp({}, out == sink::close_fails ? &file_out_name_ : nullptr);
            posix_spawn_file_actions_adddup2(&fa, file_out_, 1);
            break;
        }
        EXPECT_EQ(::pipe2(ep, O_CLOEXEC), 0);
        err_ = ep[0];
        posix_spawn_file_actions_adddup2(&fa, ep[1], 2);
    }

    // As from a shell, unless the sink asks for the signal to be ignored.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t dfl;
    sigemptyset(&dfl);
    // A signal left out of the set stays ignored across the exec. With hangup a write then fails
    // with EPIPE; with hangup_default SIGPIPE ends the program. capped does the same for SIGXFSZ,
    // where the write fails with EFBIG.
    if (out != sink::hangup) {
        sigaddset(&dfl, SIGPIPE);
    }
    if (out != sink::capped) {
        sigaddset(&dfl, SIGXFSZ);
    }
    posix_spawnattr_setsigdefault(&attr, &dfl);
    // Without this flag the set above has no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> all;
    if (out == sink::close_fails) {
        // Only the calls on the output file: -P names it. LeakSanitizer, in
        // a sanitized build, cannot work under ptrace.
        all = {strace, "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-P", file_out_name_,
               "-e", "trace=close", "-e", "inject=close:error=EIO"};
    }
    all.insert(all.end(), argv.begin(), argv.end());
    // These pointers lead into the strings of all, which must not change until the spawn.
    std::vector<char*> args;
    for (const auto& a : all) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    // Limits belong to the whole process, so the test lowers its own and puts them back right
    // after the spawn. Only the soft limits go to 0; with the hard ones kept, raising them again
    // needs no privilege.
    const limits own = own_limits();
    if (out == sink::capped_at_zero) {
        // Lowered here for the program to inherit: set on it once it runs,
        // the limit could come after its first write. SIGXFSZ dumps core,
        // which would leave an empty file behind, of the program or of qemu.
        set_limits({{0, own.fsize.rlim_max}, {0, own.core.rlim_max}});
    }
    const int rc = posix_spawn(&pid_, args[0], &fa, &attr, args.data(), environ);
    set_limits(own);
    // posix_spawn returns the error number itself. A pid_ of -1 makes wait and the destructor skip
    // the process.
    if (rc != 0) {
        ADD_FAILURE() << "cannot run " << argv[0] << ": " << std::strerror(rc);
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);

    // The program's own ends.
    for (int* fd : {&ip[0], &op[1], &ep[1], &slave}) {
        shut(*fd);
    }
    // pump and send must not block past the deadline. The temporary files are left out, as the
    // program shares their flags.
    for (int fd : {in_, out_, err_}) {
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
        }
    }
}

child::~child()
{
    // wait sets pid_ to -1 once the child is reaped, so a reused process number is not killed
    // here.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (int* fd : {&in_, &out_, &err_, &file_in_, &file_out_}) {
        shut(*fd);
    }
    if (!file_out_name_.empty()) {
        ::unlink(file_out_name_.c_str());
    }
}

// Waits once for output, or for room in the input if want_write, and takes at most one buffer from
// each stream. True means only that the caller may look again, not that anything arrived; false
// means the deadline passed or poll failed.
bool child::pump(bool want_write)
{
    const auto left = deadline_ - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) {
        return false;
    }
    // poll skips negative descriptors and leaves their revents 0, so closed streams need no case
    // of their own.
    pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {want_write ? in_ : -1, POLLOUT, 0}};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    // The cast rounds down, so 1 is added: with 0.4 ms left, poll waits 1 ms instead of spinning
    // on 0. After EINTR revents are still 0 and nothing is read.
    if (::poll(fds, 3, static_cast<int>(ms) + 1) < 0 && errno != EINTR) {
        return false;
    }
    int* fd[2] = {&out_, &err_};
    std::string* to[2] = {&got_.out, &got_.err};
    for (int i = 0; i < 2; ++i) {
        // A pipe whose writer has gone may report POLLHUP alone. The read then gives 0 and the
        // stream is shut; left open, it would wake every poll at once.
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        char buf[65536];
        const ssize_t n = ::read(*fd[i], buf, sizeof buf);
        if (n > 0) {
            to[i]->append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EAGAIN) {
            // A terminal's master reads EIO once the program is gone.
            shut(*fd[i]);
        }
    }
    return true;
}

void child::deadline_in(std::chrono::steady_clock::duration d)
{
    // Counts from now and replaces the earlier deadline, whether sooner or later.
    deadline_ = std::chrono::steady_clock::now() + d;
}

bool child::send(std::string_view data)
{
    while (!data.empty() && in_ >= 0) {
        const ssize_t n = ::write(in_, data.data(), data.size());
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EPIPE) {
            // The program closed its input, which a test may intend, so no failure is recorded.
            // The constructor's ignoring of SIGPIPE is what makes this an error code.
            return false;
        } else if (n < 0 && errno == EAGAIN) {
            // Output is drained while waiting for room, since a program stuck writing to a full
            // pipe would never get to read.
            if (!pump(true)) {
                ADD_FAILURE() << "the program did not read its input in time";
                return false;
            }
        } else if (n == 0 || errno != EINTR) {
            ADD_FAILURE() << "cannot write to the program: " << std::strerror(errno);
            return false;
        }
    }
    // False for a source with no input descriptor, such as a file, even when data is empty.
    return in_ >= 0;
}

bool child::expect(std::string_view text)
{
    // Searches all output since the start, so text that came earlier matches at once.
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

void child::hang_up()
{
    // From here the program's writes fail, and whatever it had written but pump had not read is
    // lost.
    shut(out_);
}

bool child::cap()
{
    // The first line must be in before the cap, or it would fall under it.
    while (std::chrono::steady_clock::now() < deadline_) {
        struct stat st {};
        ::fstat(file_out_, &st);
        char c = 0;
        // pread leaves the file offset alone. The program shares it, and a moved offset would
        // misplace its next write.
        if (st.st_size > 0 && ::pread(file_out_, &c, 1, st.st_size - 1) == 1 && c == '\n') {
            // The cap is the present size: after an 18-byte first line, the write that would add
            // byte 19 fails.
            const rlimit cap{static_cast<rlim_t>(st.st_size), static_cast<rlim_t>(st.st_size)};
            return ::prlimit(pid_, RLIMIT_FSIZE, &cap, nullptr) == 0;
        }
        std::this_thread::sleep_for(nap);
    }
    return false;
}

outcome child::wait()
{
    // Output is drained first, as a program blocked on a full pipe would never end. A program that
    // reads to the end of its input needs close_input before this.
    while ((out_ >= 0 || err_ >= 0) && pump(false)) {
    }
    // The streams may close long before the end; wait no longer than the
    // deadline for it either.
    while (pid_ > 0) {
        int status = 0;
        rusage use{};
        // WNOHANG keeps the deadline in force, and wait4 also gives the child's resource use.
        const pid_t r = ::wait4(pid_, &status, WNOHANG, &use);
        if (r == pid_) {
            // Death by a signal is given as a shell does: SIGKILL, 9, becomes 137.
            got_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            got_.peak_kib = use.ru_maxrss;
            pid_ = -1;
        } else if (r < 0 && errno != EINTR) {
            ADD_FAILURE() << "cannot wait for the program: " << std::strerror(errno);
            break;
        } else if (std::chrono::steady_clock::now() >= deadline_) {
            ADD_FAILURE() << "the program did not end in time; killed";
            break;  // the destructor kills it
        } else {
            std::this_thread::sleep_for(nap);
        }
    }
    if (file_out_ >= 0) {
        ::lseek(file_out_, 0, SEEK_SET);
        got_.out = rest_of(file_out_);
    }
    if (file_in_ >= 0) {
        // No seek here, unlike for the output: the shared offset stands where the program stopped
        // reading.
        got_.rest = rest_of(file_in_);
    }
    return got_;
}

outcome run(const std::vector<std::string>& argv, std::string_view input, source in, sink out,
            const std::string& strace)
{
    child c(argv, in, out, input, strace);
    // The first line must arrive before the hang-up, so that it is a later write that fails.
    if (out == sink::hangup || out == sink::hangup_default || out == sink::terminal_hangup) {
        EXPECT_TRUE(c.expect("\n"));
        c.hang_up();
    }
    // Done before any input is sent, while a program that prompts and then reads is still waiting
    // and has not written its answer.
    if (out == sink::capped) {
        EXPECT_TRUE(c.cap()) << "no first line to cap the file at";
    }
    if (in != source::file) {
        c.send(input);
    }
    // With kept, the input stays open until the destructor, so the program has to end without
    // seeing its input end.
    if (in != source::kept) {
        c.close_input();
    }
    return c.wait();
}
