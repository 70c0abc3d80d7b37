/*
 * Keeps each call as one text entry in a bounded ring and parses it back only when a reader asks.
 * Adding builds the entry in the shared _text buffer and pushes it, all under the mutex that the
 * readers also take.
 */
#include "engine/platform/CallRecord.h"

#include <utility>

namespace engine {

// The caller must hold the mutex, since _text is shared. A call "Close" without parameters is kept
// as Close, a NUL, then {}.
void CallRecord::BeginText(std::string_view name) {
    _text.clear();
    _text.append(name);
    _text.push_back('\0');
}

std::string_view CallRecord::NameOf(std::string_view text) { return text.substr(0, text.find('\0')); }

SdkCall CallRecord::Read(std::string_view text) {
    const size_t split = text.find('\0');
    SdkCall call{std::string(text.substr(0, split)), Json::object()};
    if (split != std::string_view::npos)
        call.parameters = Json::parse(text.substr(split + 1), nullptr, /*allow_exceptions=*/false);
    // Parsing does not throw here; unreadable text comes back as discarded and is read as {}.
    if (call.parameters.is_discarded()) call.parameters = Json::object();
    return call;
}

void CallRecord::Add(std::string_view name, const Json& parameters) {
    std::lock_guard lock(_mutex);
    try {
        BeginText(name);
        JsonWriter writer(_text);
        writer.Value(parameters);
    } catch (const std::exception&) {
        // Text that is not valid UTF-8 is kept replaced rather than thrown about.
        BeginText(name);
        _text.append(parameters.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    _calls.Push(_text);
}

void CallRecord::Add(std::string_view name) {
    // No lock is taken here: AddWritten locks the mutex itself, and it is not recursive.
    AddWritten(name, [](JsonWriter& writer) {
        writer.BeginObject();
        writer.EndObject();
    });
}

std::vector<SdkCall> CallRecord::all() const {
    std::vector<SdkCall> calls;
    std::lock_guard lock(_mutex);
    calls.reserve(_calls.size());
    for (size_t i = 0; i < _calls.size(); ++i) calls.push_back(Read(_calls[i]));
    return calls;
}

std::vector<SdkCall> CallRecord::Named(std::string_view name) const {
    std::vector<SdkCall> found;
    std::lock_guard lock(_mutex);
    for (size_t i = 0; i < _calls.size(); ++i)
        if (NameOf(_calls[i]) == name) found.push_back(Read(_calls[i]));
    return found;
}

size_t CallRecord::Count(std::string_view name) const {
    size_t count = 0;
    std::lock_guard lock(_mutex);
    for (size_t i = 0; i < _calls.size(); ++i)
        if (NameOf(_calls[i]) == name) ++count;
    return count;
}

std::optional<SdkCall> CallRecord::Last(std::string_view name) const {
    std::lock_guard lock(_mutex);
    // The test comes before the decrement, so the unsigned index cannot wrap: three entries are
    // visited as 2, 1, 0, and an empty ring not at all.
    for (size_t i = _calls.size(); i-- > 0;)
        if (NameOf(_calls[i]) == name) return Read(_calls[i]);
    return std::nullopt;
}

std::vector<std::string> CallRecord::names() const {
    std::vector<std::string> names;
    std::lock_guard lock(_mutex);
    for (size_t i = 0; i < _calls.size(); ++i) names.emplace_back(NameOf(_calls[i]));
    return names;
}

void CallRecord::Clear() {
    std::lock_guard lock(_mutex);
    _calls.Clear();
}

}  // namespace engine
