#pragma once
// A popup that keeps the records of its scrolling rows. It only holds them: the screen makes,
// registers and refreshes its own row views.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/Popup.h"

namespace ZorvStudio {

template <typename T>
class ScrollPopup : public Popup {
public:
    engine::Ref<engine::ScrollRect> prototypeScrollRect;
    engine::Ref<engine::GameObject> prototypeItemView;
    std::vector<T> items;

    virtual void OnDisplay() = 0;
    virtual void CreateItems() = 0;
    virtual void Reload() = 0;
    // A record already listed is not added again.
    virtual void AddItemView(T item) {
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
    }
};

}  // namespace ZorvStudio
