#pragma once
// How a stand-in's asynchronous request ended (the service SDK's task): completed, cancelled or
// faulted, with its result when there is one. Handed to the caller's continuation on the main thread.
#include <string>
#include <variant>

#include "engine/storage/EnumNames.h"

namespace engine {

enum class TaskState { Completed, Cancelled, Faulted };
ZS_JSON_ENUM(TaskState, {TaskState::Completed, "Completed"}, {TaskState::Cancelled, "Cancelled"},
             {TaskState::Faulted, "Faulted"})

template <typename T = std::monostate>
struct TaskResult {
    TaskState state = TaskState::Completed;
    std::string error;  // why a faulted task failed
    T result{};

    bool isCanceled() const { return state == TaskState::Cancelled; }
    bool isFaulted() const { return state == TaskState::Faulted; }
    bool isCompletedSuccessfully() const { return state == TaskState::Completed; }
};

}  // namespace engine
