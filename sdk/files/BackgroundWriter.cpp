/*
 * Saves files on one worker thread, started by the first Write. Jobs wait by path, and the worker
 * takes one at a time, marks it as running and writes it without the lock, so callers don't wait
 * for the disk. The mutex guards the waiting jobs, the running path and bytes, and the stop flag.
 */
#include "sdk/files/BackgroundWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Vestrel {

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the worker can't miss it between its check and its sleep. The
        // join then lasts until the waiting jobs are written.
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void BackgroundWriter::Write(const std::filesystem::path& path, std::string bytes,
                             engine::AtomicFile::BeforeRename beforeRename, bool logged) {
    {
        std::lock_guard lock(_mutex);
        // A newer write replaces one still waiting for the same path, so the older bytes never
        // reach the disk.
        _waiting[path] = Job{std::move(bytes), std::move(beforeRename), logged};
        if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
    }
    _wake.notify_all();
}

std::optional<std::string> BackgroundWriter::Pending(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    // Waiting bytes are newer than those being written for the same path, so they are looked up
    // first.
    if (auto it = _waiting.find(path); it != _waiting.end()) return it->second.bytes;
    if (_runningPath && *_runningPath == path) return _runningBytes;
    return std::nullopt;
}

void BackgroundWriter::Discard(const std::filesystem::path& folder) {
    std::unique_lock lock(_mutex);
    auto below = [&](const std::filesystem::path& path) {
        // Compares path text only: below "a/b", "a/b/c" gives "c" and counts, while "a/x" gives
        // "../x" and doesn't. The folder itself gives "." and counts.
        auto rel = path.lexically_relative(folder);
        return !rel.empty() && *rel.begin() != "..";
    };
    for (auto it = _waiting.begin(); it != _waiting.end();) it = below(it->first) ? _waiting.erase(it) : std::next(it);
    // A write already running is not stopped but waited for, so it can't put a file back after the
    // return.
    _idle.wait(lock, [&] { return !_runningPath || !below(*_runningPath); });
}

void BackgroundWriter::Wait() {
    std::unique_lock lock(_mutex);
    // Must not be called on the worker, whose own running path would keep this waiting. A failed
    // write ends the wait too.
    _idle.wait(lock, [&] { return _waiting.empty() && !_runningPath; });
}

void BackgroundWriter::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _stopping || !_waiting.empty(); });
        if (_waiting.empty()) return;  // stopping with nothing left
        // The container's order, not the order of the Write calls.
        auto next = _waiting.begin();
        _runningPath = next->first;
        Job job = std::move(next->second);
        _waiting.erase(next);
        // A copy for Pending, which reads it under the lock while job.bytes is being written
        // without it.
        _runningBytes = job.bytes;
        const std::filesystem::path path = *_runningPath;
        lock.unlock();
        bool written = engine::AtomicFile::Write(path, job.bytes, job.beforeRename);
        if (job.logged) {
            if (written) {
                engine::Log::Info(engine::StrCat("[VestrelSDK] Saved file ", path.string()));
            } else {
                engine::Log::Error(engine::StrCat("[VestrelSDK] Could not save file ", path.string()));
            }
        }
        lock.lock();
        _runningPath.reset();
        _runningBytes.clear();
        _idle.notify_all();
    }
}

}  // namespace Vestrel
