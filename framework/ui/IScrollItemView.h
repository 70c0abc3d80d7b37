#pragma once
// A row of a scroll list that redraws itself from its record.
namespace ZorvStudio {

class IScrollItemView {
public:
    virtual ~IScrollItemView() = default;
    virtual void Refresh() = 0;
};

}  // namespace ZorvStudio
