#pragma once
// A popup whose rows are grouped under tabs, one toggle per tab. While it is shown (between its
// Show() and its Hide()) a click on the background does not clear the interface selection.
#include <algorithm>
#include <map>

#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/Popup.h"
#include "framework/ui/SegmentItemView.h"

namespace ZorvStudio {

template <typename TKey, typename TValue>
class SegmentedScrollPopup : public Popup {
public:
    using Popup::Hide;
    using Popup::Show;

    engine::Ref<engine::Toggle> togglePrototype;
    std::map<TKey, SegmentItemView<TValue>> segments;
    int groupIndex = 0;

    engine::ToggleGroup* ToggleGroup() const { return _toggleGroup.Get(); }
    engine::PointerInputModule* uiModule() const { return _uiModule.Get(); }

    void Awake() override {
        if (engine::EventSystem* system = engine::EventSystem::current()) _uiModule = system->currentInputModule();
        Popup::Awake();
        if (togglePrototype) _toggleGroup = togglePrototype->group();
    }
    void Show() override {
        if (_uiModule) _uiModule->SetDeselectOnBackgroundClick(false);
        Popup::Show(true);
    }
    void Hide() override {
        if (_uiModule) _uiModule->SetDeselectOnBackgroundClick(true);
        Popup::Hide(true, true);
    }

    virtual void CreateItems() = 0;
    virtual void Reload() = 0;
    // A new key gets a segment with empty fields; a value already in the segment is not added again.
    virtual void AddItemView(TKey key, TValue value) {
        SegmentItemView<TValue>& segment = segments[key];
        if (std::find(segment.items.begin(), segment.items.end(), value) == segment.items.end())
            segment.items.push_back(std::move(value));
    }

private:
    engine::Ref<engine::ToggleGroup> _toggleGroup;
    engine::Ref<engine::PointerInputModule> _uiModule;
};

}  // namespace ZorvStudio
