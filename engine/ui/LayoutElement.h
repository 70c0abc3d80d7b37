#pragma once
// Sizes a layout group uses for this child instead of its own; -1 means "not set here". With
// ignoreLayout the child is left where it is.
#include "engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { _ignoreLayout = value; }
    float minWidth() const { return _minWidth; }
    void SetMinWidth(float value) { _minWidth = value; }
    float minHeight() const { return _minHeight; }
    void SetMinHeight(float value) { _minHeight = value; }
    float preferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float value) { _preferredWidth = value; }
    float preferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float value) { _preferredHeight = value; }
    float flexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float value) { _flexibleWidth = value; }
    float flexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float value) { _flexibleHeight = value; }
    // Wins over a layout group's own sizes on the same object (which count as 0).
    int layoutPriority() const { return _priority; }
    void SetLayoutPriority(int value) { _priority = value; }

private:
    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _priority = 1;
};

}  // namespace engine
