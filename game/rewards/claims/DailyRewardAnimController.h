/*
 * Open and Close both go through Set, which remembers the last state and leaves the animator alone
 * when nothing changes.
 */
#pragma once
// Opens and closes the calendar's animator ("IsOpened"), only on a change.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class DailyRewardAnimController : public engine::Behaviour {
public:
    static constexpr std::string_view kIsOpened = "IsOpened";

    engine::Ref<engine::Animator> animator;

    void Open() { Set(true); }
    void Close() { Set(false); }
    bool isOpened() const { return _isOpened; }

private:
    void Set(bool state) {
        if (_isOpened == state) return;
        // Recorded even without an animator, so isOpened still answers for the last request.
        _isOpened = state;
        if (animator) animator->SetBool(kIsOpened, state);
    }

    bool _isOpened = false;
};

}  // namespace Game::Scripts
