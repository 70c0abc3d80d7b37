#pragma once
#include "engine/core/Component.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A marker component without data.
class BasicItem : public engine::Component {};

}  // namespace ZorvStudio::ArcadeIdleSystem
