#pragma once
// The purchase side's entry to the shop screen; the same screen the menu manager reaches through
// its shop interface.
#include <string_view>

#include "framework/core/events/Singleton.h"

namespace Game::Scripts {

class IAPShop;

class IapController : public ZorvStudio::Singleton<IapController> {
public:
    static constexpr std::string_view kObjectName = "IapController";

    // Null until the shop's interface has registered.
    Game::Scripts::IAPShop* IAPShop() const;
};

}  // namespace Game::Scripts
