#pragma once
// A bar whose handle shows which part of a scroll view's content is seen: size is the seen share
// (0 to 1), value the position (0 to 1).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to [0, 1] (and to the steps, when there are more than one); raises when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return _size; }
    // Clamped to [0, 1].
    void SetSize(float size);
    int numberOfSteps() const { return _steps; }
    void SetNumberOfSteps(int steps);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

private:
    void Set(float value, bool notify);
    void UpdateVisuals();

    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _value = 0.0f;
    float _size = 0.2f;
    int _steps = 0;
};

}  // namespace engine
