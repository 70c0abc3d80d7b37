/*
 * Tells three wallet currencies apart by number: money, diamond and ticket.
 */
#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

enum class CurrencyType { Money = 0, Diamond = 1, Ticket = 2 };

}  // namespace ZorvStudio::ArcadeIdleSystem
