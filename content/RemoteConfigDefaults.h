#pragma once
// The remote-configuration defaults file, built into the program.
namespace Game::Content {

const char* RemoteConfigDefaultsJson();

}  // namespace Game::Content
