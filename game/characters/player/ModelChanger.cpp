/*
 * Shows one costume with one vehicle by switching scene objects and particles on and off. Awake
 * reports gaps in the designer's setup, and GetModelAndVehicleGroup looks up the pair, hides the
 * rest and returns what it showed. The two animation calls are passed on to the change controller,
 * if there is one.
 */
#include "game/characters/player/ModelChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/characters/player/ModelChangeController.h"

namespace Game::Scripts {

namespace {

// These lists mirror the two enums; a new member must be added here too, or Awake won't check for
// it.
constexpr ModelType kModels[] = {ModelType::Chef, ModelType::Alien, ModelType::Woman, ModelType::Stickman,
                                 ModelType::Witch};
constexpr VehicleType kVehicles[] = {VehicleType::Hoverboard, VehicleType::Thor, VehicleType::None, VehicleType::Boots};

void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool state) {
    for (const auto& object : objects)
        if (auto* go = object.Get()) go->SetActive(state);
}

}  // namespace

// Checks all 5 × 4 = 20 pairs and only logs, so a gap doesn't stop the scene. None counts as a
// vehicle and needs its own entry.
void ModelChanger::Awake() {
    for (ModelType model : kModels) {
        bool hasGroup = false;
        for (const ModelGroup& group : modelGroups) {
            if (group.modelType != model) continue;
            hasGroup = true;
            for (VehicleType vehicle : kVehicles) {
                bool hasVehicle = false;
                for (const VehicleItem& item : group.vehicleItems) hasVehicle |= item.vehicleType == vehicle;
                if (!hasVehicle)
                    engine::Log::Error(engine::StrCat("ModelChanger on '", gameObject()->name(), "': the ",
                                                      ModelTypeName(model), " group has no ", VehicleTypeName(vehicle),
                                                      " vehicle entry; add one to its vehicleItems."));
            }
        }
        if (!hasGroup)
            engine::Log::Error(engine::StrCat("ModelChanger on '", gameObject()->name(), "': no model group for ",
                                              ModelTypeName(model), "; add one to modelGroups."));
    }
}

// Gives both parts or neither, so a caller needs one test. If entries repeat, the last match wins.
// The pointers lead into modelGroups and its vehicleItems, so they are valid only until those
// vectors change.
ModelChanger::ModelAndVehicle ModelChanger::Find(ModelType model, VehicleType vehicle) {
    ModelAndVehicle found;
    for (ModelGroup& group : modelGroups)
        if (group.modelType == model) found.group = &group;
    if (!found.group) return {};
    for (VehicleItem& item : found.group->vehicleItems)
        if (item.vehicleType == vehicle) found.vehicle = &item;
    return found.vehicle ? found : ModelAndVehicle{};
}

ModelChanger::ModelAndVehicle ModelChanger::GetModelAndVehicleGroup(ModelType model, VehicleType vehicle) {
    // Looked up before anything is switched, so a missing pair leaves the current look on screen
    // instead of an empty figure.
    ModelAndVehicle found = Find(model, vehicle);
    if (!found) {
        engine::Log::Error(engine::StrCat("ModelChanger on '", gameObject()->name(), "': nothing to show for ",
                                          ModelTypeName(model), " with ", VehicleTypeName(vehicle),
                                          "; nothing changed."));
        return {};
    }
    // Hiding comes before showing, so an object listed in two groups, or under two vehicles of
    // this costume, still ends up visible.
    for (ModelGroup& group : modelGroups)
        if (group.modelType != model) SetActiveAll(group.objects, false);
    for (VehicleItem& item : found.group->vehicleItems) {
        if (item.vehicleType == vehicle) continue;
        SetActiveAll(item.vehicleObjects, false);
        // Particles are stopped as well as the objects hidden, since a system need not be part of
        // the vehicle's object list.
        for (const auto& particles : item.particles)
            if (auto* ps = particles.Get()) ps->Stop();
    }
    // Also runs when the costume is already worn, so a change of vehicle alone takes the same
    // path.
    SetActiveAll(found.group->objects, true);
    SetActiveAll(found.vehicle->vehicleObjects, true);
    for (const auto& particles : found.vehicle->particles)
        if (auto* ps = particles.Get()) ps->Play();
    return found;
}

void ModelChanger::StartRotatingAnimation(bool showPopup, ModelType model) {
    if (auto* controller = modelChangeController.Get()) controller->StartRotatingAnimation(showPopup, model);
}

void ModelChanger::StartVipAnimation() {
    if (auto* controller = modelChangeController.Get()) controller->StartVipAnimation();
}

}  // namespace Game::Scripts
