// Layer names, masks and the collision matrix.
#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics;

// The calls under test are static, yet names and matrix belong to an engine, so even these tests
// need the fixture's engine alive.
class LayerTest : public PhysicsTest {};

TEST_F(LayerTest, BuiltInNamesAndUserNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // A name that no layer carries gives -1, which is no valid layer number.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");

    EXPECT_TRUE(LayerMask::SetLayerName(3, "Storage"));
    EXPECT_TRUE(LayerMask::SetLayerName(31, "Player"));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 31);
    EXPECT_EQ(LayerMask::LayerToName(3), "Storage");
    // The unknown name adds no bit. The shift is done unsigned because bit 31 is the sign bit of
    // an int; the cast mask is -2147483647.
    EXPECT_EQ(LayerMask::GetMask("Default", "Player", "Nowhere"), static_cast<int>(1u | (1u << 31)));
    EXPECT_EQ(LayerMask::GetMask({"Storage", "Water"}), (1 << 3) | (1 << 4));
}

TEST_F(LayerTest, RefusesBuiltInAndOutOfRangeLayers) {
    engine::LogCapture capture;
    EXPECT_FALSE(LayerMask::SetLayerName(0, "Floor"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Floor"));
    EXPECT_FALSE(LayerMask::SetLayerName(-1, "Floor"));
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    // One entry for each refused name. The capture keeps adding up, so the two out-of-range matrix
    // calls below bring it to five.
    EXPECT_EQ(capture.entries().size(), 3u);
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 40));
    EXPECT_EQ(capture.entries().size(), 5u);
}

TEST_F(LayerTest, MatrixIsSymmetricAndReversible) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 11));
    // Set as (11, 3) and read in both orders, so a matrix that stored one half would fail.
    Physics::IgnoreLayerCollision(11, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 11));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    Physics::IgnoreLayerCollision(3, 11, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 3));
}

TEST_F(LayerTest, EachEngineHasItsOwnLayers) {
    LayerMask::SetLayerName(8, "Player");
    Physics::IgnoreLayerCollision(8, 9);
    {
        // While this second engine lives, the static calls answer from it, with default names and
        // matrix. Leaving the block destroys it, and the fixture's engine answers again.
        engine::Engine other;
        EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    }
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
}

}  // namespace
}  // namespace physicstest
