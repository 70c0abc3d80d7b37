#pragma once
// The shipped game's designer values for the remote-configuration stand-in: where the device's
// platform.json names no remote values of its own, the stand-in serves content/remote/RemoteValues.json
// (the shop's offers) as what the remote service holds.
#include <string>

namespace Game::Content {

// Seeds the stand-in's fetched values from `file` unless `platformFile` holds a
// "remoteConfig.remoteValues" member (even {}), which then stands whole. Runs before the first fetch.
void SeedDesignerRemoteValues(const std::string& platformFile, const std::string& file);

}  // namespace Game::Content
