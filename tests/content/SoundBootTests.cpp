// The level's sounds from a fresh boot, on SDL's dummy driver: what the audio plays, with which
// volume and pitch, as the chef collects, buys and carries, and nothing once the sound is off.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/buildings/Building.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

class SoundBoot : public BootedGame {
protected:
    SoundBoot() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~SoundBoot() override { unsetenv("SDL_AUDIODRIVER"); }

    static std::vector<engine::AudioVoiceRecord> Played(const std::string& clip) {
        std::vector<engine::AudioVoiceRecord> out;
        for (const auto& r : engine::AudioSystem::Get().played())
            if (r.clip == clip) out.push_back(r);
        return out;
    }
    // Puts the chef on the named object and lets `seconds` pass.
    static void StandOn(Boot& boot, const std::string& name, float seconds) {
        engine::GameObject* chef = engine::GameObject::Find("Player");
        engine::GameObject* at = engine::GameObject::Find(name);
        ASSERT_TRUE(chef && at) << name;
        chef->transform()->SetPosition(at->transform()->position() + engine::Vector3(0.0f, 0.52f, 0.0f));
        boot.Run(static_cast<int>(seconds * 60.0f));
    }
    static bool Unlocked(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* building = go ? go->GetComponent<Game::Scripts::Building>() : nullptr;
        return building && building->isUnlocked;
    }
};

TEST_F(SoundBoot, CollectingRaisesTheStacksPitchAndTheSoundSwitchSilencesIt) {
    Boot boot(folder);
    ASSERT_TRUE(engine::AudioSystem::Get().OpenDevice());
    Enter(boot);
    StandOn(boot, "StartMoney", 2.0f);
    ASSERT_GT(IdleInventory::TotalMoney(), 0);
    StandOn(boot, "DoughTableBuy", 6.0f);
    ASSERT_TRUE(Unlocked("DoughTable"));
    StandOn(boot, "DoughTableOutput", 8.0f);
    EXPECT_EQ(Played("DefaultMusic").size(), 1u);  // the level's music, fading in
    const auto stack = Played("stack");
    ASSERT_GE(stack.size(), 3u);
    for (size_t i = 1; i < stack.size(); ++i) EXPECT_GE(stack[i].pitch, stack[i - 1].pitch) << i;
    EXPECT_GT(stack.back().pitch, stack.front().pitch);
    EXPECT_FLOAT_EQ(stack.front().volume, 1.0f);

    // Sound off: the dough goes on the machine's input with no sound, and the stack's pick-ups stay silent.
    Game::Scripts::Managers::PersistManager::Instance()->SetSoundsEnabled(false);
    const size_t before = engine::AudioSystem::Get().played().size();
    StandOn(boot, "PizzaMachineInput", 4.0f);
    StandOn(boot, "DoughTableOutput", 4.0f);
    EXPECT_EQ(engine::AudioSystem::Get().played().size(), before);
}

}  // namespace
