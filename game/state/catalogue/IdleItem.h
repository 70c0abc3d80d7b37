#pragma once
// Base of every catalogue asset. Catalogue assets are built once by content/ and live for the
// whole run; records link to them and never save the link.
#include <string>

#include "engine/core/Prefab.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IdleItem {
public:
    virtual ~IdleItem() = default;

    std::string id;  // stable key of saves, remote keys and analytics
    std::string title;
    // The scene object that shows the item ("template" in the designers' asset). Never saved.
    engine::Prefab itemTemplate;
    std::string icon;  // sprite name; never saved
};

}  // namespace ZorvStudio::ArcadeIdleSystem
