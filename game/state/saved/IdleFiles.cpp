/*
 * Builds the names of the idle files from a version and a type. The three short functions use the
 * current version, while migration passes an older one to GetFileNamePath to find earlier files.
 */
#include "game/state/saved/IdleFiles.h"

#include "engine/core/Strings.h"

namespace ZorvStudio::ArcadeIdleSystem {

namespace {
std::string_view NameOf(IdleFiles::Type type) {
    switch (type) {
        case IdleFiles::Type::Inventory:
            return IdleFiles::FileInventory;
        case IdleFiles::Type::Buildings:
            return IdleFiles::FileBuildings;
        case IdleFiles::Type::Offers:
            return IdleFiles::FileOffers;
    }
    return {};
}
}  // namespace

std::string IdleFiles::Inventory() { return GetFileNamePath(Version, Type::Inventory); }
std::string IdleFiles::Buildings() { return GetFileNamePath(Version, Type::Buildings); }
std::string IdleFiles::Offers() { return GetFileNamePath(Version, Type::Offers); }

// For example, version 2 with Type::Offers gives "V2_Offers".
std::string IdleFiles::GetFileNamePath(int version, Type type) {
    return engine::FormatIndexed("V{0}_{1}", version, NameOf(type));
}

}  // namespace ZorvStudio::ArcadeIdleSystem
