#pragma once
// The kinds of café customer (the factory roads have their own CustomerType).

namespace Game::Scripts::Characters {

enum class CustomerType { Normal = 0, Party = 1, Vip = 2 };

}  // namespace Game::Scripts::Characters
