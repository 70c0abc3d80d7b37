#pragma once
// Options for how the event system turns pointers into events; put it next to the EventSystem.
#include "engine/core/Behaviour.h"

namespace engine {

class PointerInputModule : public Behaviour {
public:
    // A press on empty screen clears the selected object.
    bool deselectOnBackgroundClick() const { return _deselectOnBackgroundClick; }
    void SetDeselectOnBackgroundClick(bool value) { _deselectOnBackgroundClick = value; }

private:
    bool _deselectOnBackgroundClick = true;
};

}  // namespace engine
