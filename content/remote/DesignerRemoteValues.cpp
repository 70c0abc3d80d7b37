#include "content/remote/DesignerRemoteValues.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonConvert.h"

namespace Game::Content {

namespace {

// True when the device's settings name remote values; a file that is missing or does not parse
// names none (the stand-in keeps its defaults then too).
bool PlatformNamesRemoteValues(const std::string& platformFile) {
    if (!std::filesystem::exists(platformFile)) return false;
    std::optional<std::string> text = engine::AtomicFile::Read(platformFile);
    std::optional<engine::Json> document = text ? engine::TryParseJson(*text) : std::nullopt;
    if (!document || !document->is_object()) return false;
    auto remote = document->find("remoteConfig");
    return remote != document->end() && remote->is_object() && remote->contains("remoteValues");
}

}  // namespace

void SeedDesignerRemoteValues(const std::string& platformFile, const std::string& file) {
    if (PlatformNamesRemoteValues(platformFile)) return;
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    std::optional<engine::Json> values = text ? engine::TryParseJson(*text) : std::nullopt;
    if (!values || !values->is_object()) {
        engine::Log::Error(engine::StrCat("Designer remote values ", file,
                                          " are missing or not a JSON object; the shop sells nothing"));
        return;
    }
    engine::PlatformSystem::Current().remoteConfig().settings().remoteValues = std::move(*values);
}

}  // namespace Game::Content
