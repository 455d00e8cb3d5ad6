// The layer matrix, the pair bookkeeping, the shared query targets and the tyre curves.
#include "engine/physics/HexPrism.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/SharedShapes.h"
#include "engine/physics/WheelFrictionCurve.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

using namespace engine::physics;

TEST(LayerMatrixTest, SymmetricAndAllOnByDefault) {
    LayerMatrix m;
    EXPECT_TRUE(m.Collide(0, 31));
    m.Set(3, 8, false);
    EXPECT_FALSE(m.Collide(3, 8));
    EXPECT_FALSE(m.Collide(8, 3));
    EXPECT_TRUE(m.Collide(3, 3));
    EXPECT_EQ(m.Row(3), AllLayers & ~(1u << 8));
    m.Set(8, 3, true);
    EXPECT_TRUE(m.Collide(3, 8));
    EXPECT_FALSE(m.Collide(-1, 0)); // out of range never collides
    EXPECT_FALSE(m.Collide(0, 32));
}

TEST(PairTrackerTest, EnterStayExitAndRemoval) {
    PairTracker t;
    uint64_t ab = PairTracker::Key(7, 3), ac = PairTracker::Key(3, 9);
    EXPECT_EQ(ab, PairTracker::Key(3, 7));
    EXPECT_EQ(PairTracker::First(ab), 3);
    EXPECT_EQ(PairTracker::Second(ab), 7);

    t.BeginStep();
    EXPECT_EQ(t.Touch(ab), PairTracker::Phase::Enter);
    EXPECT_EQ(t.Touch(ac), PairTracker::Phase::Enter);
    EXPECT_TRUE(t.EndStep().empty());

    t.BeginStep();
    EXPECT_EQ(t.Touch(ab), PairTracker::Phase::Stay);
    EXPECT_EQ(t.EndStep(), std::vector<uint64_t>{ac}); // not seen this step: exit

    t.BeginStep();
    t.Touch(ab);
    t.Touch(ac);
    t.EndStep();
    EXPECT_EQ(t.RemoveAll(3).size(), 2u);
    EXPECT_EQ(t.Count(), 0u);
}

TEST(WheelFrictionCurveTest, RisesToTheExtremumFallsToTheAsymptote) {
    WheelFrictionCurve f = WheelFrictionCurve::Forward(); // 0.4/1 -> 0.8/0.5
    EXPECT_FLOAT_EQ(f.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(f.Evaluate(0.4f), 1);
    EXPECT_FLOAT_EQ(f.Evaluate(-0.4f), 1); // symmetric in the slip's sign
    EXPECT_FLOAT_EQ(f.Evaluate(0.8f), 0.5f);
    EXPECT_FLOAT_EQ(f.Evaluate(5), 0.5f);
    EXPECT_FLOAT_EQ(f.Evaluate(0.2f), 0.75f);    // ease-out rise: 0.5 * (2 - 0.5)
    EXPECT_NEAR(f.Evaluate(0.6f), 0.75f, 1e-6f); // halfway down the smooth fall
    WheelFrictionCurve s = WheelFrictionCurve::Sideways();
    EXPECT_FLOAT_EQ(s.Evaluate(0.2f), 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.75f);
}

// Colliders of one shape share one query target and one Bullet hull; another shape or margin gets its
// own; what no collider holds is forgotten, so the shelf stays as long as the distinct shapes in use.
TEST(SharedShapesTest, OneTargetAndHullPerDistinctShapeForAsLongAsItIsHeld) {
    SharedShapes shelf;
    auto tile = [] { return SweepTarget::Hull(HexPrismPoints(1, 1, 0), 0.04f); };
    auto a = shelf.Share(tile());
    EXPECT_EQ(shelf.Share(tile()), a);
    EXPECT_EQ(a->FaceCount(), 8u);
    EXPECT_NE(shelf.Share(SweepTarget::Hull(HexPrismPoints(1, 1, 0), 0.05f)), a); // other rounding
    EXPECT_NE(shelf.Share(SweepTarget::Hull(HexPrismPoints(0.97f, 1.1f, 0.1f), 0.04f)), a);
    EXPECT_EQ(shelf.Share(std::nullopt), nullptr); // a mesh: Bullet answers its queries
    for (int i = 0; i < 300; ++i)                  // shapes made and let go, as a stage's tiles are
        shelf.Share(SweepTarget::Sphere(engine::Vec3(0), 0.01f * float(i + 1)));
    EXPECT_LT(shelf.TargetCount(), 150u);
    EXPECT_EQ(shelf.Share(tile()), a); // still held: still shared

    auto hull = [](float margin, float top) {
        auto h = std::make_unique<btConvexHullShape>();
        for (const engine::Vec3& p : HexPrismPoints(1, 1, top))
            h->addPoint(btVector3(p.x, p.y, p.z), false);
        h->recalcLocalAabb();
        h->setMargin(margin);
        return std::unique_ptr<btCollisionShape>(std::move(h));
    };
    auto h = shelf.Share(hull(0.04f, 0));
    EXPECT_EQ(shelf.Share(hull(0.04f, 0)), h);
    EXPECT_NE(shelf.Share(hull(0.05f, 0)), h);
    EXPECT_NE(shelf.Share(hull(0.04f, 0.1f)), h);
    auto box = shelf.Share(std::make_unique<btBoxShape>(btVector3(1, 1, 1))); // kept as it is
    EXPECT_NE(shelf.Share(std::make_unique<btBoxShape>(btVector3(1, 1, 1))), box);
    EXPECT_EQ(shelf.HullCount(), 3u);
}
