#pragma once
// The item of events that carry nothing.

namespace ZorvStudio {

struct Void {};

}  // namespace ZorvStudio
