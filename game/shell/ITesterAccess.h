#pragma once
#include "game/shell/TesterStatus.h"

namespace Game::Scripts {

// The tester panel's access check, which the menus ask before showing developer tools.
class ITesterAccess {
public:
    virtual ~ITesterAccess() = default;
    virtual TesterStatus Status() const = 0;
    virtual bool IsPremiumUser() const = 0;
    virtual void ShowPinUI() = 0;
};

}  // namespace Game::Scripts
