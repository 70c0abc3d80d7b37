#pragma once
// Hands the maker SDK to the game's seams: the splash starts it, reads its id, hears its ready
// event, logs through its logger and passes the attribution record on.
namespace engine {
class Engine;
}

namespace Game::Content {

void WireSdk(engine::Engine& engine);

}  // namespace Game::Content
