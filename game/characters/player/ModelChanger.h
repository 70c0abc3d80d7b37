#pragma once
// Shows the chosen costume with the chosen vehicle and hides every other one.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/looks/ModelGroup.h"

namespace Game::Scripts {

class ModelChangeController;

class ModelChanger : public engine::Behaviour {
public:
    struct ModelAndVehicle {
        ModelGroup* group = nullptr;
        VehicleItem* vehicle = nullptr;
        explicit operator bool() const { return group && vehicle; }
    };

    std::vector<ModelGroup> modelGroups;
    engine::Ref<ModelChangeController> modelChangeController;

    // A costume without a group, or a group without an entry for every vehicle kind, is logged.
    void Awake() override;

    // The group and vehicle entry (of several matches, the last), valid for the call's duration;
    // empty when there is none.
    ModelAndVehicle Find(ModelType model, VehicleType vehicle);
    // Shows the pair and hides the rest. A missing pair is logged and nothing changes.
    ModelAndVehicle GetModelAndVehicleGroup(ModelType model, VehicleType vehicle);

    void StartRotatingAnimation(bool showPopup, ModelType model);
    void StartVipAnimation();

private:
    ModelType _currentModel = ModelType::Chef;  // kept for the designers; nothing reads it
};

}  // namespace Game::Scripts
