#pragma once
#include <memory>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace ZorvStudio::ArcadeIdleSystem {

class Currency;
class CurrencyFloater;

// The menu manager's part that currency flights use: its floaters, the canvas they fly on and the
// shop's counters they land on. Reached through the game managers' menu manager link.
class ICurrencyMenu {
public:
    virtual ~ICurrencyMenu() = default;
    // The money, diamond or ticket floater; the money one for any other currency.
    virtual CurrencyFloater* GetCurrencyFloater(const std::shared_ptr<Currency>& currency) = 0;
    virtual engine::RectTransform* moneyCanvas() const = 0;
    // The icons of the shop's counters.
    virtual engine::Transform* moneyIcon() const = 0;
    virtual engine::Transform* diamondIcon() const = 0;
    virtual engine::Transform* ticketIcon() const = 0;
    // Calls InitFirstTime on the currency's counter when it is a ticket counter; false when the
    // menu has no counter for the currency.
    virtual bool InitTicketCounter(const std::shared_ptr<Currency>& currency) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
