/*
 * Pairs two id strings, both empty until set, as one JSON record and a two-line text.
 */
#pragma once
// The install's ids, file "VestrelId.json".
#include <string>

#include "engine/storage/JsonRecord.h"

namespace Vestrel {

struct IdDatabase {
    std::string vestrelId;
    std::string clientId;

    std::string ToString() const { return "vestrelId: " + vestrelId + "\nclientId: " + clientId; }
};
ZS_JSON_RECORD(IdDatabase, ZS_FIELD(vestrelId), ZS_FIELD(clientId))

}  // namespace Vestrel
