/*
 * Turns each event into one JSON line, appends it to the report file when there is a path, and
 * pushes it to a ring of recent lines. Both Append overloads go through Keep, which has Line build
 * the text in the shared _line buffer and passes it on before the next event overwrites it.
 * entries() goes the other way: it parses lines back on demand and remembers the ring's push
 * count, so a line is parsed once at most.
 */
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
    // Anything but an object, such as the null of a default-made Json, is written as {} so a
    // reader can rely on the type.
    line["parameters"] = parameters.is_object() ? parameters : Json::object();
    return line;
}

EventJournal::EventJournal(Engine& engine, std::string fileName) : _engine(engine) {
    const std::string& root = engine.settings().persistentDataPath;
    // An empty _path is the sign that Keep tests to skip the file.
    if (!root.empty()) _path = std::filesystem::path(root) / kFolder / fileName;
}

void EventJournal::Append(std::string_view service, std::string_view name, const Json& parameters) {
    Keep(service, name, &parameters);
}

void EventJournal::Append(std::string_view service, std::string_view name) { Keep(service, name, nullptr); }

void EventJournal::Keep(std::string_view service, std::string_view name, const Json* parameters) {
    char time[kIso8601Size];
    const std::string_view line = Line(FormatIso8601(Clock::UtcNow(), time), service, name, parameters);
    if (!_path.empty()) WriteLine(line);
    _lines.Push(line);
}

const std::deque<JournalEntry>& EventJournal::entries() const {
    // Lines pushed since the last read-back, which can be more than the ring still holds. With
    // 1000 held and 1200 new, take is 1000 and the cache is rebuilt; with 3 new, the last 3 are
    // parsed and the oldest cached entries drop off the front.
    const uint64_t fresh = _lines.pushed() - _read;
    if (fresh > 0) {
        const size_t take = fresh < _lines.size() ? static_cast<size_t>(fresh) : _lines.size();
        if (take == _lines.size()) _entries.clear();
        for (size_t i = _lines.size() - take; i < _lines.size(); ++i) {
            // A line that does not parse gives a non-object and so a blank entry, which keeps
            // entries matched one to one with lines.
            const Json line = Json::parse(_lines[i], nullptr, /*allow_exceptions=*/false);
            JournalEntry entry;
            if (line.is_object()) {
                entry.frame = line.value("frame", 0);
                entry.time = line.value("time", std::string());
                entry.service = line.value("service", std::string());
                entry.name = line.value("name", std::string());
                auto found = line.find("parameters");
                entry.parameters = found != line.end() && found->is_object() ? *found : Json::object();
            } else {
                entry.parameters = Json::object();
            }
            _entries.push_back(std::move(entry));
        }
        while (_entries.size() > kMaxEntries) _entries.pop_front();
        _read = _lines.pushed();
    }
    return _entries;
}

void EventJournal::WriteLine(std::string_view line) {
    bool written = false;
    if (Open()) {
        _file << line << '\n';
        // Flushed for each event, so the check below sees a failed write now and not at some later
        // buffer spill.
        _file.flush();
        written = _file.good();
        // Closing makes the next event's Open() start afresh, so the report can resume once writes
        // succeed again.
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
std::string_view EventJournal::Line(std::string_view time, std::string_view service, std::string_view name,
                                    const Json* parameters) {
    try {
        JsonWriter writer(_line, JsonWriter::KeepRoom{});
        writer.BeginObject();
        writer.PlainKey("frame");
        writer.Int(_engine.time().frameCount);
        writer.PlainKey("time");
        writer.String(time);
        writer.PlainKey("service");
        writer.String(service);
        writer.PlainKey("name");
        writer.String(name);
        writer.PlainKey("parameters");
        if (parameters && parameters->is_object()) {
            writer.Value(*parameters);
        } else {
            writer.BeginObject();
            writer.EndObject();
        }
        writer.EndObject();
        return std::string_view(_line.data(), writer.size());
    } catch (const std::exception&) {
        const JournalEntry entry{_engine.time().frameCount, std::string(time), std::string(service), std::string(name),
                                 parameters && parameters->is_object() ? *parameters : Json::object()};
        _line = entry.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
        return _line;
    }
}

bool EventJournal::Open() {
    // Opened by the first event and not by the constructor, so a run that sends nothing creates no
    // folder or file.
    if (_file.is_open()) return true;
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (error) return false;
    _file.open(_path, std::ios::out | std::ios::app | std::ios::binary);
    return _file.is_open();
}

}  // namespace engine
