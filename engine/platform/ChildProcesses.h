#pragma once
// Starts programs without a shell (argv goes to the program as it is) and reaps the ones that have
// finished, so no zombie is left behind. Never waits for a running child except when asked.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class ChildProcesses {
public:
    ChildProcesses() = default;
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // argv[0] is looked up on PATH. Nothing when argv is empty or the program cannot be started.
    std::optional<pid_t> Spawn(const std::vector<std::string>& argv);
    // Collects the children that have exited.
    void ReapFinished();
    // Blocks until that child exits; its exit status, or nothing when it is not ours.
    std::optional<int> Wait(pid_t pid);
    size_t runningCount() const { return _running.size(); }

private:
    std::vector<pid_t> _running;
};

}  // namespace engine
