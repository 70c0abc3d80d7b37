/*
 * Builds the runner scene in code from a layout file and registers it, so that the scene system
 * can make it on demand. The layout is read once, at registration, and each build of the scene
 * uses that same copy. A build first writes the layout's speeds and swipe values into the shared
 * game settings, then hangs the rig, the track and the platform under a root that is switched off.
 * Parts find each other through pointers set here, or through tags and object names taken from the
 * runner classes' own constants. The root goes on last, so new parts and links belong before that
 * step.
 */
#include "content/prefabs/RunnerRecipe.h"

// The scene's sections: the rig (path follower, mover, relative follower, player and cameras),
// the track (ground, obstacles, doors, collectibles), the platform with the finish.
#include <algorithm>
#include <memory>
#include <optional>

#include "content/data/RunnerLayout.h"
#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/RunnerSwipe.h"
#include "content/ui/UiBuild.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/state/managers/CameraShake.h"
#include "game/state/managers/GameSettings.h"
#include "game/state/managers/Level.h"
#include "templates/runner/Collectible.h"
#include "templates/runner/CollectibleManager.h"
#include "templates/runner/Door.h"
#include "templates/runner/HighScorePlatform.h"
#include "templates/runner/MoveParent.h"
#include "templates/runner/ObstacleManager.h"
#include "templates/runner/Player.h"
#include "templates/runner/RelativeFollower.h"

namespace Game::Content::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vector3;
namespace Runner = Scripts::Runner;

// The doors, the ground, the platform's boxes and the finish all take their width from this, so
// the track can be widened here. Positions come from the layout and do not follow.
constexpr float kTrackWidth = 6.0f;
const Color kPositive(0.25f, 0.78f, 0.35f, 1.0f);
const Color kNegative(0.86f, 0.24f, 0.22f, 1.0f);
const Color kNeutral(0.6f, 0.6f, 0.62f, 1.0f);

// Tags the object and gives it a trigger box centred on its origin. Callers raise the object by
// half its height to stand the box on the ground. The tag replaces whatever the object had before.
void Trigger(GameObject* go, const Vector3& size, const char* tag) {
    go->SetTag(tag);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
}

// Makes a new material on each call, so changing one door's material leaves the other door alone.
// The colour is stored under the name that the door class declares.
std::shared_ptr<engine::Material> DoorMaterial(const char* name, Color color) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(Runner::Door::kColor, color);
    return material;
}

// A world canvas facing back down the path, `width` by `height` metres, centred at `at`.
engine::RectTransform* Sign(const std::string& name, engine::Transform* parent, Vector3 at, float width, float height) {
    // One canvas unit is a centimetre: a sign 2.2 metres wide gets a rect of 220 units, shrunk by
    // 0.01. Labels on it are sized in these units too, so a text size of 70 comes to about 0.7
    // metres.
    constexpr float kUnit = 0.01f;
    // The object is made with a RectTransform from the start; the cast two lines on is valid only
    // because of that.
    GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetLayer(Ui::kUiLayer);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({width / kUnit, height / kUnit});
    rect->SetLocalScale({kUnit, kUnit, kUnit});
    rect->SetLocalPosition(at);
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    return rect;
}

// What BuildRig hands back for later links. These are plain pointers into the scene; they keep
// nothing alive.
struct Rig {
    Runner::Player* player = nullptr;
    Runner::RelativeFollower* follower = nullptr;
};

// Makes the path with its follower, the moving parent that carries the player and the relative
// follower, and the cameras. Several objects take their tag or name from constants of the runner
// and camera classes, so those strings are links and not just labels.
Rig BuildRig(const RunnerLayout& layout, engine::Transform* root) {
    GameObject* path = GameObject::Create("Path", root);
    auto* spline = path->AddComponent<engine::Spline>();
    spline->SetType(engine::SplineType::Linear);
    spline->SetPoints(layout.path);
    GameObject* pathFollower = GameObject::Create("PathFollower", root);
    pathFollower->SetTag(Runner::MoveParent::kFollowerTag);
    pathFollower->AddComponent<engine::SplineFollower>()->SetSpline(spline);

    GameObject* mover = GameObject::Create("Rig", root);
    // The rig starts on the path's first point. The layout needs at least one point, since front()
    // on an empty list is undefined.
    mover->transform()->SetPosition(layout.path.front());
    mover->AddComponent<Runner::MoveParent>();
    Rig rig;
    // The relative follower and the player are both children of the mover, so they ride along the
    // path with it, and their own movement adds to that.
    rig.follower = GameObject::Create("RelativeFollower", mover->transform())->AddComponent<Runner::RelativeFollower>();
    GameObject* player = GameObject::Create("Player", mover->transform());
    player->SetTag("Player");
    GameObject* model = GameObject::Create("Model", player->transform());  // the first child leans
    Parts::Look(model, PrimitiveShape::Capsule, {0.0f, 1.0f, 0.0f}, {0.8f, 1.0f, 0.8f},
                Color(0.2f, 0.45f, 0.95f, 1.0f));
    auto* body = player->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity: code moves the player, not forces, yet the body still lets
    // the trigger boxes on the track report contact.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    rig.player = player->AddComponent<Runner::Player>();
    rig.player->rotationSpeed = layout.rotationSpeed;
    rig.player->relativeFollower = rig.follower->transform();

    GameObject* camera = GameObject::Create("Main Camera", root);
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::CameraBrain>();
    GameObject* followerCam = GameObject::Create(std::string(Scripts::Managers::CameraShake::kObjectName), root);
    followerCam->SetTag(Runner::HighScorePlatform::kFollowerCamTag);
    auto* virtualCam = followerCam->AddComponent<engine::VirtualCamera>();
    // The noise is put on before the shake component joins the same object, so it is there for the
    // shake to work with.
    virtualCam->AddNoise();
    virtualCam->follow = player->transform();
    virtualCam->lookAt = player->transform();
    // The camera sits 5.5 above and 7.5 behind the player and aims 6 ahead, so more of the coming
    // track is in view than of what has been passed.
    virtualCam->followOffset = {0.0f, 5.5f, -7.5f};
    virtualCam->aimOffset = {0.0f, 0.0f, 6.0f};
    followerCam->AddComponent<Scripts::Managers::CameraShake>();
    return rig;
}

// The outer object stays at the layout's position and the model under it is what the obstacle
// component holds and moves. Box, tag and look are therefore all on the model.
void BuildObstacle(const RunnerObstacle& o, engine::Transform* root) {
    GameObject* go = GameObject::Create(o.name, root);
    go->transform()->SetPosition(o.position);
    GameObject* model = GameObject::Create(o.name + "Model", go->transform());
    // Raised by half its height so that it stands on the layout's point: a box 2 high is centred 1
    // above it.
    model->transform()->SetLocalPosition({0.0f, o.size.y * 0.5f, 0.0f});
    Parts::Look(model, PrimitiveShape::Cube, Vector3::zero, o.size, Color(0.95f, 0.55f, 0.15f, 1.0f));
    // On the model rather than the outer object, so that the trigger travels with the visible box.
    Trigger(model, o.size, Runner::Player::kObstacleTag);
    auto* obstacle = go->AddComponent<Runner::Obstacle>();
    obstacle->type = o.type;
    obstacle->speed = o.speed;
    obstacle->model = model->transform();
    obstacle->oscillation = {o.firstAngle, o.lastAngle};
    obstacle->rotating.angles = o.axis;
    obstacle->moving.waypoints = o.waypoints;
    // The first target is the place where the model already is, so this must come after the model
    // has been raised. Read earlier, it would be the outer object's origin, half sunk into the
    // ground.
    obstacle->_currentTargetPosition = model->transform()->localPosition();
}

// Builds one door of the pair, without its neighbour: BuildRunner links the two once both exist.
Runner::Door* BuildDoor(const RunnerDoor& d, engine::Transform* root) {
    // Half the track less 0.8, that is 2.2 of 6 metres, so two doors side by side leave room
    // between and beside them.
    const Vector3 size(kTrackWidth * 0.5f - 0.8f, 2.4f, 0.3f);
    GameObject* go = GameObject::Create(d.name, root);
    go->transform()->SetPosition(d.position + Vector3(0.0f, size.y * 0.5f, 0.0f));
    Trigger(go, size, "Untagged");
    // The stretched cube is a child of its own, so the scale does not distort the sign or the
    // trigger box, which belong to the unscaled door object.
    GameObject* panel = GameObject::Create(d.name + "Panel", go->transform());
    panel->transform()->SetLocalScale(size);
    panel->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(PrimitiveShape::Cube);
    auto* renderer = panel->AddComponent<engine::MeshRenderer>();
    renderer->color = Color(1.0f, 1.0f, 1.0f, 0.75f);
    // The panel is 0.3 thick, so its near face lies at -0.15; the sign at -0.2 floats 0.05 in
    // front of it and is not hidden inside.
    engine::RectTransform* sign = Sign(d.name + "Sign", go->transform(), {0.0f, 0.3f, -0.2f}, size.x, 1.6f);
    auto* door = go->AddComponent<Runner::Door>();
    door->doorItem = d.item;
    // The door gets the renderer and three ready materials, one for each kind of effect, so it can
    // change its look without making anything.
    door->objRenderer = renderer;
    door->positiveMaterial = DoorMaterial("DoorPositive", Color(kPositive.r, kPositive.g, kPositive.b, 0.8f));
    door->negativeMaterial = DoorMaterial("DoorNegative", Color(kNegative.r, kNegative.g, kNegative.b, 0.8f));
    door->neutralMaterial = DoorMaterial("DoorNeutral", Color(kNeutral.r, kNeutral.g, kNeutral.b, 0.8f));
    // The operation takes the upper 65 percent of the sign and the title the rest. Both start
    // empty, since their words depend on the door's item.
    door->operationText = Ui::Label(d.name + "Operation", sign, {0.0f, 0.35f}, {1.0f, 1.0f}, "", 70.0f);
    door->titleText = Ui::Label(d.name + "Title", sign, {0.0f, 0.0f}, {1.0f, 0.35f}, "", 36.0f);
    return door;
}

void BuildCollectible(const RunnerCollectible& c, engine::Transform* root) {
    GameObject* go = GameObject::Create(c.name, root);
    go->transform()->SetPosition(c.position + Vector3(0.0f, 0.6f, 0.0f));
    // A quarter turn about x stands the flat cylinder on its edge, so the coin shows its round
    // face to the player coming down the path.
    go->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    Parts::Look(go, PrimitiveShape::Cylinder, Vector3::zero, {0.7f, 0.08f, 0.7f}, Color(1.0f, 0.82f, 0.1f, 1.0f));
    go->SetTag("Untagged");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    // Wider than the coin, whose radius is about 0.35, so a near miss still collects it.
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    auto* collectible = go->AddComponent<Runner::Collectible>();
    // Type and factor must equal those of the coin item that BuildRunner puts into the manager's
    // list; change them in both places.
    collectible->type = Runner::CollectibleItem::Type::CollectibleType1;
    collectible->factorType = Runner::CollectibleItem::FactorType::Positive;
    collectible->valueOfCollectible = c.value;
}

// Lays out the score blocks behind one another, links them to the platform with its camera, and
// sets the finish trigger as a separate object under the scene's root.
void BuildPlatform(const RunnerPlatform& p, engine::Transform* root) {
    GameObject* go = GameObject::Create("HighScorePlatform", root);
    go->transform()->SetPosition(p.position);
    auto* platform = go->AddComponent<Runner::HighScorePlatform>();
    platform->minScore = p.minScore;
    platform->maxScore = p.maxScore;
    platform->blockOffset = {0.0f, 0.0f, p.blockSpacing};
    GameObject* cam = GameObject::Create("PlatformCam", go->transform());
    auto* virtualCam = cam->AddComponent<engine::VirtualCamera>();
    virtualCam->priority = 0;
    virtualCam->followOffset = {0.0f, 7.0f, -9.0f};
    platform->virtualCam = virtualCam;
    platform->blockParent = go->transform();
    // A quarter of the width, 1.5 metres: two boxes 3 wide, centred at -1.5 and 1.5, cover the
    // full 6 metres.
    const float half = kTrackWidth * 0.25f;
    int index = 0;
    // The lowest score is also the step: from 10 to 50 gives blocks for 10, 20, 30, 40 and 50.
    // With a top of 35 the last block is 30. The lowest score must be above zero, or the loop
    // would not advance.
    for (int score = p.minScore; score <= p.maxScore; score += p.minScore, ++index) {
        GameObject* blockGo = GameObject::Create("Block" + std::to_string(score), go->transform());
        blockGo->transform()->SetLocalPosition(platform->blockOffset * static_cast<float>(index));
        auto* block = blockGo->AddComponent<Runner::HighScoreBlock>();
        block->score = score;
        // Steps five colours at a time and wraps round, so that neighbours differ clearly: with 12
        // colours the blocks take 0, 5, 10, 3 and so on. The list must not be empty, because its
        // size is the divisor.
        block->color = platform->colors[static_cast<size_t>(index * 5) % platform->colors.size()];
        for (int side = 0; side < 2; ++side) {
            GameObject* box = GameObject::Create(side ? "Right" : "Left", blockGo->transform());
            box->transform()->SetLocalPosition({side ? half : -half, 0.1f, 0.0f});
            // The box fills nine tenths of the spacing, which leaves a visible gap between one
            // block and the next.
            box->transform()->SetLocalScale({kTrackWidth * 0.5f, 0.2f, p.blockSpacing * 0.9f});
            box->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(PrimitiveShape::Cube);
            box->AddComponent<engine::MeshRenderer>();
            // Made under the unscaled block first and moved afterwards with its world pose kept.
            // Created directly under the flat, wide box it would take on that box's scale and be
            // stretched.
            engine::RectTransform* sign =
                Sign(box->name() + "Sign", blockGo->transform(), {side ? half : -half, 0.6f, 0.0f}, 2.0f, 0.8f);
            Ui::Label(box->name() + "Score", sign, engine::Vector2::zero, engine::Vector2::one, "", 50.0f);
            // The score text sits under the box's object for the block to find.
            sign->SetParent(box->transform(), true);
            (side ? block->rightBox : block->leftBox) = box;
        }
        // Called only now, when both boxes and the labels under them are in place for it to fill.
        block->SetScore();
        platform->blocks.emplace_back(block);
    }
    GameObject* finish = GameObject::Create("Finish", root);
    // The box is 2 high and raised by 1, so it rests on the layout's finish point. It spans the
    // full track, so the player cannot run past beside it.
    finish->transform()->SetPosition(p.finish + Vector3(0.0f, 1.0f, 0.0f));
    Trigger(finish, {kTrackWidth, 2.0f, 0.5f}, Runner::Player::kFinishTag);
}

void BuildRunner(const RunnerLayout& layout) {
    // A reference to the shared settings: the six values below are overwritten for the whole game,
    // while the other settings keep what they had.
    auto& settings = ZorvStudio::ArcadeIdleSystem::GameSettings::Current();
    settings.followerSpeed = layout.settings.followerSpeed;
    settings.relativeFollowDelay = layout.settings.relativeFollowDelay;
    settings.playerFollowDelay = layout.settings.playerFollowDelay;
    settings.relativeSwipeSensibility = layout.settings.relativeSwipeSensibility;
    settings.relativeSwipeDeadZone = layout.settings.relativeSwipeDeadZone;
    settings.playerTransformClamp = layout.settings.playerTransformClamp;

    GameObject* root = GameObject::Create(std::string(kRunnerScene));
    root->SetActive(false);  // every link is set before anything wakes
    engine::Transform* t = root->transform();
    auto* level = GameObject::Create("Level", t)->AddComponent<Scripts::Managers::Level>();
    level->hasLevelBeforeSuccess = true;
    Rig rig = BuildRig(layout, t);
    // The swipe reader needs the rig's relative follower, so it is added after the rig is built.
    auto* swipe = level->gameObject()->AddComponent<RunnerSwipe>();
    swipe->level = level;
    swipe->follower = rig.follower;

    // The lowest and highest z are searched for, so the path's points need not come in order along
    // the track.
    float nearZ = layout.path.front().z, farZ = nearZ;
    for (const Vector3& point : layout.path) {
        nearZ = std::min(nearZ, point.z);
        farZ = std::max(farZ, point.z);
    }
    GameObject* floor = GameObject::Create("Ground", t);
    // The slab is 0.1 thick and centred at -0.05, so its top lies at height zero. For a path from
    // z 0 to 100 the centre is 50 and the length 104, which gives 2 metres of ground beyond each
    // end. It is centred on x 0, whatever the path does sideways.
    floor->transform()->SetPosition({0.0f, -0.05f, (nearZ + farZ) * 0.5f});
    Parts::Look(floor, PrimitiveShape::Cube, Vector3::zero, {kTrackWidth, 0.1f, farZ - nearZ + 4.0f},
                Color(0.78f, 0.8f, 0.84f, 1.0f));

    GameObject::Create(std::string(Runner::ObstacleManager::kObjectName), t)->AddComponent<Runner::ObstacleManager>();
    for (const RunnerObstacle& o : layout.obstacles) BuildObstacle(o, t);
    Runner::Door* first = BuildDoor(layout.doors[0], t);
    Runner::Door* second = BuildDoor(layout.doors[1], t);
    // Each door must know the other, so both are built before either is linked.
    first->neighbourDoors = {second};
    second->neighbourDoors = {first};

    auto* collectibles = GameObject::Create(std::string(Runner::CollectibleManager::kObjectName), t)
                             ->AddComponent<Runner::CollectibleManager>();
    // The list opens with an item left at its defaults, then the coin. Another kind of collectible
    // needs its own entry here besides its objects on the track.
    auto none = std::make_shared<Runner::CollectibleItem>();
    auto coin = std::make_shared<Runner::CollectibleItem>();
    coin->type = Runner::CollectibleItem::Type::CollectibleType1;
    coin->factorType = Runner::CollectibleItem::FactorType::Positive;
    collectibles->allCollectableItems = {none, coin};
    for (const RunnerCollectible& c : layout.collectibles) BuildCollectible(c, t);
    BuildPlatform(layout.platform, t);
    root->SetActive(true);
}

}  // namespace

// Returns false and registers nothing when the layout cannot be loaded. As the file is read here,
// later changes to it show only after another registration, not on reloading the scene.
bool RegisterRunnerScene(engine::Engine& engine, const std::string& dataFolder) {
    // The reader logs the fault; the scene is then not registered.
    std::optional<RunnerLayout> layout = RunnerLayout::Load(dataFolder + "/levels/Runner.json");
    if (!layout) return false;
    // The registered builder outlives this function and may run many times, so it shares ownership
    // of the layout. BuildRunner takes it as const, so one build cannot alter the next.
    auto shared = std::make_shared<RunnerLayout>(std::move(*layout));
    engine.scenes().registry().Register(std::string(kRunnerScene), [shared](engine::Scene) { BuildRunner(*shared); });
    return true;
}

}  // namespace Game::Content::Prefabs
