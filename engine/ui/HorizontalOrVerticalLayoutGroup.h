#pragma once
// Places the children in a row (horizontal) or a column (vertical), `spacing` apart. Controlling a
// child's size sets it from the child's min, preferred and flexible sizes; force expand hands the
// spare room out as if every child were flexible.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float value) { _spacing = value; }
    bool childForceExpandWidth() const { return _expand[0]; }
    void SetChildForceExpandWidth(bool value) { _expand[0] = value; }
    bool childForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpandHeight(bool value) { _expand[1] = value; }
    bool childControlWidth() const { return _control[0]; }
    void SetChildControlWidth(bool value) { _control[0] = value; }
    bool childControlHeight() const { return _control[1]; }
    void SetChildControlHeight(bool value) { _control[1] = value; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    void SetAcross(int axis, float size);
    void SetAlong(int axis, float size);

    float _spacing = 0.0f;
    bool _expand[2] = {true, true};
    bool _control[2] = {true, true};
};

}  // namespace engine
