#pragma once
// A math door: its look follows its type, its text shows the operation and factor, and the
// player's passage triggers it and its neighbours (a pair of doors is passed once).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "templates/runner/DoorItem.h"

namespace Game::Scripts::Runner {

class Door : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";
    // The material's main colour, which the drawn colour follows.
    static constexpr const char* kColor = "_Color";

    DoorItem doorItem;
    engine::Ref<engine::Renderer> objRenderer;
    std::shared_ptr<engine::Material> positiveMaterial;
    std::shared_ptr<engine::Material> negativeMaterial;
    std::shared_ptr<engine::Material> neutralMaterial;
    engine::Ref<engine::TextMeshProUGUI> titleText;
    engine::Ref<engine::TextMeshProUGUI> operationText;
    std::vector<engine::Ref<Door>> neighbourDoors;
    bool isTriggered = false;
    DoorType _initialType = DoorType::Positive;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetType(DoorType type);
    void Reset();
    // The door's result for `value` (see the table in the .cpp).
    float CalculateValue(float value) const;
    // "+5", "-5", "x2", "/2"; the factor alone for an operation without a sign.
    std::string OperationText() const;

private:
    void UpdateLook();
};

}  // namespace Game::Scripts::Runner
