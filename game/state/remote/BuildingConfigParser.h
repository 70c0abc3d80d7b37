#pragma once
// Building level tables: building_<id>_<property>. An id is known from its "buy" key or from a
// capacity, speed or duration key with a further word before it.
#include "game/state/remote/RemoteConfigParser.h"

namespace ZorvStudio::RemoteConfigs::Parser {

class BuildingConfigParser : public RemoteConfigParser<BuildingConfigParser> {
public:
    BuildingConfigParser()
        : RemoteConfigParser("building", "(?<=building_).*(?=_buy|_.*_capacity|_.*_speed|_.*_duration)") {}
};

}  // namespace ZorvStudio::RemoteConfigs::Parser
