#pragma once
// The sections of the shop's scroll content, and the hint the shop is giving.
namespace Game::Scripts {

enum class ShopPart { Top = 0, Money = 1, Diamond = 2, Ticket = 3, Bottom = 4, Alien = 5, Woman = 6, Witch = 7 };

enum class ShopTutorialType { None = 0, Diamond = 1, Money = 2 };

}  // namespace Game::Scripts
