#pragma once
// One tab of a segmented list: its caption, row container, toggle, template row and rows.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace ZorvStudio {

template <typename T>
struct SegmentItemView {
    std::string title;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Toggle> toggle;
    T prototypeItemView{};
    std::vector<T> items;
};

}  // namespace ZorvStudio
