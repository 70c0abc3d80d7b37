#pragma once
// A forked child that reports numbers down a pipe until the test kills it, for the tests that a
// process killed mid-save leaves whole files. The child's body never returns (it ends in _exit).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::testing {

class ReportingChild {
public:
    explicit ReportingChild(const std::function<void(int writeFd)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::close(fds[0]);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        _readFd = fds[0];
    }
    ~ReportingChild() { Kill(); }
    ReportingChild(const ReportingChild&) = delete;
    ReportingChild& operator=(const ReportingChild&) = delete;

    bool started() const { return _pid > 0 && _readFd >= 0; }
    // The next number the child wrote; false when the pipe ended early.
    bool Read(int& value) { return ::read(_readFd, &value, sizeof value) == static_cast<ssize_t>(sizeof value); }
    // SIGKILL, reaped, pipe closed; safe to call twice.
    void Kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_readFd >= 0) ::close(_readFd);
        _readFd = -1;
    }

private:
    pid_t _pid = -1;
    int _readFd = -1;
};

}  // namespace engine::testing
