/*
 * Clears a folder by checking the path first, listing its top level, and then passing each entry
 * that is not kept to a recursive remover. No entry is removed until the checks and that listing
 * have succeeded. Failures are logged where they occur and passed up as false, while the remaining
 * entries are still tried.
 */
#include "engine/storage/DataFolderClear.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Removes an entry without following links: a link goes as a link, a real folder with all it holds.
bool RemoveEntry(const fs::path& entry) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (error) {
        Log::Error(StrCat("DataFolderClear: cannot read ", entry.string(), ": ", error.message()));
        return false;
    }
    if (fs::is_directory(status)) {
        // Children first, each by the same rule.
        bool ok = true;
        // The listing is finished before anything in it is removed, since it is unspecified
        // whether an open directory iterator notices entries removed meanwhile.
        std::vector<fs::path> children;
        for (fs::directory_iterator it(entry, error), end; !error && it != end; it.increment(error))
            children.push_back(it->path());
        if (error) {
            Log::Error(StrCat("DataFolderClear: cannot list ", entry.string(), ": ", error.message()));
            return false;
        }
        // RemoveEntry stands left of && so that it runs for every child, even after one has
        // failed.
        for (const fs::path& child : children) ok = RemoveEntry(child) && ok;
        if (!ok) return false;
    }
    fs::remove(entry, error);
    if (error) {
        Log::Error(StrCat("DataFolderClear: cannot remove ", entry.string(), ": ", error.message()));
        return false;
    }
    return true;
}

}  // namespace

bool DataFolderClear::Clear(const fs::path& folder, const std::vector<std::string>& keep) {
    if (folder.empty()) {
        Log::Error("DataFolderClear: no folder given; nothing removed.");
        return false;
    }
    std::error_code error;
    // Resolving links and dots first exposes a disguised root: "/data/.." becomes "/" and is
    // refused.
    const fs::path resolved = fs::weakly_canonical(folder, error);
    if (error || resolved == resolved.root_path()) {
        Log::Error(StrCat("DataFolderClear: refusing to clear ", folder.string(), "; nothing removed."));
        return false;
    }
    if (!fs::is_directory(folder, error)) {
        Log::Error(StrCat("DataFolderClear: ", folder.string(), " is not a folder; nothing removed."));
        return false;
    }
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error) {
        Log::Error(StrCat("DataFolderClear: cannot list ", folder.string(), ": ", error.message()));
        return false;
    }
    bool ok = true;
    for (const fs::path& entry : entries) {
        // Names must match exactly, and a kept folder keeps all it holds.
        if (std::find(keep.begin(), keep.end(), entry.filename().string()) != keep.end()) continue;
        ok = RemoveEntry(entry) && ok;
    }
    return ok;
}

}  // namespace engine
