#pragma once
// The SDK's file writes off the main thread: each write (temporary file, fsync, rename) runs on one
// worker thread of the engine's SDK state, so no frame waits on the disk. A later write of the same
// file replaces one still waiting; reads of a file with a write waiting or running see its new
// bytes. The destructor writes everything still waiting before it returns. The log lines of
// finished writes are written by the main thread (EmitFinished, Write, Wait), as log sinks are
// read there.
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace Vestrel {

class BackgroundWriter {
public:
    BackgroundWriter() = default;
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // `logged`: write the SDK's "Saved file" or "Could not save file" line when done.
    void Write(const std::filesystem::path& path, std::string bytes, engine::AtomicFile::BeforeRename beforeRename,
               bool logged);
    // The bytes the file will hold, while its write waits or runs.
    std::optional<std::string> Pending(const std::filesystem::path& path) const;
    // Drops the waiting writes below the folder and waits for one running there.
    void Discard(const std::filesystem::path& folder);
    // Until nothing waits or runs.
    void Wait();
    // Main thread: logs the writes finished since the last call.
    void EmitFinished();

private:
    struct Job {
        std::string bytes;
        engine::AtomicFile::BeforeRename beforeRename;
        bool logged = false;
    };
    void Work();

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // the worker: a job or the stop
    std::condition_variable _idle;  // waiters: a job finished
    std::map<std::filesystem::path, Job> _waiting;
    std::optional<std::filesystem::path> _runningPath;
    std::string _runningBytes;
    struct Finished {
        std::filesystem::path path;
        std::string failure;  // empty when written
    };
    std::vector<Finished> _finished;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace Vestrel
