#pragma once
// The two legal dialogs, and the consent keys the kit stores answers under.
#include <string_view>

namespace Game::Scripts {

enum class ConsentDialogType { TermsOfService = 0, Gdpr = 1 };

enum class ConsentType { AdsPersonalization = 0 };

constexpr std::string_view ConsentTypeName(ConsentType) { return "AdsPersonalization"; }

}  // namespace Game::Scripts
