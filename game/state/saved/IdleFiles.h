#pragma once
// Names of the idle records' files; each is also the record's key. The version is in the name.
#include <string>
#include <string_view>

namespace ZorvStudio::ArcadeIdleSystem {

struct IdleFiles {
    static constexpr int Version = 1;
    static constexpr std::string_view FileInventory = "Inventory";
    static constexpr std::string_view FileBuildings = "Buildings";
    static constexpr std::string_view FileOffers = "Offers";

    enum class Type { Inventory = 0, Buildings = 1, Offers = 2 };
    static constexpr Type kTypes[] = {Type::Inventory, Type::Buildings, Type::Offers};

    static std::string Inventory();  // "V1_Inventory"
    static std::string Buildings();  // "V1_Buildings"
    static std::string Offers();     // "V1_Offers": named for migration only

    // "V{version}_{type name}".
    static std::string GetFileNamePath(int version, Type type);
};

}  // namespace ZorvStudio::ArcadeIdleSystem
