#pragma once
// What the rating prompt remembers: its own popup was shown, the store page was opened.
#include "engine/storage/JsonRecord.h"

namespace ZorvStudio::Utilities::AppRating {

struct AppRaterPersistData {
    bool didShown = false;
    bool didOpenStorePage = false;

    bool operator==(const AppRaterPersistData&) const = default;
};

ZS_JSON_RECORD(AppRaterPersistData, ZS_FIELD(didShown), ZS_FIELD(didOpenStorePage))

}  // namespace ZorvStudio::Utilities::AppRating
