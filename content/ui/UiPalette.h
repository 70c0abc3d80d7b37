#pragma once
// The interface's colours, in one place: the shared ones first, then each screen's names for the
// colours it uses (a shared colour under the screen's own name, or one only that screen has).
// A screen's file takes its section with `using namespace Palette::<Screen>;`.
#include "engine/core/Color.h"

namespace Game::Content::Ui::Palette {

using engine::Color;

// ---- Shared
inline constexpr Color kPanel(0.16f, 0.18f, 0.26f, 1.0f);   // popup and panel backs
inline constexpr Color kButton(0.98f, 0.66f, 0.15f, 1.0f);  // the main action
inline constexpr Color kClose(0.85f, 0.25f, 0.2f, 1.0f);    // close buttons
inline constexpr Color kCard(0.22f, 0.25f, 0.36f, 1.0f);    // cards and tiles on a panel
inline constexpr Color kTrack(0.1f, 0.1f, 0.14f, 1.0f);     // bar tracks
inline constexpr Color kGreen(0.35f, 0.8f, 0.3f, 1.0f);     // money, bar fills
inline constexpr Color kDiamond(0.35f, 0.85f, 1.0f, 1.0f);
inline constexpr Color kTicket(1.0f, 0.55f, 0.2f, 1.0f);
inline constexpr Color kGlyph(0.08f, 0.1f, 0.14f, 1.0f);   // dark glyphs on bright icons
inline constexpr Color kNight(0.12f, 0.14f, 0.22f, 1.0f);  // full-screen backs

namespace Hud {
inline constexpr Color kPanelColor = kPanel;
inline constexpr Color kButtonColor = kButton;
inline constexpr Color kCounterBack(0.1f, 0.1f, 0.14f, 0.85f);
inline constexpr Color kMoneyColor = kGreen;
inline constexpr Color kDiamondColor = kDiamond;
inline constexpr Color kTicketColor = kTicket;
inline constexpr Color kGlyphColor = kGlyph;
}  // namespace Hud

namespace Rewards {
inline constexpr Color kDim(0.0f, 0.0f, 0.0f, 0.6f);
inline constexpr Color kPanelColor = kPanel;
inline constexpr Color kButtonColor = kButton;
inline constexpr Color kCloseColor = kClose;
inline constexpr Color kCardBack(0.3f, 0.22f, 0.5f, 1.0f);
inline constexpr Color kCardFace(0.42f, 0.32f, 0.66f, 1.0f);
inline constexpr Color kAdMark(0.9f, 0.2f, 0.6f, 1.0f);
inline constexpr Color kTileColor = kCard;
inline constexpr Color kAchieved(0.3f, 0.75f, 0.35f, 0.55f);
inline constexpr Color kLock(0.1f, 0.1f, 0.14f, 0.8f);
inline constexpr Color kStamp(0.9f, 0.15f, 0.15f, 0.9f);
inline constexpr Color kBadge(0.95f, 0.2f, 0.2f, 1.0f);
}  // namespace Rewards

namespace Staff {
inline constexpr Color kPanelColor = kPanel;
inline constexpr Color kRowColor(0.24f, 0.27f, 0.36f, 1.0f);
inline constexpr Color kTrackColor = kTrack;
inline constexpr Color kFillColor = kGreen;
inline constexpr Color kBuyColor = kButton;
inline constexpr Color kAdColor(0.55f, 0.35f, 0.9f, 1.0f);
inline constexpr Color kTabColor(0.3f, 0.5f, 0.85f, 1.0f);
inline constexpr Color kLockColor(0.12f, 0.12f, 0.16f, 0.92f);
}  // namespace Staff

namespace Shop {
inline constexpr Color kShopBack = kNight;
inline constexpr Color kCardBack = kCard;
inline constexpr Color kBuyButton(0.18f, 0.45f, 0.3f, 1.0f);
inline constexpr Color kFreeButton(0.2f, 0.3f, 0.55f, 1.0f);
inline constexpr Color kMoneyIcon = kGreen;
inline constexpr Color kDiamondIcon = kDiamond;
inline constexpr Color kTicketIcon = kTicket;
inline constexpr Color kHandColor(1.0f, 0.9f, 0.3f, 1.0f);
}  // namespace Shop

namespace Map {
inline constexpr Color kLand(0.42f, 0.66f, 0.38f, 1.0f);
inline constexpr Color kCurtain(0.45f, 0.27f, 0.14f, 1.0f);
inline constexpr Color kAreaButton = kButton;
inline constexpr Color kNextButton(0.55f, 0.55f, 0.6f, 1.0f);
inline constexpr Color kPopupBack = kPanel;
inline constexpr Color kBarTrack = kTrack;
inline constexpr Color kBarFill = kGreen;
}  // namespace Map

namespace Costumes {
inline constexpr Color kCardColor(0.28f, 0.32f, 0.44f, 1.0f);
}  // namespace Costumes

namespace Motorbike {
inline constexpr Color kPopupBack = kPanel;
inline constexpr Color kAdButton(0.3f, 0.75f, 0.35f, 1.0f);
inline constexpr Color kTicketButton(0.95f, 0.6f, 0.2f, 1.0f);
inline constexpr Color kClose = Palette::kClose;
inline constexpr Color kTrack = Palette::kTrack;
inline constexpr Color kFill = kGreen;
}  // namespace Motorbike

namespace AppServices {
inline constexpr Color kPanel(0.16f, 0.2f, 0.3f, 1.0f);
inline constexpr Color kAction(0.2f, 0.65f, 0.3f, 1.0f);
inline constexpr Color kClose = Palette::kClose;
}  // namespace AppServices

namespace Developer {
inline constexpr Color kBack(0.12f, 0.13f, 0.18f, 0.97f);
inline constexpr Color kButton = Palette::kButton;
inline constexpr Color kDanger(0.75f, 0.22f, 0.2f, 1.0f);
inline constexpr Color kToggleBack(0.3f, 0.32f, 0.4f, 1.0f);
inline constexpr Color kField(0.22f, 0.24f, 0.32f, 1.0f);
}  // namespace Developer

namespace SdkSample {
inline constexpr Color kBackground(0.12f, 0.13f, 0.17f, 1.0f);
inline constexpr Color kRow(0.2f, 0.22f, 0.28f, 1.0f);
inline constexpr Color kField(0.92f, 0.92f, 0.94f, 1.0f);
inline constexpr Color kButton(0.25f, 0.55f, 0.95f, 1.0f);
}  // namespace SdkSample

namespace Tutorial {
inline constexpr Color kBannerColor(0.12f, 0.14f, 0.22f, 0.9f);
inline constexpr Color kPendingColor = kButton;
inline constexpr Color kArrowColor(1.0f, 0.85f, 0.1f, 1.0f);
}  // namespace Tutorial

}  // namespace Game::Content::Ui::Palette
