#pragma once
#include "engine/storage/EnumNames.h"

namespace Vestrel {

// Kinds of native popup; sent upper-cased.
enum class PopupType { Loading = 0, Error = 1, Content = 2 };
ZS_JSON_ENUM(PopupType, {PopupType::Loading, "Loading"}, {PopupType::Error, "Error"}, {PopupType::Content, "Content"})

}  // namespace Vestrel
