#include "Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

// By the system call itself: the C library's wrapper is declared in a
// header some releases of glibc give C++ linkage by mistake, so a program
// built against one of them fails to link.
int OpenPidFd(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> merged;
    for (char** e = environ; *e; ++e)
        merged.emplace_back(*e);
    for (const std::string& entry : changes) {
        const std::string name = entry.substr(0, entry.find('=')) + "=";
        std::erase_if(merged, [&](const std::string& e) { return e.starts_with(name); });
        if (entry.find('=') != std::string::npos)
            merged.push_back(entry);
    }
    return merged;
}

double Ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

} // namespace

long StatusKilobytes(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string key = field + ":";
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key))
            return std::stol(line.substr(key.size()));
    return -1;
}

bool HoldsOpen(int pid, const std::string& path) {
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(path, error);
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == wanted)
            return true;
    }
    return false;
}

bool WaitsInSystemCall(int pid, long number) {
    std::ifstream state("/proc/" + std::to_string(pid) + "/syscall");
    long current = -1;
    return static_cast<bool>(state >> current) && current == number;
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                 const std::string& stderrPath)
    : Process(argv, Options{extraEnv, stderrPath}) {}

Process::Process(const std::vector<std::string>& argv, const Options& options) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStrings = MergedEnvironment(options.env);
    std::vector<char*> env;
    for (std::string& entry : envStrings)
        env.push_back(entry.data());
    env.push_back(nullptr);

    int output[2] = {-1, -1};
    if (options.captureOutput && pipe2(output, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.quiet) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!options.stderrPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.stderrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (options.captureOutput)
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    for (int fd : options.closed)
        posix_spawn_file_actions_addclose(&actions, fd);
    startMs_ = NowMs();
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0) {
        pid_ = pid;
        pidFd_ = OpenPidFd(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (options.captureOutput) {
        close(output[1]);
        if (pid_ > 0) {
            outputFd_ = output[0];
            fcntl(outputFd_, F_SETFL, O_NONBLOCK);
        } else {
            close(output[0]);
        }
    }
}

Process::~Process() {
    if (pid_ > 0 && !status_) {
        Kill();
        Wait(std::chrono::seconds(2));
    }
    if (pidFd_ >= 0)
        close(pidFd_);
    if (outputFd_ >= 0)
        close(outputFd_);
}

void Process::ReadOutput() {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(outputFd_, buffer, sizeof buffer);
        if (got > 0) {
            output_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0) {
            close(outputFd_);
            outputFd_ = -1;
        }
        return; // EAGAIN: nothing more for now
    }
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
    if (status_ || pid_ <= 0)
        return status_;
    const double deadline = NowMs() + static_cast<double>(timeout.count());
    for (;;) {
        pollfd fds[2] = {{pidFd_, POLLIN, 0}, {outputFd_, POLLIN, 0}};
        const double left = deadline - NowMs();
        poll(fds, 2, left > 0 ? static_cast<int>(left) + 1 : 0);
        if (outputFd_ >= 0 && fds[1].revents != 0)
            ReadOutput();
        int raw = 0;
        rusage usage{};
        if (wait4(pid_, &raw, WNOHANG, &usage) == pid_) {
            cost_.wallMs = NowMs() - startMs_;
            cost_.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
            cost_.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
            // What it wrote before its end; a program it left behind may
            // still hold the pipe open.
            if (outputFd_ >= 0)
                ReadOutput();
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
            return status_;
        }
        if (NowMs() >= deadline)
            return std::nullopt;
    }
}

void Process::Kill() {
    Signal(SIGKILL);
}

void Process::Signal(int signalNumber) {
    if (pid_ > 0 && !status_)
        kill(pid_, signalNumber);
}

} // namespace testsupport
