/*
 * Keeps each thread's innermost open LenientRead in a pointer, and builds the entries for members
 * it refused.
 */
#include "engine/storage/JsonRecord.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
thread_local LenientRead* t_current = nullptr;
}  // namespace

// Scopes nest as a stack: each remembers the one it hides, so they must close in reverse order on
// the thread that opened them.
LenientRead::LenientRead() : _outer(t_current) { t_current = this; }

LenientRead::~LenientRead() { t_current = _outer; }

LenientRead* LenientRead::Current() { return t_current; }

void LenientRead::Refuse(std::string_view reason) {
    std::string path;
    // The parts "player" and "money" join to "player.money".
    for (const auto& part : _path) path += path.empty() ? part : StrCat(".", part);
    _refused.push_back(StrCat(path, ": ", reason));
}

namespace json_record {

void ReportNonFinite(const char* key) {
    Log::Error(
        StrCat("Saved record: the float \"", key, "\" is not finite; it is left out, so it reads as its default"));
}

}  // namespace json_record
}  // namespace engine
