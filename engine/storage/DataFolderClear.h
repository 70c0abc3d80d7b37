#pragma once
// Empties the persistent data folder for a fresh start, confined to it: every file, link and
// sub-folder below it goes, except the top-level names in `keep`. The folder itself stays (the
// running game's lock is held on it). Links are removed as links, never followed, so nothing
// outside the folder is touched. An empty path, the file-system root or a path that is not a
// folder is refused. Each entry that cannot be removed is logged; the rest still go.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class DataFolderClear {
public:
    // True when everything but the kept names is gone.
    static bool Clear(const std::filesystem::path& folder, const std::vector<std::string>& keep);
};

}  // namespace engine
