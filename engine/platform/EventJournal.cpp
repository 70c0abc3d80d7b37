#include "engine/platform/EventJournal.h"

#include <system_error>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/IsoTime.h"
#include "engine/storage/JsonWriter.h"

namespace engine {

Json JournalEntry::ToJson() const {
    Json line = Json::object();
    line["frame"] = frame;
    line["time"] = time;
    line["service"] = service;
    line["name"] = name;
    line["parameters"] = parameters.is_object() ? parameters : Json::object();
    return line;
}

EventJournal::EventJournal(Engine& engine, std::string fileName) : _engine(engine) {
    const std::string& root = engine.settings().persistentDataPath;
    if (!root.empty()) _path = std::filesystem::path(root) / kFolder / fileName;
}

void EventJournal::Append(std::string service, std::string name, Json parameters) {
    JournalEntry entry{_engine.time().frameCount, FormatIso8601(Clock::UtcNow()), std::move(service), std::move(name),
                       std::move(parameters)};
    if (!entry.parameters.is_object()) entry.parameters = Json::object();
    if (!_path.empty()) WriteLine(entry);
    _entries.push_back(std::move(entry));
    if (_entries.size() > kMaxEntries) _entries.pop_front();
}

void EventJournal::WriteLine(const JournalEntry& entry) {
    bool written = false;
    if (Open()) {
        _file << Line(entry) << '\n';
        _file.flush();
        written = _file.good();
        if (!written) _file.close();
    }
    if (!written && !_failureLogged) {
        _failureLogged = true;
        Log::Error(StrCat("Could not write the event report ", _path.string(),
                          "; events are kept in memory only. Check that the folder is writable."));
    }
}

// The entry's line as ToJson().dump() gives it, written straight into a kept buffer: an event sent
// in a steady frame then allocates nothing here. Text that is not valid UTF-8 goes the library's
// way, replaced rather than thrown about.
std::string_view EventJournal::Line(const JournalEntry& entry) {
    try {
        JsonWriter writer(_line, JsonWriter::KeepRoom{});
        writer.BeginObject();
        writer.PlainKey("frame");
        writer.Int(entry.frame);
        writer.PlainKey("time");
        writer.String(entry.time);
        writer.PlainKey("service");
        writer.String(entry.service);
        writer.PlainKey("name");
        writer.String(entry.name);
        writer.PlainKey("parameters");
        if (entry.parameters.is_object()) {
            writer.Value(entry.parameters);
        } else {
            writer.BeginObject();
            writer.EndObject();
        }
        writer.EndObject();
        return std::string_view(_line.data(), writer.size());
    } catch (const std::exception&) {
        _line = entry.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
        return _line;
    }
}

bool EventJournal::Open() {
    if (_file.is_open()) return true;
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    if (error) return false;
    _file.open(_path, std::ios::out | std::ios::app | std::ios::binary);
    return _file.is_open();
}

}  // namespace engine
