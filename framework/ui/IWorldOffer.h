#pragma once
// The world offer a popup belongs to. The popup only tells it the player skipped it.
namespace ZorvStudio {

class IWorldOffer {
public:
    virtual ~IWorldOffer() = default;
    virtual void SendSkipEvent() = 0;
};

}  // namespace ZorvStudio
