#pragma once
// JSON forms of the engine's math types, so saved records can hold positions and colours.
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/storage/JsonRecord.h"

namespace engine {

ZS_JSON_RECORD(Vector2, ZS_FIELD(x), ZS_FIELD(y))
ZS_JSON_RECORD(Vector3, ZS_FIELD(x), ZS_FIELD(y), ZS_FIELD(z))
ZS_JSON_RECORD(Quaternion, ZS_FIELD(x), ZS_FIELD(y), ZS_FIELD(z), ZS_FIELD(w))
ZS_JSON_RECORD(Color, ZS_FIELD(r), ZS_FIELD(g), ZS_FIELD(b), ZS_FIELD(a))

}  // namespace engine
