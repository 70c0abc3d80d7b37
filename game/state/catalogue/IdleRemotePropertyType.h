/*
 * Lists the properties a remote table can set and ties each to the text that stands for it in
 * JSON. These names are in snake case, unlike the saved names of CharacterLevelUpgradeType.
 */
#pragma once
// The property of a remote level table; its JSON names are also the property names in keys.
#include "engine/storage/EnumNames.h"

namespace ZorvStudio::RemoteConfigs {

enum class IdleRemotePropertyType {
    Buy = 0,
    Hire = 1,
    Capacity = 2,
    InputCapacity = 3,
    OutputCapacity = 4,
    MovementSpeed = 5,
    StackDuration = 6,
    // BuildingLevelUpgrade takes a value for this property and for the input and output
    // capacities; for the others it keeps only the cost.
    ProduceDuration = 7,
    Count = 8,
    Income = 9,
};

ZS_JSON_ENUM(IdleRemotePropertyType, {IdleRemotePropertyType::Buy, "buy"}, {IdleRemotePropertyType::Hire, "hire"},
             {IdleRemotePropertyType::Capacity, "capacity"}, {IdleRemotePropertyType::InputCapacity, "input_capacity"},
             {IdleRemotePropertyType::OutputCapacity, "output_capacity"},
             {IdleRemotePropertyType::MovementSpeed, "movement_speed"},
             {IdleRemotePropertyType::StackDuration, "stack_duration"},
             {IdleRemotePropertyType::ProduceDuration, "produce_duration"}, {IdleRemotePropertyType::Count, "count"},
             {IdleRemotePropertyType::Income, "income"})

}  // namespace ZorvStudio::RemoteConfigs
