#pragma once
// The engine's own product name and version, as reports name the engine a game runs on.

namespace engine {

inline constexpr const char* kEngineName = "ZorvEngine";
inline constexpr const char* kEngineVersion = "1.0.0";

}  // namespace engine
