#pragma once
// Character level tables: character_<id>_<property>. An id is known from its "hire" or
// "capacity" key or from a speed or duration key with a further word before it.
#include "game/state/remote/RemoteConfigParser.h"

namespace ZorvStudio::RemoteConfigs::Parser {

class CharacterConfigParser : public RemoteConfigParser<CharacterConfigParser> {
public:
    CharacterConfigParser()
        : RemoteConfigParser("character", "(?<=character_).*(?=_hire|_capacity|_.*_speed|_.*_duration)") {}
};

}  // namespace ZorvStudio::RemoteConfigs::Parser
