// Particles in the picture: camera-facing squares of their colour and size, fading over their
// life, hidden behind solid shapes.
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Mathf.h"
#include "tests/engine/view/ViewFixture.h"

namespace viewtest {
namespace {

// Sets a camera ten metres back from the origin, where the emitters are placed, and judges the
// particles by counting or probing pixels in the rendered picture.
struct ParticlePicture : ViewTest {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f});

    // The object stays inactive until its settings are in, so the system does not start with
    // defaults. Zero speed keeps the particles stacked on one spot, and a rate of 60 matches one
    // per frame of 1/60 second.
    ParticleSystem* Emitter(Vector3 at, Color colour, float size, float lifetime) {
        GameObject* go = GameObject::Create("Sparks");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* system = go->AddComponent<ParticleSystem>();
        system->main.startSpeed = 0.0f;
        system->main.startSize = size;
        system->main.startColor = colour;
        system->main.startLifetime = lifetime;
        system->emission.rateOverTime = 60.0f;
        go->SetActive(true);
        return system;
    }
    // Adds up the predicate's bool results, so the count is in pixels.
    static int Count(const Picture& picture, bool (*is)(Rgba8)) {
        int n = 0;
        for (Rgba8 p : picture.pixels()) n += is(p);
        return n;
    }
};

// The expected side is 960 / (2 * 0.577 * 10), about 83 pixels, so roughly 6900 red ones within 15
// percent. After 1 + 45 frames the particle is at 46/60 of its one second life; 30 more take it
// past the end and no red may remain.
TEST_F(ParticlePicture, AParticleIsASquareOfItsSizeAndColourThatFadesOverItsLife) {
    ParticleSystem* sparks = Emitter({0, 0, 0}, Color::red, 1.0f, 1.0f);
    Frame();
    ASSERT_GT(sparks->particleCount(), 0);
    sparks->Stop();  // the particles out go on living
    const Picture fresh = Render();
    // One metre at ten metres with 60 degrees of view: 960 / (2 tan 30 * 10) pixels.
    const float side = kHeight / (2.0f * std::tan(30.0f * Mathf::Deg2Rad) * 10.0f);
    const int red = Count(fresh, IsRed);
    EXPECT_NEAR(red, side * side, side * side * 0.15f);
    const Vector2 centre = Projected(*camera, {0, 0, 0});
    EXPECT_TRUE(IsRed(At(fresh, centre))) << Describe(At(fresh, centre));
    for (int i = 0; i < 45; ++i) Frame();
    const Rgba8 late = At(Render(), centre);
    EXPECT_LT(late.r, At(fresh, centre).r) << "three quarters through its life it shows less";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Count(Render(), IsRed), 0);
}

TEST_F(ParticlePicture, ASolidShapeInFrontHidesThem) {
    Emitter({0, 0, 0}, Color::red, 1.0f, 5.0f);
    // The thin cube stands at z = -2, between the camera at -10 and the particles at 0, and is
    // wide enough to cover them entirely.
    Shape(PrimitiveShape::Cube, {0, 0, -2}, {3, 3, 0.2f}, Color::blue);
    Frame();
    const Picture picture = Render();
    EXPECT_EQ(Count(picture, IsRed), 0);
    EXPECT_GT(Count(picture, IsBlue), 1000);
}

}  // namespace
}  // namespace viewtest
