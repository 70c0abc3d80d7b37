#pragma once
// The purchase side's entry to the shop screen; the same screen the menu manager reaches through
// its shop interface.
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"

namespace Game::Scripts {

class IAPShop;
class ModelSelectController;

class IapController : public ZorvStudio::Singleton<IapController> {
public:
    static constexpr std::string_view kObjectName = "IapController";

    // The costume popup, told when the shop closes over it.
    engine::Ref<ModelSelectController> modelSelectController;

    // Null until the shop's interface has registered.
    Game::Scripts::IAPShop* IAPShop() const;
    // The shop closed: the costume popup, when open, counts its previewed costume as current.
    void OnBackFromShop();
};

}  // namespace Game::Scripts
