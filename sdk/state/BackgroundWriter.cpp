/*
 * Moves file writes to one worker thread. Write stores a job in _waiting under its path; Work
 * takes one job at a time, writes it with the lock released and puts the outcome in _finished,
 * which EmitFinished turns into log lines. _mutex guards all the state the threads share. _wake
 * tells the worker of a job or the stop, and _idle tells Wait and Discard that a job has ended.
 */
#include "sdk/state/BackgroundWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Vestrel {
namespace {

// AtomicFile::Write's steps (temporary file, fsync, rename, folder fsync), answering the reason of a
// failure instead of logging it: log sinks are the main thread's, so the line is written there.
std::string AtomicWrite(const std::filesystem::path& target, const std::string& bytes,
                        const engine::AtomicFile::BeforeRename& beforeRename) {
    std::filesystem::path temp = target;
    temp += engine::AtomicFile::kTempSuffix;
    auto failed = [&](const char* step) {
        // The reason is built first because unlink may overwrite errno.
        std::string reason = engine::StrCat(step, ": ", std::error_code(errno, std::generic_category()).message());
        ::unlink(temp.c_str());
        return reason;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot create the temporary file");
    std::string_view left = bytes;
    while (!left.empty()) {
        ssize_t written = ::write(fd, left.data(), left.size());
        // A signal interrupted the call before it wrote anything, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            ::close(fd);
            return failed("cannot write");
        }
        // write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
        // last 6.
        left.remove_prefix(static_cast<size_t>(written));
    }
    // The bytes must be on disk before the rename, or a crash could leave the target's name on
    // incomplete data.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return failed("cannot flush");
    }
    if (::close(fd) != 0) return failed("cannot close");
    if (beforeRename && !beforeRename()) {
        ::unlink(temp.c_str());
        return "stopped before the rename";
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) return failed("cannot rename");
    const std::filesystem::path folder = target.parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Makes the rename itself last through a crash. Its result is not reported, as the target
    // already has the new bytes.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
    // After the join no more results can arrive, so this logs the last of them.
    EmitFinished();
}

void BackgroundWriter::EmitFinished() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(_mutex);
        // Taken out in one swap so that logging runs without the lock and does not hold up the
        // worker.
        finished.swap(_finished);
    }
    for (const auto& [path, failure] : finished) {
        if (failure.empty()) {
            engine::Log::Info(engine::StrCat("[VestrelSDK] Saved file ", path.string()));
        } else {
            engine::Log::Error(engine::StrCat("[VestrelSDK] Could not save file ", path.string(), " (", failure, ")"));
        }
    }
}

void BackgroundWriter::Write(const std::filesystem::path& path, std::string bytes,
                             engine::AtomicFile::BeforeRename beforeRename, bool logged) {
    EmitFinished();
    {
        std::lock_guard lock(_mutex);
        // Replaces the whole waiting job for this path, its hook and log flag included. A job
        // already running is not touched, and the new one follows it.
        _waiting[path] = Job{std::move(bytes), std::move(beforeRename), logged};
        // The thread starts with the first write, so a writer that is never used has none.
        if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
    }
    _wake.notify_all();
}

std::optional<std::string> BackgroundWriter::Pending(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    // The waiting job is looked at first because it is newer than a running one for the same path.
    if (auto it = _waiting.find(path); it != _waiting.end()) return it->second.bytes;
    if (_runningPath && *_runningPath == path) return _runningBytes;
    return std::nullopt;
}

void BackgroundWriter::Discard(const std::filesystem::path& folder) {
    std::unique_lock lock(_mutex);
    auto below = [&](const std::filesystem::path& path) {
        auto rel = path.lexically_relative(folder);
        // Relative to /data/Vestrel, /data/Vestrel/VestrelId.json gives "VestrelId.json" and
        // counts as below; /data/other.json gives "../other.json" and does not.
        return !rel.empty() && *rel.begin() != "..";
    };
    for (auto it = _waiting.begin(); it != _waiting.end();) it = below(it->first) ? _waiting.erase(it) : std::next(it);
    _idle.wait(lock, [&] { return !_runningPath || !below(*_runningPath); });
}

void BackgroundWriter::Wait() {
    {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [&] { return _waiting.empty() && !_runningPath; });
    }
    EmitFinished();
}

void BackgroundWriter::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _stopping || !_waiting.empty(); });
        // The stop flag alone does not end the loop: queued jobs are written first.
        if (_waiting.empty()) return;  // stopping with nothing left
        // The map is sorted by path, so different files are not written in the order they were
        // handed over.
        auto next = _waiting.begin();
        // Set under the same lock as the erase below, so Pending finds the bytes in one place or
        // the other with no gap.
        _runningPath = next->first;
        Job job = std::move(next->second);
        _waiting.erase(next);
        _runningBytes = job.bytes;
        const std::filesystem::path path = *_runningPath;
        // Disk work runs unlocked so that Write and Pending do not wait for it.
        lock.unlock();
        std::string failure = AtomicWrite(path, job.bytes, job.beforeRename);
        lock.lock();
        if (job.logged) _finished.push_back({path, std::move(failure)});
        _runningPath.reset();
        _runningBytes.clear();
        _idle.notify_all();
    }
}

}  // namespace Vestrel
