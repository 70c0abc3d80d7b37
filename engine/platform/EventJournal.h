#pragma once
// A report of what the game sent to an outside service: one JSON line per event,
//   {"frame":12,"time":"2024-05-01T12:00:00Z","service":"design","name":"...","parameters":{...}}
// appended in send order to reports/<file> under the persistent data path (kept across runs), and
// the last kMaxEntries kept in memory for tests (so a long run's memory stays flat). A file that cannot be written is
// logged once; the game never notices. Without a persistent data path the journal lives in memory only. Main thread
// only. In memory an event is its line, in storage kept from event to event (an event sent in a steady frame
// allocates nothing); entries() reads the lines back when asked.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/TextRing.h"
#include "engine/storage/Json.h"

namespace engine {

class Engine;

struct JournalEntry {
    int frame = 0;
    std::string time;  // ISO 8601, UTC, from the engine's clock
    std::string service;
    std::string name;
    Json parameters;  // an object

    Json ToJson() const;
};

class EventJournal {
public:
    static constexpr const char* kFolder = "reports";
    static constexpr size_t kMaxEntries = 1000;

    EventJournal(Engine& engine, std::string fileName);

    void Append(std::string_view service, std::string_view name, const Json& parameters);
    void Append(std::string_view service, std::string_view name);  // no parameters: {}
    const std::deque<JournalEntry>& entries() const;
    // Empty when the engine has no persistent data path.
    const std::filesystem::path& path() const { return _path; }

private:
    void Keep(std::string_view service, std::string_view name, const Json* parameters);
    void WriteLine(std::string_view line);
    std::string_view Line(std::string_view time, std::string_view service, std::string_view name,
                          const Json* parameters);
    bool Open();

    Engine& _engine;
    std::filesystem::path _path;
    std::ofstream _file;
    TextRing _lines{kMaxEntries};
    mutable std::deque<JournalEntry> _entries;  // the lines read back so far
    mutable uint64_t _read = 0;                 // lines pushed when they were last read back
    std::string _line;                          // the line being written, kept for the next
    bool _failureLogged = false;
};

}  // namespace engine
