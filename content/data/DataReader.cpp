/*
 * Opens a JSON document, notes which keys were asked for on which object, and latches the first
 * fault. Open comes first, the reads follow, and RefuseUnknownKeys goes last, comparing the
 * document with the notes. Once Fail has set the error, later reads return at once, so callers may
 * ignore single results and test ok() at the end.
 */
#include "content/data/DataReader.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Game::Content {

std::optional<engine::Json> DataReader::Open() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Fail("", "cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    std::optional<engine::Json> document = engine::TryParseJson(text.str(), &why);
    if (!document) {
        Fail("", "is not valid JSON (" + why + ")");
        return std::nullopt;
    }
    if (!document->is_object()) {
        Fail("", "does not hold an object");
        return std::nullopt;
    }
    return document;
}

// The returned pointer refers into the caller's document and is good only while that document
// lives. An empty list is accepted and is not null.
const engine::Json* DataReader::RequireArray(const engine::Json& object, std::string_view key,
                                             const std::string& path) {
    if (!ok()) return nullptr;
    Known(object, key, path);
    auto it = object.find(key);
    if (it == object.end()) {
        Fail(Join(path, key), "is missing");
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(Join(path, key), "is not a list");
        return nullptr;
    }
    return &*it;
}

// Objects are told apart by address, so the document must not be moved or changed between the
// first read and RefuseUnknownKeys. The first path given for an object stays.
void DataReader::Known(const engine::Json& object, std::string_view key, const std::string& path) {
    auto [it, added] = noted_.try_emplace(&object);
    if (added) {
        it->second.path = path;
        order_.push_back(&object);
    }
    it->second.keys.emplace(key);
}

bool DataReader::RefuseUnknownKeys() {
    for (const engine::Json* object : order_) {
        if (!ok()) return false;
        if (!object->is_object()) continue;
        const Noted& noted = noted_.at(object);
        for (auto it = object->begin(); it != object->end(); ++it) {
            if (noted.keys.contains(it.key())) continue;
            // The nearest noted object at or above this one that has a name.
            std::string owner;
            size_t longest = 0;
            for (const auto& [other, info] : noted_) {
                // The "." or "[" after the path stops a mere shared beginning from matching:
                // "level" encloses "level.a" and "level[0]", but not "levels[0]". An empty path is
                // the document itself and encloses everything.
                const bool encloses = info.path.empty() || noted.path == info.path ||
                                      noted.path.starts_with(info.path + ".") ||
                                      noted.path.starts_with(info.path + "[");
                auto name = other->is_object() ? other->find("name") : other->end();
                if (encloses && name != other->end() && name->is_string() && info.path.size() >= longest) {
                    owner = name->get<std::string>();
                    longest = info.path.size();
                }
            }
            return Fail(Join(noted.path, it.key()),
                        owner.empty() ? "is not a known key" : "is not a known key (in \"" + owner + "\")");
        }
    }
    return ok();
}

// Returns false in every case, so a caller can return its result directly. An empty field blames
// the file as a whole.
bool DataReader::Fail(const std::string& field, const std::string& problem) {
    if (!ok()) return false;
    error_ = "Level data: " + file_ + (field.empty() ? "" : ": field '" + field + "'") + " " + problem;
    engine::Log::Error(error_);
    return false;
}

template <>
bool DataReader::Convert<engine::Vector3>(const engine::Json& value, const std::string& field, engine::Vector3& out) {
    if (!value.is_array() || value.size() != 3)
        return Fail(field, "has " + engine::QuoteJson(value) + ", not [x, y, z]");
    float xyz[3] = {};
    // Each number is converted under its own index, so a bad second one is reported as "field[1]";
    // `out` changes only once all three fit.
    for (size_t i = 0; i < 3; ++i)
        if (!Convert(value[i], Index(field, i), xyz[i])) return false;
    out = engine::Vector3(xyz[0], xyz[1], xyz[2]);
    return true;
}

}  // namespace Game::Content
