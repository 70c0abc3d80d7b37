#pragma once
#include <memory>
#include <vector>

#include "game/carrying/storages/InputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CheckoutOutputStorage;

// A checkout counter: a dropped pizza or drink goes on to the counter's pizza or drink storage and
// is listed by the counter's output side. The counter itself never lists items, so it stays Empty.
class CheckoutInputStorage : public InputStorage {
public:
    engine::Ref<InputStorage> drinkStorage;
    engine::Ref<InputStorage> pizzaStorage;
    engine::Ref<CheckoutOutputStorage> checkoutOutputStorage;
    std::vector<std::shared_ptr<Currency>> checkoutCurrencies;  // kinds that may be dropped here

    // A drop that its storage cannot take (another kind, or Full) is refused untouched.
    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;

private:
    engine::Routine Route(ResourceItem* item, InputStorage* target, float duration, bool* accepted);
};

}  // namespace ZorvStudio::ArcadeIdleSystem
