#include "content/data/LevelLayout.h"

#include <set>

#include "content/data/DataReader.h"

namespace Game::Content {

const Placement* LevelLayout::Find(const std::string& name) const {
    for (const Placement& placement : placements)
        if (placement.name == name) return &placement;
    return nullptr;
}

std::optional<LevelLayout> LevelLayout::Load(const std::string& file, std::string* error) {
    DataReader reader(file);
    LevelLayout layout;
    auto finish = [&]() -> std::optional<LevelLayout> {
        if (error) *error = reader.error();
        if (!reader.ok()) return std::nullopt;
        return layout;
    };
    std::optional<engine::Json> document = reader.Open();
    if (!document) return finish();
    reader.Require(*document, "scene", "", layout.scene);
    const engine::Json* list = reader.RequireArray(*document, "placements", "");
    std::set<std::string> names;
    for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
        const engine::Json& entry = (*list)[i];
        const std::string path = DataReader::Index("placements", i);
        if (!entry.is_object()) {
            reader.Fail(path, "is not an object");
            break;
        }
        Placement p;
        reader.Require(entry, "name", path, p.name);
        reader.Require(entry, "prefab", path, p.prefab);
        reader.Require(entry, "position", path, p.position);
        reader.Optional(entry, "rotation", path, p.rotation);
        reader.Optional(entry, "pitch", path, p.pitch);
        reader.Optional(entry, "catalogueId", path, p.catalogueId);
        reader.Optional(entry, "size", path, p.size);
        reader.Optional(entry, "capacity", path, p.capacity);
        reader.Optional(entry, "amount", path, p.amount);
        reader.Optional(entry, "count", path, p.count);
        reader.Optional(entry, "available", path, p.available);
        reader.Optional(entry, "next", path, p.next);
        reader.AtLeast(DataReader::Join(path, "capacity"), p.capacity, 0);
        reader.AtLeast(DataReader::Join(path, "amount"), p.amount, 0);
        reader.AtLeast(DataReader::Join(path, "count"), p.count, 0);
        if (reader.ok() && !names.insert(p.name).second) reader.Fail(DataReader::Join(path, "name"), "repeats \"" + p.name + "\"");
        layout.placements.push_back(std::move(p));
    }
    // Links name placements of this file.
    for (size_t i = 0; reader.ok() && i < layout.placements.size(); ++i)
        for (const std::string& target : layout.placements[i].next)
            if (!names.contains(target))
                reader.Fail(DataReader::Join(DataReader::Index("placements", i), "next"), "names \"" + target + "\", which is not placed");
    return finish();
}

}  // namespace Game::Content
