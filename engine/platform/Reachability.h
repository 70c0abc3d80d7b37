#pragma once
// The device's network reachability (the mobile engine's internetReachability): settable by tests
// and by the settings file's "reachability" value; reachable over the local network by default.
#include "engine/storage/EnumNames.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };
ZS_JSON_ENUM(NetworkReachability, {NetworkReachability::NotReachable, "NotReachable"},
             {NetworkReachability::ViaCarrier, "ViaCarrier"}, {NetworkReachability::ViaLocalArea, "ViaLocalArea"})

class Reachability {
public:
    NetworkReachability internetReachability() const { return _value; }
    void SetInternetReachability(NetworkReachability value) { _value = value; }

private:
    NetworkReachability _value = NetworkReachability::ViaLocalArea;
};

}  // namespace engine
