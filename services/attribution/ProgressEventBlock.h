#pragma once
// One milestone: the counter value at which its attribution event goes out (-1: every increment).
// Content names the milestone; its token comes from account.json by that name, so none is kept
// in the repository. A block that carries its own androidKey sends that instead.
#include <string>

#include "engine/storage/JsonRecord.h"

namespace Game::Scripts {

struct ProgressEventBlock {
    std::string name;
    std::string androidKey;
    std::string iosKey;  // the other platform's token; not sent by this build
    int target = 0;

    // The token to send, "" when none is configured.
    std::string Token() const;

    bool operator==(const ProgressEventBlock&) const = default;
};

ZS_JSON_RECORD(ProgressEventBlock, ZS_FIELD(name), ZS_FIELD(androidKey), ZS_FIELD(iosKey), ZS_FIELD(target))

}  // namespace Game::Scripts
