/*
 * Launches programs and holds their pids in _running until their exit is collected. Spawning and
 * destruction collect finished children without blocking, while Wait blocks for one child.
 */
#include "engine/platform/ChildProcesses.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace engine {

ChildProcesses::~ChildProcesses() { ReapFinished(); }

std::optional<pid_t> ChildProcesses::Spawn(const std::vector<std::string>& argv) {
    ReapFinished();
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end in a null pointer, hence the extra slot reserved.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
    _running.push_back(pid);
    return pid;
}

void ChildProcesses::ReapFinished() {
    std::erase_if(_running, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // A child still running gives 0 and stays listed; ECHILD means there is nothing left to
        // collect, so the pid is dropped too.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

std::optional<int> ChildProcesses::Wait(pid_t pid) {
    auto it = std::find(_running.begin(), _running.end(), pid);
    if (it == _running.end()) return std::nullopt;
    _running.erase(it);
    int status = 0;
    pid_t done;
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done != pid) return std::nullopt;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace engine
