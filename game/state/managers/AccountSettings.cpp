/*
 * Loads the account keys and tokens from one JSON file when the subsystem is built, and answers
 * lookups from them afterwards. LoadFile finds and parses the file, then Apply copies the members
 * it knows into the fields. The small readers above them refuse a value of the wrong kind by
 * returning false, which Apply gathers into one result while it goes on reading. Lookups return an
 * empty string when there is nothing to give.
 */
#include "game/state/managers/AccountSettings.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonConvert.h"

namespace Game::Scripts::Managers {

namespace {

// Texts only; the values themselves never reach the log.
bool ReadTexts(const engine::Json& array, std::vector<std::string>& out) {
    if (!array.is_array()) return false;
    // Collected apart from the result, so a list with one bad item leaves the old list whole:
    // ["a", 5] changes nothing.
    std::vector<std::string> texts;
    for (const auto& item : array) {
        if (!item.is_string()) return false;
        texts.push_back(item.get<std::string>());
    }
    out = std::move(texts);
    return true;
}

// name -> text; one member that is not a text refuses the whole map.
bool ReadTextMap(const engine::Json& object, std::map<std::string, std::string>& out) {
    if (!object.is_object()) return false;
    std::map<std::string, std::string> texts;
    for (const auto& [name, value] : object.items()) {
        if (!value.is_string()) return false;
        texts[name] = value.get<std::string>();
    }
    out = std::move(texts);
    return true;
}

// The pointer leads into the document and must not outlive it. A parent that is not an object
// gives null, the same as a missing member.
const engine::Json* Member(const engine::Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// An absent member leaves the value; one that is not a text is refused.
bool ReadText(const engine::Json& object, const char* name, std::string& out) {
    const auto* value = Member(object, name);
    // Absence counts as success, so a document may hold only some of the sections.
    if (!value) return true;
    if (!value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

}  // namespace

// Runs once at construction; a file changed later is not picked up by this code unless LoadFile is
// called again.
AccountSettings::AccountSettings(engine::Engine& engine) { LoadFile(engine.settings().persistentDataPath); }

AccountSettings& AccountSettings::Current() {
    engine::Engine* engine = engine::Engine::Current();
    // Returns a reference, so unlike VestrelSdkSeam::Current it has no null to give and throws
    // instead.
    if (!engine) throw std::logic_error("AccountSettings::Current needs a running engine");
    return engine->GetSubsystem<AccountSettings>();
}

std::string AccountSettings::RewardedAdUnitId() const {
    // Only the first unit is used, so the order in the file matters.
    return rewardedAdUnitIds.empty() ? std::string() : rewardedAdUnitIds.front();
}

std::string AccountSettings::ProgressEventToken(int type) const {
    // The type is the position in the token list: with three tokens, 0 to 2 give a token, while -1
    // and 3 give an empty string. The check for negatives must come before the cast to size_t.
    if (type < 0 || type >= static_cast<int>(progressEventTokens.size())) return {};
    return progressEventTokens[static_cast<size_t>(type)];
}

std::string AccountSettings::MilestoneToken(const std::string& name) const {
    auto it = milestoneTokens.find(name);
    return it == milestoneTokens.end() ? std::string() : it->second;
}

bool AccountSettings::Apply(const engine::Json& document) {
    // For a document that is not an object, Member finds nothing below, so the result is false and
    // no field changes.
    bool ok = document.is_object();
    if (const auto* mediation = Member(document, "mediation")) {
        if (const auto* key = Member(*mediation, "sdkKey")) {
            if (key->is_string())
                mediationSdkKey = key->get<std::string>();
            else
                ok = false;
        }
        if (const auto* units = Member(*mediation, "rewardedAdUnitIds"))
            ok = ReadTexts(*units, rewardedAdUnitIds) && ok;
    }
    if (const auto* attribution = Member(document, "attribution")) {
        if (const auto* tokens = Member(*attribution, "progressEventTokens"))
            ok = ReadTexts(*tokens, progressEventTokens) && ok;
        ok = ReadText(*attribution, "appToken", attributionAppToken) && ok;
        if (const auto* milestones = Member(*attribution, "milestones"))
            ok = ReadTextMap(*milestones, milestoneTokens) && ok;
    }
    if (const auto* backEnd = Member(document, "vestrel")) {
        ok = ReadText(*backEnd, "appId", vestrel.appId) && ok;
        ok = ReadText(*backEnd, "appSecret", vestrel.appSecret) && ok;
        ok = ReadText(*backEnd, "baseAddress", vestrel.baseAddress) && ok;
    }
    if (const auto* tester = Member(document, "tester")) ok = ReadText(*tester, "codeSecret", testerCodeSecret) && ok;
    // False does not undo anything: a bad appId still leaves the mediation key and the tokens that
    // were read.
    return ok;
}

void AccountSettings::LoadFile(const std::string& persistentDataPath) {
    if (persistentDataPath.empty()) return;
    const std::filesystem::path path = std::filesystem::path(persistentDataPath) / kFileName;
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // checked is treated as having no file.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        engine::Log::Info(engine::StrCat("No ", kFileName,
                                         " under the persistent data path: advertisements, "
                                         "attribution and the back-end stay off; put the account keys there to "
                                         "turn them on."));
        // A missing file is a normal state, logged as information, and the fields keep their
        // defaults.
        return;
    }
    auto bytes = engine::AtomicFile::Read(path);
    // The parser's message would quote the text it read, so only the file name is logged.
    auto document = bytes ? engine::TryParseJson(*bytes) : std::nullopt;
    // An unreadable file, broken JSON and a refused member all end in the same message; only in
    // the last case may some fields have been set.
    if (!document || !Apply(*document)) {
        engine::Log::Error(engine::StrCat(kFileName,
                                          " is not an account document of the expected shape; fix the "
                                          "file. Values that did not read stay empty."));
    }
}

}  // namespace Game::Scripts::Managers
