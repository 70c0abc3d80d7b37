/*
 * Tests two camera helpers: one that switches between virtual cameras by type, and one that shakes
 * a camera through its noise gains. The switching tests share three cameras, two of them of the
 * same type, and compare priorities, colliders and targets after each call. The shake tests
 * advance the engine in fixed steps and compare the gains with values worked out from the elapsed
 * share of the shake. Both fixtures build on ManagerTest, whose engine they use.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/state/managers/CameraChanger.h"
#include "game/state/managers/CameraShake.h"
#include "tests/game/state/ManagerFakes.h"

using namespace manager_testing;

namespace {

using CamType = CameraChanger::CamType;

class CameraChangerTest : public ManagerTest {
protected:
    // The base class is constructed before these initialisers run, so its engine is already there
    // when the objects are created.
    CameraChanger* changer = engine::GameObject::Create("CameraChanger")->AddComponent<CameraChanger>();
    engine::Transform* player = engine::GameObject::Create("Player")->transform();
    engine::Transform* zone = engine::GameObject::Create("Zone")->transform();
    std::vector<engine::VirtualCamera*> cams;
    std::vector<engine::Collider*> colliders;

    CameraChangerTest() {
        // Follower, ZoneAvailable, Follower; the last has no collider.
        for (CamType type : {CamType::Follower, CamType::ZoneAvailable, CamType::Follower}) {
            engine::GameObject* go = engine::GameObject::Create("Cam");
            auto* cam = go->AddComponent<engine::VirtualCamera>();
            cam->follow = player;
            cam->lookAt = player;
            // The third camera goes without a collider, so ChangeCam also has to cope with an
            // entry that has none.
            if (cams.size() < 2) colliders.push_back(go->AddComponent<engine::BoxCollider>());
            cams.push_back(cam);
            changer->cameras.push_back({type, cam});
        }
    }
};

TEST_F(CameraChangerTest, ChangeCamRaisesTheTypeAndSwitchesColliders) {
    // Cameras of the chosen type get priority 10 and the others 1; colliders are enabled or
    // disabled to match.
    changer->ChangeCam(CamType::ZoneAvailable);
    EXPECT_EQ(cams[0]->priority, 1);
    EXPECT_EQ(cams[1]->priority, 10);
    EXPECT_EQ(cams[2]->priority, 1);
    EXPECT_FALSE(colliders[0]->enabled());
    EXPECT_TRUE(colliders[1]->enabled());
    for (auto* cam : cams) EXPECT_EQ(cam->follow.Get(), player) << "no target keeps the targets";

    // With a target given, the cameras of the chosen type follow and look at it, while the camera
    // of the other type keeps the player.
    changer->ChangeCam(CamType::Follower, zone);
    EXPECT_EQ(cams[0]->priority, 10);
    EXPECT_EQ(cams[2]->priority, 10) << "every entry of the type";
    EXPECT_EQ(cams[1]->priority, 1);
    EXPECT_TRUE(colliders[0]->enabled());
    EXPECT_FALSE(colliders[1]->enabled());
    EXPECT_EQ(cams[0]->lookAt.Get(), zone);
    EXPECT_EQ(cams[2]->follow.Get(), zone);
    EXPECT_EQ(cams[1]->follow.Get(), player);
}

TEST_F(CameraChangerTest, LookupsActOnTheFirstOfTheTypeAndIgnoreMissingTypes) {
    EXPECT_EQ(changer->GetCameraBy(CamType::Follower), cams[0]);
    changer->ChangeCameraBy(CamType::Follower, {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(cams[0]->followOffset, engine::Vector3(1, 2, 3));
    EXPECT_EQ(cams[0]->aimOffset, engine::Vector3(4, 5, 6));
    // The third camera is also a Follower but stays untouched: the lookup stops at the first
    // match, unlike ChangeCam, which acts on each entry of the type.
    EXPECT_NE(cams[2]->followOffset, engine::Vector3(1, 2, 3));
    changer->ChangeFollower(CamType::ZoneAvailable, zone);
    EXPECT_EQ(cams[1]->follow.Get(), zone);
    EXPECT_EQ(cams[1]->lookAt.Get(), zone);

    // Only the list entry goes; the camera object lives on. Its target and offset can therefore
    // still be read to show that calls for a missing type change nothing.
    changer->cameras.erase(changer->cameras.begin() + 1);
    EXPECT_EQ(changer->GetCameraBy(CamType::ZoneAvailable), nullptr);
    changer->ChangeCameraBy(CamType::ZoneAvailable, {9, 9, 9}, {9, 9, 9});
    changer->ChangeFollower(CamType::ZoneAvailable, player);
    EXPECT_EQ(cams[1]->follow.Get(), zone);
    EXPECT_NE(cams[1]->followOffset, engine::Vector3(9, 9, 9));
}

class CameraShakeTest : public ManagerTest {
protected:
    static constexpr float kStep = 0.125f;  // exact in binary
    engine::VirtualCamera* cam = nullptr;
    CameraShake* shake = nullptr;

    CameraShakeTest() {
        engine::GameObject* go = engine::GameObject::Create("ShakeCam");
        cam = go->AddComponent<engine::VirtualCamera>();
        // The noise stage is in place before the shaker is added, and one frame is run, so tests
        // start with a shaker that has already been through a step.
        cam->AddNoise(7);
        shake = go->AddComponent<CameraShake>();
        engine.Step(kStep);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
};

TEST_F(CameraShakeTest, GainsFallLinearlyToZero) {
    // The arguments are frequency, amplitude and duration. Two steps of 0.125 s are half of the
    // 0.5 s, which leaves 1.0 of the amplitude 2 and 1.5 of the frequency 3. The last two steps go
    // past the end to show that the gains stay at zero and do not turn negative.
    shake->ShakeCamera(3.0f, 2.0f, 0.5f);
    EXPECT_EQ(cam->noise()->amplitudeGain, 2.0f);
    EXPECT_EQ(cam->noise()->frequencyGain, 3.0f);
    Steps(2);
    EXPECT_FLOAT_EQ(cam->noise()->amplitudeGain, 1.0f);
    EXPECT_FLOAT_EQ(cam->noise()->frequencyGain, 1.5f);
    Steps(2);
    EXPECT_EQ(cam->noise()->amplitudeGain, 0.0f);
    EXPECT_EQ(cam->noise()->frequencyGain, 0.0f);
    Steps(2);
    EXPECT_EQ(cam->noise()->amplitudeGain, 0.0f);
}

TEST_F(CameraShakeTest, PausedGameHoldsTheShake) {
    shake->ShakeCamera(3.0f, 2.0f, 0.5f);
    Steps(1);
    const float held = cam->noise()->amplitudeGain;
    engine::Time::SetTimeScale(0.0f);
    // Ten steps make 1.25 s, more than the whole shake, so the gain could not hold if unscaled
    // time were counted. It is held at 1.5, and one step after resuming brings it to 1.0.
    Steps(10);
    EXPECT_EQ(cam->noise()->amplitudeGain, held);
    engine::Time::SetTimeScale(1.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(cam->noise()->amplitudeGain, 1.0f);
}

TEST_F(CameraShakeTest, NewShakeRestartsAndZeroTimeStopsAtOnce) {
    shake->ShakeCamera(3.0f, 2.0f, 0.5f);
    Steps(2);
    // The first shake still has 0.25 s left. The new one replaces it: after 0.5 s of its 1 s the
    // gains are half of 4 and half of 1.
    shake->ShakeCamera(1.0f, 4.0f, 1.0f);
    Steps(4);
    EXPECT_FLOAT_EQ(cam->noise()->amplitudeGain, 2.0f);
    EXPECT_FLOAT_EQ(cam->noise()->frequencyGain, 0.5f);
    // A zero duration clears both gains within the call itself, with no frame needed.
    shake->ShakeCamera(1.0f, 4.0f, 0.0f);
    EXPECT_EQ(cam->noise()->amplitudeGain, 0.0f);
    EXPECT_EQ(cam->noise()->frequencyGain, 0.0f);
    Steps(2);
    EXPECT_EQ(cam->noise()->amplitudeGain, 0.0f);
}

TEST_F(CameraShakeTest, NoNoiseStageIsLoggedAndShakesNothing) {
    // The stage is removed after the shaker was set up, so its absence has to be noticed when
    // ShakeCamera is called. The timer stays at zero, meaning that no shake was started.
    cam->RemoveNoise();
    engine::LogCapture log;
    shake->ShakeCamera(3.0f, 2.0f, 0.5f);
    EXPECT_TRUE(log.Contains("no noise stage"));
    EXPECT_EQ(shake->shakeTimer(), 0.0f);
}

}  // namespace
