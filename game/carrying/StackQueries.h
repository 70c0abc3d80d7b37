#pragma once
// What the storages ask of a carried stack, declared below both so storages need not include the
// stack (which includes them). Defined with the stack.
#include <memory>

namespace ZorvStudio::ArcadeIdleSystem {

class Currency;
class IdleStack;

// Whether the stack holds an item of the currency; false for no stack.
bool StackHasCurrency(const IdleStack* stack, const std::shared_ptr<Currency>& currency);

}  // namespace ZorvStudio::ArcadeIdleSystem
