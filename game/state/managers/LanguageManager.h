/*
 * Adds only an object name to the singleton base; it holds no language data or logic.
 */
#pragma once
#include <string_view>

#include "framework/core/events/Singleton.h"

namespace Game::Scripts::Managers {

// An empty manager.
class LanguageManager : public ZorvStudio::Singleton<LanguageManager> {
public:
    static constexpr std::string_view kObjectName = "LanguageManager";
};

}  // namespace Game::Scripts::Managers
