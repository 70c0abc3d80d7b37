#pragma once
// What a math door does to the runner's value, and how it looks.
#include <string>

namespace Game::Scripts::Runner {

enum class DoorType { Positive = 0, Negative = 1, Neutral = 2 };
enum class OperationType { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

struct DoorItem {
    DoorType type = DoorType::Positive;
    OperationType operation = OperationType::Add;
    float factor = 0.0f;
    std::string title;
};

}  // namespace Game::Scripts::Runner
