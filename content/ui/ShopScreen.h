#pragma once
// The shop screen of "GameUI" under the shop's object: the full-screen panel behind the counters with
// its sections of offers (money packs, free and bought diamonds, free and bought tickets), the
// close button, the hand pointer of the two hints, the scroll's end check, and the HUD's shop
// button that pulses. The offer keys name records of the remote "shop_offers" table.
#include <string_view>

#include "content/ui/GameUi.h"

namespace Game::Content::Ui {

inline constexpr std::string_view kFreeDiamondOffer = "free_diamond";
inline constexpr std::string_view kFreeTicketOffer = "free_ticket";
inline constexpr std::string_view kMoneyPackOffer = "money_pack_1";
inline constexpr std::string_view kBigMoneyPackOffer = "money_pack_2";
inline constexpr std::string_view kTicketPackOffer = "ticket_pack_1";
// The elite pack's bundle, claimed again every elitePackClaimHour hours.
inline constexpr std::string_view kEliteOffer = "elite_pack";

// Builds into the interface's live shop object; without one nothing is built (logged).
void BuildShopScreen(const GameUiParts& parts);

}  // namespace Game::Content::Ui
