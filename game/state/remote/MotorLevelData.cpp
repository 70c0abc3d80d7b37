/*
 * Converts one mini game level between its record and a JSON object. Reading and writing name the
 * same ten keys, so an object written here reads back under the same names.
 */
#include "game/state/remote/MotorLevelData.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, MotorLevelData& value) {
    // The record's name goes along with the check, which comes before any member is looked up.
    RequireObject(json, "MotorLevelData");
    ReadMember(json, "is_tutorial", value.isTutorial);
    ReadMember(json, "required_amount", value.requiredAmount);
    ReadMember(json, "game_pizza_amount", value.gamePizzaAmount);
    ReadMember(json, "money_multiplier", value.moneyMultiplier);
    ReadMember(json, "pizza_multiplier", value.pizzaMultiplier);
    ReadMember(json, "diamond_multiplier", value.diamondMultiplier);
    // The two speeds are the record's only floats; the other members are ints and one switch.
    ReadMember(json, "player_speed", value.playerSpeed);
    ReadMember(json, "ai_vehicle_speed", value.aiVehicleSpeed);
    ReadMember(json, "reward_pizza_amount", value.rewardPizzaAmount);
    ReadMember(json, "ticket_pizza_amount", value.ticketPizzaAmount);
}

void to_json(engine::Json& json, const MotorLevelData& value) {
    // Starts from an empty object, so whatever json held before is dropped.
    json = engine::Json::object();
    json["is_tutorial"] = value.isTutorial;
    json["required_amount"] = value.requiredAmount;
    json["game_pizza_amount"] = value.gamePizzaAmount;
    json["money_multiplier"] = value.moneyMultiplier;
    json["pizza_multiplier"] = value.pizzaMultiplier;
    json["diamond_multiplier"] = value.diamondMultiplier;
    json["player_speed"] = value.playerSpeed;
    json["ai_vehicle_speed"] = value.aiVehicleSpeed;
    json["reward_pizza_amount"] = value.rewardPizzaAmount;
    json["ticket_pizza_amount"] = value.ticketPizzaAmount;
}

}  // namespace ZorvStudio::RemoteConfigs
