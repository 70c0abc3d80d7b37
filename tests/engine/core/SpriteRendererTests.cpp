/*
 * Checks that a sprite renderer starts without a sprite and that its bounds follow the scale of
 * its parent.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/rendering/SpriteRenderer.h"

using namespace engine;

namespace {

TEST(SpriteRendererTest, ShowsItsSpriteInAUnitSquareScaledByTheTransform) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale(Vector3(2, -3, 1));
    GameObject* go = GameObject::Create("icon", parent->transform());
    go->transform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* r = go->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(r->sprite);
    r->sprite = Sprite("oven_icon");
    EXPECT_EQ(r->sprite.name, "oven_icon");
    Bounds b = r->bounds();
    // The local x of 1 is doubled to 2 by the parent. The scale of -3 still gives a height of 3,
    // and the square has no depth.
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    EXPECT_EQ(b.size(), Vector3(2, 3, 0));
}

}  // namespace
