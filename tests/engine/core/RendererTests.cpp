/*
 * Checks that a renderer's world bounds are derived from its mesh and the full transform chain,
 * and that visibility follows the active state.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"

using namespace engine;

namespace {

TEST(RendererTest, BoundsFollowTheMeshTransformAndScale) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* go = GameObject::Create("box", parent->transform());
    go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveShape::Cylinder);
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform()->SetLocalPosition(Vector3(1, 0, 0));
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // lies on its side
    // The cylinder is 2 tall and 1 across. The turn lays its height along x, giving (2, 1, 1), and
    // the parent's scale doubles that to (4, 2, 2). The local offset of 1 doubles as well.
    Bounds b = r->bounds();
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    EXPECT_EQ(b.size(), Vector3(4, 2, 2));
    EXPECT_TRUE(r->isVisible());
    go->SetActive(false);
    EXPECT_FALSE(r->isVisible());
}

TEST(RendererTest, NoMeshGivesAnEmptyBoxAtTheObject) {
    Engine engine;
    GameObject* go = GameObject::Create("bare");
    go->transform()->SetPosition(Vector3(3, 4, 5));
    // Without a mesh the box shrinks to a point at the object's position, not at the origin.
    Bounds b = go->AddComponent<MeshRenderer>()->bounds();
    EXPECT_EQ(b.center, Vector3(3, 4, 5));
    EXPECT_EQ(b.size(), Vector3::zero);
}

}  // namespace
