#pragma once

namespace Game::Scripts {

// How far the input storage is fed, as a focus loss reports it.
enum class StorageEventType { Pass = 0, Skip = 1, None = 2 };

}  // namespace Game::Scripts
