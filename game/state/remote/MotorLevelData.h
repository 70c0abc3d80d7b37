#pragma once
// One level of the motorbike mini game ("motor_mini_game_levels"). The scene level it plays on
// is attached by the mini game at load and is never given remotely.
#include "engine/storage/Json.h"

namespace ZorvStudio::RemoteConfigs {

struct MotorLevelData {
    bool isTutorial = false;    // "is_tutorial"
    int requiredAmount = 0;     // "required_amount"
    int gamePizzaAmount = 0;    // "game_pizza_amount"
    int moneyMultiplier = 0;    // "money_multiplier"
    int pizzaMultiplier = 0;    // "pizza_multiplier"
    int diamondMultiplier = 0;  // "diamond_multiplier"
    float playerSpeed = 0;      // "player_speed"
    float aiVehicleSpeed = 0;   // "ai_vehicle_speed"
    int rewardPizzaAmount = 0;  // "reward_pizza_amount"
    int ticketPizzaAmount = 0;  // "ticket_pizza_amount": 0 hides the ticket option

    bool operator==(const MotorLevelData&) const = default;
};

void from_json(const engine::Json& json, MotorLevelData& value);
void to_json(engine::Json& json, const MotorLevelData& value);

}  // namespace ZorvStudio::RemoteConfigs
