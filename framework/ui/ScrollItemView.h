#pragma once
// A row bound to one record held by value.
#include "engine/core/Behaviour.h"
#include "framework/ui/IScrollItemView.h"

namespace ZorvStudio {

template <typename T>
class ScrollItemView : public engine::Behaviour, public IScrollItemView {
public:
    const T& Item() const { return _item; }
    T& Item() { return _item; }
    void SetItem(T item) { _item = std::move(item); }

private:
    T _item{};
};

}  // namespace ZorvStudio
