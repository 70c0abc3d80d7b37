#pragma once

namespace Vestrel {

// A progression event, named by the lower-case member: "start", "success", "fail".
enum class LevelStatus { Start = 0, Success = 1, Fail = 2 };

}  // namespace Vestrel
