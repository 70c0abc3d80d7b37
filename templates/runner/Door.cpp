/*
 * Draws a math door, marks it as passed and computes its effect on a value. Start remembers the
 * first type, which Reset later restores through SetType, and both redraw just when the type
 * really changes. CalculateValue depends on the operation and factor alone, not on the type or on
 * isTriggered.
 */
#include "templates/runner/Door.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "framework/core/extensions/NumberFormat.h"

namespace Game::Scripts::Runner {

void Door::Start() {
    isTriggered = false;
    _initialType = doorItem.type;
    UpdateLook();
}

void Door::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag) || isTriggered) return;
    // Neighbours are marked directly, not through their own trigger, so the mark does not spread
    // to doors that only they list.
    for (const auto& ref : neighbourDoors)
        if (Door* neighbour = ref.Get()) neighbour->isTriggered = true;
    isTriggered = true;
}

void Door::SetType(DoorType type) {
    // An unchanged type skips the redraw, so a new title or factor is not shown by such a call.
    if (type == doorItem.type) return;
    doorItem.type = type;
    UpdateLook();
}

// Restores the type alone; isTriggered keeps its state.
void Door::Reset() { SetType(_initialType); }

std::string Door::OperationText() const {
    const char* sign = "";
    switch (doorItem.operation) {
        case OperationType::Add:
            sign = "+";
            break;
        case OperationType::Subtract:
            sign = "-";
            break;
        case OperationType::Multiply:
            sign = "x";
            break;
        case OperationType::Divide:
            sign = "/";
            break;
    }
    std::string text(sign);
    text += ZorvStudio::NumberFormat::Format(doorItem.factor, "");
    return text;
}

void Door::UpdateLook() {
    if (engine::Renderer* renderer = objRenderer.Get()) {
        const std::shared_ptr<engine::Material>& look = doorItem.type == DoorType::Neutral    ? neutralMaterial
                                                        : doorItem.type == DoorType::Negative ? negativeMaterial
                                                                                              : positiveMaterial;
        renderer->sharedMaterial = look;
        // A material without the colour property leaves renderer->color untouched.
        if (look && look->HasProperty(kColor)) renderer->color = look->GetColor(kColor);
    }
    if (engine::TextMeshProUGUI* title = titleText.Get()) title->SetText(doorItem.title);
    if (engine::TextMeshProUGUI* operation = operationText.Get()) operation->SetText(OperationText());
}

// Add and Subtract give the new value; Multiply and Divide give the change to it, as the runner
// level reads them.
float Door::CalculateValue(float value) const {
    // Zero is returned before the operation is looked at, so an Add door of 5 gives 0 here, not 5.
    if (value == 0.0f) return 0.0f;
    const float factor = doorItem.factor;
    switch (doorItem.operation) {
        case OperationType::Add:
            return value + factor;
        case OperationType::Subtract:
            return value - factor;
        case OperationType::Multiply:
            // The gain, not the product: 10 with a factor of 3 gives 30 - 10 = 20.
            return factor * value - value;
        case OperationType::Divide:
            if (factor == 0.0f) {
                engine::Log::Error("Door: a divide door has a factor of 0; set a factor. The value stays as it is.");
                return value;
            }
            // The part taken away, as a positive number for a positive value: 10 with a factor of
            // 4 gives 10 - 2.5 = 7.5.
            return value - value / factor;
    }
    return value;
}

}  // namespace Game::Scripts::Runner
