// The first level as a player sees it, through the off-screen picture of a fresh boot: the camera's
// framing and clamp, the prices on the buy zones and the customers' request bubbles.
#include <set>
#include <string>

#include "content/prefabs/FollowCamera.h"
#include "content/ui/GainRise.h"
#include "engine/camera/Camera.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/view/FrameRenderer.h"
#include "game/buildings/Building.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/zones/DropZone.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;

namespace {

constexpr int kWidth = 540, kHeight = 960;

class WorldPicture : public BootedGame {
protected:
    engine::FrameRenderer renderer;

    static bool Clear(engine::Rgba8 p) { return p == engine::Picture::ToRgba8(engine::FrameRenderer::kClearColor); }
    static double ClearShare(const engine::Picture& picture) {
        return static_cast<double>(CountIn(picture, {0, 0, kWidth, kHeight}, Clear)) / (kWidth * kHeight);
    }
    // A world point on the picture (rows from the top).
    static engine::Vector2 OnPicture(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const float sx = static_cast<float>(kWidth) / engine::Camera::screenWidth();
        const float sy = static_cast<float>(kHeight) / engine::Camera::screenHeight();
        return {s.x * sx, (engine::Camera::screenHeight() - s.y) * sy};
    }
    static bool InFrame(engine::Vector3 world) {
        engine::Vector2 p = OnPicture(world);
        return p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight;
    }
    // The picture box round a flat square of `size` centred on `centre`.
    static PictureBox SquareOf(engine::Vector3 centre, engine::Vector3 size) {
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (float dx : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f}) {
                engine::Vector2 p = OnPicture(centre + engine::Vector3(dx * size.x, 0.0f, dz * size.z));
                left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y),
                bottom = std::max(bottom, p.y);
            }
        return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right) + 1,
                static_cast<int>(bottom) + 1};
    }
    // Pixels that change when the label shows another text, inside and outside `box`.
    std::pair<int, int> Changed(engine::TextMeshProUGUI& label, const std::string& other, const PictureBox& box) {
        const engine::Picture before = renderer.Render(kWidth, kHeight);
        const std::string text = label.text();
        label.SetText(other);
        const engine::Picture after = renderer.Render(kWidth, kHeight);
        label.SetText(text);
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (before.At(x, y) == after.At(x, y)) continue;
                const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                ++(in ? inside : outside);
            }
        return {inside, outside};
    }
};

TEST_F(WorldPicture, TheStartFrameIsFullAndColourfulAndShowsTheOpeningObjects) {
    Boot boot(folder);
    Enter(boot);
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    EXPECT_LT(ClearShare(picture), 0.05);
    std::set<uint32_t> colours;
    for (engine::Rgba8 p : picture.pixels()) colours.insert(p.r << 16 | p.g << 8 | p.b);
    EXPECT_GE(colours.size(), 16u);
    // What the first steps need in sight: the chef, the starting money, the dough table's zone, the
    // checkout and the hire zone.
    for (const char* name : {"Player", "StartMoney", "DoughTableBuy", "Checkout", "WorkerHire"}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(InFrame(go->transform()->position())) << name;
    }
}

TEST_F(WorldPicture, TheFollowCameraKeepsTheGroundInViewWhereverTheChefGoes) {
    Boot boot(folder);
    Enter(boot);
    engine::GameObject* chef = engine::GameObject::Find("Player");
    ASSERT_NE(chef, nullptr);
    // The floor's corners and the middle of each edge, just inside the walls.
    for (engine::Vector3 at :
         {engine::Vector3(-14, 0.52f, -14), engine::Vector3(14, 0.52f, -14), engine::Vector3(-14, 0.52f, 14),
          engine::Vector3(14, 0.52f, 14), engine::Vector3(0, 0.52f, 14), engine::Vector3(-14, 0.52f, 0)}) {
        chef->transform()->SetPosition(at);
        boot.Run(1);
        EXPECT_LT(ClearShare(renderer.Render(kWidth, kHeight)), 0.05) << at.x << ", " << at.z;
    }
    // Away from the edges the chef stays in the middle of the picture.
    chef->transform()->SetPosition({0, 0.52f, 2});
    boot.Run(1);
    engine::Vector2 p = OnPicture(chef->transform()->position());
    EXPECT_NEAR(p.x, kWidth / 2.0f, 2.0f);
    EXPECT_NEAR(p.y, kHeight / 2.0f, 40.0f);
}

TEST_F(WorldPicture, ABuyZoneShowsItsPriceInsideItsSquare) {
    Boot boot(folder);
    Enter(boot);
    engine::GameObject* buy = engine::GameObject::Find("DoughTableBuy");
    ASSERT_NE(buy, nullptr);
    auto* zone = buy->GetComponent<ZorvStudio::ArcadeIdleSystem::DropZone>();
    ASSERT_NE(zone, nullptr);
    engine::TextMeshProUGUI* cost = zone->zoneUI.costText.Get();
    ASSERT_NE(cost, nullptr);
    EXPECT_FALSE(cost->text().empty());
    auto [inside, outside] = Changed(*cost, "888", SquareOf(buy->transform()->position(), {2.5f, 0.0f, 2.5f}));
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // A crate set on the pad hides the price under it: world texts are not drawn over what stands
    // in front of them.
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->transform()->SetPosition(buy->transform()->position() + engine::Vector3(0.0f, 0.75f, 0.0f));
    crate->transform()->SetLocalScale({2.7f, 1.5f, 2.7f});
    crate->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
    crate->AddComponent<engine::MeshRenderer>()->color = engine::Color(0.5f, 0.3f, 0.2f, 1.0f);
    auto [hidden, elsewhere] = Changed(*cost, "888", SquareOf(buy->transform()->position(), {2.5f, 0.0f, 2.5f}));
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(WorldPicture, AServedCustomerShowsItsRequestCountOverItsHead) {
    Boot boot(folder);
    Enter(boot);
    Game::Scripts::CustomerStacker* waiting = nullptr;
    for (int i = 0; i < 1500 && !waiting; ++i) {
        boot.Run(1);
        for (auto* stacker : engine::FindObjectsOfType<Game::Scripts::CustomerStacker>())
            if (auto* request = stacker->resVars[0].requestObject.Get(); request && request->activeInHierarchy())
                waiting = stacker;
    }
    ASSERT_NE(waiting, nullptr) << "no customer asked for anything";
    // The chef by the checkout, so the road is in view.
    engine::GameObject::Find("Player")->transform()->SetPosition({5, 0.52f, 0});
    boot.Run(1);
    engine::TextMeshProUGUI* count = waiting->resVars[0].capacityText.Get();
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->text().empty());
    // The count's rectangle, projected, lies over the customer's head and takes the changed pixels.
    const engine::Picture shown = renderer.Render(kWidth, kHeight);
    const PictureBox box = BoxOf(*count, shown);
    const engine::Vector2 head = OnPicture(waiting->transform()->position() + engine::Vector3(0, 1.2f, 0));
    EXPECT_LT(box.bottom, head.y + 5);
    auto [inside, outside] =
        Changed(*count, count->text() == "9" ? "8" : "9", {box.left - 2, box.top - 2, box.right + 2, box.bottom + 2});
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(WorldPicture, TheChefsStackShowsEveryItemItCarries) {
    Boot boot(folder);
    Enter(boot);
    auto stand = [&](const char* name, float seconds) {
        engine::GameObject* chef = engine::GameObject::Find("Player");
        chef->transform()->SetPosition(engine::GameObject::Find(name)->transform()->position() +
                                       engine::Vector3(0, 0.52f, 0));
        boot.Run(static_cast<int>(seconds * 60.0f));
    };
    stand("StartMoney", 2.0f);
    stand("DoughTableBuy", 6.0f);
    stand("DoughTableOutput", 6.0f);
    auto* stack = engine::GameObject::Find("PlayerStack")->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>();
    ASSERT_NE(stack, nullptr);
    ASSERT_GE(stack->allResItems.size(), 3u);
    // Off the table, so only the stack's dough is in view there.
    stand("WorkerHire", 1.0f);
    // Walking towards the camera, the arms in view.
    engine::GameObject::Find("Player")->transform()->SetEulerAngles({0, 180, 0});
    boot.Run(1);
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    std::vector<engine::Vector2> seen;
    for (const auto& ref : stack->allResItems) {
        ASSERT_TRUE(ref);
        // The item is what the picture shows at its centre: without it that pixel changes.
        const engine::Vector2 at = OnPicture(ref->transform()->position());
        ref->gameObject()->SetActive(false);
        const engine::Picture without = renderer.Render(kWidth, kHeight);
        ref->gameObject()->SetActive(true);
        // Each item of the tower shows some of itself (its rim at least) where it is.
        int changed = 0;
        for (int y = static_cast<int>(at.y) - 30; y < at.y + 30; ++y)
            for (int x = static_cast<int>(at.x) - 30; x < at.x + 30; ++x)
                changed += picture.At(x, y) == without.At(x, y) ? 0 : 1;
        EXPECT_GT(changed, 10) << "the item at " << at.x << ", " << at.y << " is hidden";
        for (const engine::Vector2& other : seen) EXPECT_GT((other - at).magnitude(), 2.0f) << "two items on one spot";
        seen.push_back(at);
    }
}

TEST_F(WorldPicture, AFullStackShowsTheMaxSignOverItsTopItem) {
    Boot boot(folder);
    Enter(boot);
    auto* stack = engine::GameObject::Find("PlayerStack")->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>();
    ASSERT_NE(stack, nullptr);
    engine::GameObject* chef = engine::GameObject::Find("Player");
    auto stand = [&](const char* name, float seconds) {
        chef->transform()->SetPosition(engine::GameObject::Find(name)->transform()->position() +
                                       engine::Vector3(0, 0.52f, 0));
        boot.Run(static_cast<int>(seconds * 60.0f));
    };
    engine::GameObject* sign = stack->capacityObject.Get();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->activeInHierarchy()) << "the sign shows over an empty stack";
    stand("StartMoney", 2.0f);
    stand("DoughTableBuy", 6.0f);
    for (int i = 0; i < 3600 && stack->currentCapacity < stack->collectCapacity; ++i)
        stand("DoughTableOutput", 1.0f / 60.0f);
    ASSERT_EQ(stack->currentCapacity, stack->collectCapacity);
    stand("WorkerHire", 0.5f);
    ASSERT_TRUE(sign->activeInHierarchy());
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    const PictureBox box = BoxOf(*static_cast<engine::RectTransform*>(sign->transform()), picture);
    // Over the tower: the sign's box lies above the top item's centre.
    const engine::Vector2 top = OnPicture(stack->allResItems.back()->transform()->position());
    EXPECT_LT(box.bottom, top.y + 5);
    EXPECT_GT(box.right - box.left, 10);
    // Red with white letters.
    EXPECT_GT(CountIn(picture, box, [](engine::Rgba8 p) { return p.r > 180 && p.g < 80 && p.b < 80; }), 20);
    EXPECT_GT(Bright(picture, box), 10);
}

TEST_F(WorldPicture, TheLevelProgressBarShowsItsIconItsLabelAndItsCount) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(60);
    engine::GameObject* chef = engine::GameObject::Find("Player");
    engine::GameObject* anchor = engine::GameObject::Find("LevelProgressAnchor");
    ASSERT_NE(anchor, nullptr);
    // The bar fades in over the hall when a building is bought, with the chef below it.
    const engine::Vector3 at = anchor->transform()->position();
    chef->transform()->SetPosition({at.x, 0.52f, at.z - 4.0f});
    engine::GameObject::Find("DoughTable")->GetComponent<Game::Scripts::Building>()->UnlockBuilding(true);
    boot.Run(90);
    for (const char* name : {"LevelProgressIcon", "LevelProgressLabel", "LevelProgressText"}) {
        engine::GameObject* part = engine::GameObject::Find(name);
        ASSERT_NE(part, nullptr) << name;
        ASSERT_TRUE(part->activeInHierarchy()) << name;
    }
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    // The icon is drawn where its rectangle is: hidden, those pixels change and no others.
    engine::GameObject* iconObject = engine::GameObject::Find("LevelProgressIcon");
    const PictureBox icon = BoxOf(*iconObject->GetComponent<engine::Image>(), picture);
    iconObject->SetActive(false);
    const engine::Picture without = renderer.Render(kWidth, kHeight);
    iconObject->SetActive(true);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (picture.At(x, y) == without.At(x, y)) continue;
            const bool in = x >= icon.left - 2 && x < icon.right + 2 && y >= icon.top - 2 && y < icon.bottom + 2;
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, (icon.right - icon.left) * (icon.bottom - icon.top) / 3) << "the icon";
    EXPECT_EQ(outside, 0) << "the icon";
    // The label and the count are drawn inside their own rectangles only.
    for (const char* name : {"LevelProgressLabel", "LevelProgressText"}) {
        auto* text = engine::GameObject::Find(name)->GetComponent<engine::TextMeshProUGUI>();
        const PictureBox box = BoxOf(*text, picture);
        auto [inside, outside] = Changed(*text, "88 / 88", {box.left - 2, box.top - 2, box.right + 2, box.bottom + 2});
        EXPECT_GT(inside, 10) << name;
        EXPECT_EQ(outside, 0) << name;
    }
}

TEST_F(WorldPicture, FlatThingsOnTheFloorNeverShareAHeightWhereTheyOverlap) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(60);
    // Every drawn slab under 12 cm thick near the floor (tiles, pads, zones, markers, shadows) and
    // the floor itself: their top faces, in world space.
    struct Top {
        std::string name;
        float y, minX, maxX, minZ, maxZ;
    };
    std::vector<Top> tops;
    for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        auto* filter = r->GetComponent<engine::MeshFilter>();
        if (!r->isVisible() || !filter || !filter->mesh || !(r->color.a > 0.0f)) continue;
        const engine::Matrix4x4 m = r->transform()->localToWorldMatrix();
        const engine::Bounds& b = filter->mesh->bounds;
        engine::Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const engine::Vector3 c = m.MultiplyPoint3x4(
                        b.center + engine::Vector3(sx * b.extents.x, sy * b.extents.y, sz * b.extents.z));
                    low = engine::Vector3::Min(low, c);
                    high = engine::Vector3::Max(high, c);
                }
        const bool floor = r->gameObject()->name() == "Floor" || r->gameObject()->name() == "Ground";
        if (!floor && (high.y - low.y > 0.12f || high.y > 0.3f)) continue;
        tops.push_back({r->gameObject()->name(), high.y, low.x, high.x, low.z, high.z});
    }
    ASSERT_GT(tops.size(), 20u);
    // Where two overlap, a millimetre at least between their tops keeps the depth test decided.
    int fights = 0;
    for (size_t i = 0; i < tops.size(); ++i)
        for (size_t j = i + 1; j < tops.size(); ++j) {
            const Top& a = tops[i];
            const Top& b = tops[j];
            const float dx = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
            const float dz = std::min(a.maxZ, b.maxZ) - std::max(a.minZ, b.minZ);
            if (dx <= 1e-3f || dz <= 1e-3f || std::fabs(a.y - b.y) >= 1e-3f) continue;
            if (++fights <= 10) ADD_FAILURE() << a.name << " and " << b.name << " share the height " << a.y;
        }
    EXPECT_EQ(fights, 0);
}

TEST_F(WorldPicture, MoneyCreditedWithoutAFlightRisesAsPlusNFromTheChef) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(30);
    engine::GameObject* chef = engine::GameObject::Find("Player");
    auto* rise = chef->GetComponent<Game::Content::Models::GainRise>();
    ASSERT_NE(rise, nullptr);
    const engine::Picture before = renderer.Render(kWidth, kHeight);
    ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(7);
    boot.Run(2);
    engine::TextMeshProUGUI* label = rise->lastShown();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->gameObject()->activeInHierarchy());
    EXPECT_EQ(label->text(), "+7");
    // Drawn over the chef's head, rising.
    const engine::Picture shown = renderer.Render(kWidth, kHeight);
    const PictureBox box = BoxOf(*label, shown);
    const engine::Vector2 head = OnPicture(chef->transform()->position() + engine::Vector3(0, 1.0f, 0));
    EXPECT_LT(box.bottom, head.y + 5);
    EXPECT_NEAR((box.left + box.right) * 0.5f, head.x, 20.0f);
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) changed += shown.At(x, y) == before.At(x, y) ? 0 : 1;
    EXPECT_GT(changed, 20);
    const float firstY = label->transform()->position().y;
    boot.Run(20);
    EXPECT_GT(label->transform()->position().y, firstY);
    boot.Run(60);
    EXPECT_FALSE(label->gameObject()->activeInHierarchy()) << "the gain stays";
    // Money spent shows nothing.
    ZorvStudio::ArcadeIdleSystem::IdleInventory::SpendMoney(5);
    boot.Run(2);
    EXPECT_FALSE(label->gameObject()->activeInHierarchy());
}

}  // namespace
