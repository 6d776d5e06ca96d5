/*
 * Starts a program with fork and exec and collects its exit status, time and peak memory from
 * wait4. StartChild returns at once; each started child then needs one FinishChild, which reaps it
 * and resets its pid and descriptor. AwaitExit may come in between to put a limit on the wait, and
 * RunChild joins start and finish for callers that want the output.
 */
#include "ChildProcess.h"

#include "DelayProbe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

double Ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

} // namespace

Child StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 bool captureOutput) {
    Child child;
    int out[2] = {-1, -1};
    if (captureOutput && pipe(out) != 0)
        return child;
    child.startMs = NowMs();
    child.pid = fork();
    if (child.pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(captureOutput ? out[1] : null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (captureOutput)
            close(out[0]);
        for (const std::string& entry : env)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached when execvp failed. _exit skips the parent's exit handlers and buffered output,
        // which the fork copied.
        _exit(127);
    }
    if (captureOutput) {
        // While the parent held this write end open, ReadAll would not see the end of the output.
        close(out[1]);
        if (child.pid > 0)
            child.outputFd = out[0];
        else
            close(out[0]);
    }
    return child;
}

bool AwaitExit(const Child& child, double timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    for (;;) {
        siginfo_t info{};
        // WNOWAIT leaves the ended child unreaped, so FinishChild can still fetch its status and
        // usage.
        if (waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            return false;
        if (info.si_pid == child.pid)
            return true;
        if (NowMs() >= deadline) {
            kill(child.pid, SIGKILL);
            return false;
        }
        usleep(10000);
    }
}

ChildCost FinishChild(Child& child) {
    ChildCost cost;
    if (child.pid <= 0)
        return cost;
    // The pipe is emptied before the wait, because a child blocked on a full pipe would not exit.
    if (child.outputFd >= 0) {
        cost.output = ReadAll(child.outputFd);
        close(child.outputFd);
        child.outputFd = -1;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child.pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    child.pid = -1;
    cost.wallMs = NowMs() - child.startMs;
    cost.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    // Linux counts ru_maxrss in kilobytes: 51200 becomes 50 MB.
    cost.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    cost.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

ChildCost RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Child child = StartChild(argv, env, true);
    return FinishChild(child);
}

} // namespace bench
