#pragma once
// Marker for objects whose debug drawing the editor shows; nothing at run time.
#include "engine/core/Component.h"

namespace ZorvStudio {

class DebuggableGizmos final : public engine::Component {};

}  // namespace ZorvStudio
