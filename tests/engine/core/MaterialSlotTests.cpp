/*
 * Checks material properties stored by name, and the split between a renderer's shared assets and
 * its own copies. Asking a renderer for material(), materials() or materialAt() puts its own copy
 * in the slot, so writes through that pointer leave the asset and other renderers unchanged.
 * Assigning a shared material replaces the copy, and the next access makes a new one. The tests
 * that create objects keep an Engine alive for their whole body.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"

using namespace engine;

namespace {

TEST(MaterialTextures, ByPropertyNameWithOffsetAndScale) {
    Material m("belt");
    // An unset name reads as a texture that tests false, and its scale as (1, 1) rather than zero.
    EXPECT_FALSE(m.GetTexture("_MainTex"));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    m.SetTexture("_MainTex", Texture("planks"));
    m.SetMainTextureOffset(Vector2(0, 2.5f));
    m.SetTextureScale("_Detail", Vector2(3, 3));
    EXPECT_EQ(m.GetTexture("_MainTex").name, "planks");
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 2.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    // Setting a scale is enough to make the property exist; no texture was given for it.
    EXPECT_TRUE(m.HasProperty("_Detail"));
    Material copy;
    copy.CopyPropertiesFrom(m);
    EXPECT_EQ(copy.textures(), m.textures());
}

TEST(RendererMaterials, OwnCopiesLeaveTheAssetsAndOtherRenderersAlone) {
    Engine engine;
    auto wood = std::make_shared<Material>("wood");
    auto metal = std::make_shared<Material>("metal");
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterials({wood, metal});
    b->sharedMaterial = wood;
    ASSERT_EQ(a->sharedMaterials().size(), 2u);
    EXPECT_EQ(a->sharedMaterials()[1], metal);

    std::vector<Material*> own = a->materials();
    ASSERT_EQ(own.size(), 2u);
    own[0]->SetColor("_Color", Color::red);
    own[1]->SetTextureOffset("_MainTex", Vector2(0, 1));
    EXPECT_EQ(a->material(), own[0]);  // the same copy on later calls
    // The copy has taken the asset's place in the slot, so sharedMaterial no longer yields wood
    // here.
    EXPECT_EQ(a->sharedMaterial.get(), own[0]);
    EXPECT_EQ(wood->GetColor("_Color"), Color::clear);
    EXPECT_EQ(metal->GetTextureOffset("_MainTex"), Vector2(0, 0));
    EXPECT_EQ(b->sharedMaterial, wood);

    a->sharedMaterial = metal;  // a new asset: the next write copies it
    Material* again = a->material();
    EXPECT_NE(again, own[0]);
    EXPECT_EQ(again->name(), "metal");
    EXPECT_NE(again, metal.get());
}

TEST(RendererMaterials, OneSlotsCopyIsTheOneTheListGives) {
    Engine engine;
    auto wood = std::make_shared<Material>("wood");
    auto metal = std::make_shared<Material>("metal");
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({wood, metal});
    Material* second = r->materialAt(1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, metal.get());
    EXPECT_EQ(second->name(), "metal");
    EXPECT_EQ(r->materials()[1], second);
    EXPECT_EQ(r->materialAt(0), r->material());
    // An index past the two slots gives null and does not grow the list.
    EXPECT_EQ(r->materialAt(2), nullptr);
}

TEST(RendererMaterials, AnEmptySlotGetsAFreshMaterial) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    Material* m = r->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(r->sharedMaterial.get(), m);
    r->SetSharedMaterials({});
    // An empty list still leaves one slot, holding null.
    EXPECT_EQ(r->sharedMaterials().size(), 1u);
    EXPECT_EQ(r->sharedMaterial, nullptr);
}

}  // namespace
