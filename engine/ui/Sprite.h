#pragma once
// Sprite lives in engine/core (sprite renderers use it too); kept so older includes still build.
#include "engine/core/rendering/Sprite.h"
