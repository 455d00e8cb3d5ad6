/*
 * Checks the scene hierarchy through small object trees built in a world that the fixture
 * inherits. The tests write poses, parents, sibling positions, names, flags and layers, then
 * compare the results with values worked out by hand. Most of the pose tests turn on one path: a
 * world write is converted into the parent's space, and a world read combines the ancestors'
 * scale, rotation and position. Refused calls are checked twice, by the state they leave unchanged
 * and by the error text that a capture sink collected.
 */
#include "SceneTestWorld.h"

#include "engine/core/Log.h"

#include "tests/support/ExpectVec.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::scene;

namespace {
struct TransformTest : ::testing::Test, scenetest::SceneTestWorld {};

using tests::support::ExpectVec;
void ExpectSameRotation(const Quat& a, const Quat& b) {
    // A quaternion and its negation describe the same rotation, and their dot product is -1.
    // Taking the absolute value accepts either sign, while two different rotations fall below 1.
    EXPECT_NEAR(std::abs(math::Dot(a, b)), 1.0f, 1e-5f);
}
} // namespace

TEST_F(TransformTest, ChildWorldPoseFromParentByHand) {
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent.GetTransform());
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(math::Euler(0, 90, 0)); // +Z maps to +X
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // The parent's scale turns the local (0,0,1) into (0,0,2), its rotation turns that into
    // (2,0,0), and its position gives (12,0,0).
    ExpectVec(c.Position(), {12, 0, 0});
    ExpectVec(c.Forward(), {1, 0, 0});
    ExpectVec(c.LossyScale(), {2, 2, 2});
    ExpectVec(c.EulerAngles(), {0, 90, 0});

    c.SetPosition({10, 4, 0}); // world write goes back through the parent
    // Relative to the parent the new position is (0,4,0). Undoing a turn about Y leaves that as it
    // is, and undoing the scale of 2 gives (0,2,0).
    ExpectVec(c.LocalPosition(), {0, 2, 0});
    ExpectVec(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectVec(p.InverseTransformDirection(p.TransformDirection({0, 0, 1})), {0, 0, 1});
    // Element 3 of the matrix holds the translation, so it has to agree with the position that is
    // read separately.
    ExpectVec(Vec3(c.LocalToWorldMatrix()[3]), c.Position());

    c.SetRotation(math::Euler(0, 180, 0));
    // The parent already turns by 90 degrees, so a world yaw of 180 leaves 90 for the local
    // rotation.
    ExpectSameRotation(c.LocalRotation(), math::Euler(0, 90, 0));
}

TEST_F(TransformTest, RotationReadsAreCanonical) {
    auto& go = world.CreateObject("a");
    go.GetTransform().SetRotation(Quat(-0.5f, 0.5f, 0.5f, 0.5f));
    Quat q = go.GetTransform().Rotation();
    // Of the two quaternions for one rotation, reads return the one whose w is not negative. Both
    // the world and the local read keep this rule.
    EXPECT_GE(q.w, 0.0f);
    EXPECT_NEAR(q.x, -0.5f, 1e-6f);
    EXPECT_GE(go.GetTransform().LocalRotation().w, 0.0f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    a.GetTransform().SetPosition({5, 0, 0});
    a.GetTransform().SetRotation(math::Euler(0, 90, 0));
    b.GetTransform().SetPosition({1, 2, 3});
    b.GetTransform().SetRotation(math::Euler(10, 20, 30));
    Quat before = b.GetTransform().Rotation();

    // With the default argument the local values are recomputed so that the world pose stays put,
    // both when a parent is gained and when it is dropped.
    b.GetTransform().SetParent(&a.GetTransform());
    ExpectVec(b.GetTransform().Position(), {1, 2, 3});
    ExpectSameRotation(b.GetTransform().Rotation(), before);
    b.GetTransform().SetParent(nullptr);
    ExpectVec(b.GetTransform().Position(), {1, 2, 3});

    b.GetTransform().SetParent(&a.GetTransform(), false); // local values kept
    ExpectVec(b.GetTransform().LocalPosition(), {1, 2, 3});
    // Under a yaw of 90 degrees +Z goes to +X and +X goes to -Z, so the kept local (1,2,3) becomes
    // (3,2,-1). Adding the parent's (5,0,0) gives (8,2,-1).
    ExpectVec(b.GetTransform().Position(), {8, 2, -1});
}

TEST_F(TransformTest, RefusesCyclesAndLogsIt) {
    log::CaptureSink sink;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a.GetTransform());
    a.GetTransform().SetParent(&b.GetTransform());
    // A refused call leaves the hierarchy as it was: a is still a root and b is still its child.
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(sink.ContainsError("Cannot parent a under its own descendant b"));
}

TEST_F(TransformTest, SetSiblingIndexClampsIntoTheRemainingChildren) {
    struct Case {
        int from, to;
        const char* order;
    };
    // The target index counts positions after the moved child has been taken out. Moving a to 2
    // leaves "bc" and appends it, giving "bca"; 99 clamps to the same place, and -5 clamps to 0.
    for (Case k :
         {Case{0, 2, "bca"}, Case{2, 0, "cab"}, Case{1, -5, "bac"}, Case{0, 99, "bca"}, Case{1, 1, "abc"}}) {
        // A fresh world for each case keeps the order left by one move out of the next.
        scenetest::SceneTestWorld w;
        auto& parent = w.world.CreateObject("p");
        for (const char* n : {"a", "b", "c"})
            w.world.CreateObject(n, &parent.GetTransform()).SetActive(n[0] != 'b'); // inactive ones count
        parent.GetTransform().GetChild(k.from)->SetSiblingIndex(k.to);
        std::string order;
        for (int i = 0; i < parent.GetTransform().ChildCount(); ++i)
            order += parent.GetTransform().GetChild(i)->GetGameObject().Name();
        EXPECT_EQ(order, k.order) << k.from << " -> " << k.to;
    }
}

TEST_F(TransformTest, FindWalksNamesAndPaths) {
    auto& root = world.CreateObject("root");
    auto& a = world.CreateObject("a", &root.GetTransform());
    auto& b = world.CreateObject("b", &a.GetTransform());
    // A plain name is looked up among the direct children, and a slash descends one level for each
    // part. A path that breaks off at any part gives null, not the last match.
    EXPECT_EQ(root.GetTransform().Find("a"), &a.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("a/b"), &b.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("b"), nullptr); // direct children only
    EXPECT_EQ(root.GetTransform().Find("a/x"), nullptr);
}

TEST_F(TransformTest, HasChangedFollowsWritesToItselfAndAncestorsButNotPhysics) {
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent.GetTransform());
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    // Both flags are cleared first, so whatever is set later comes from the writes below.
    p.ClearChanged();
    c.ClearChanged();

    p.SetPoseFromPhysics({1, 0, 0}, math::Identity());
    EXPECT_FALSE(p.HasChanged());
    EXPECT_FALSE(c.HasChanged());
    ExpectVec(c.Position(), {1, 0, 0}); // caches still follow

    p.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(p.HasChanged());
    // The child's own local values did not change, but its world pose did, so an ancestor's write
    // marks it too.
    EXPECT_TRUE(c.HasChanged());
    c.ClearChanged();
    c.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(c.HasChanged());
    // The physics write left the parent at (1,0,0) and the scale is now 2, so the local (0,1,0)
    // lands at (1,2,0).
    ExpectVec(c.Position(), {1, 2, 0});
}

TEST_F(TransformTest, LayerOutOfRangeIsRefused) {
    log::CaptureSink sink;
    auto& go = world.CreateObject("a");
    EXPECT_EQ(go.Layer(), 0);
    EXPECT_EQ(go.Tag(), "Untagged");
    go.SetLayer(31);
    go.SetLayer(32);
    // 31 is the highest layer accepted. The refused 32 leaves the earlier value in place instead
    // of clamping or resetting it.
    EXPECT_EQ(go.Layer(), 31);
    EXPECT_TRUE(sink.ContainsError("Layer 32 for a is outside 0..31"));
}

TEST_F(TransformTest, CachedPosesFollowEveryAncestorWriteInAnyReadOrder) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a.GetTransform());
    auto& c = world.CreateObject("c", &b.GetTransform());
    Transform& ta = a.GetTransform();
    Transform& tb = b.GetTransform();
    Transform& tc = c.GetTransform();
    tb.SetLocalPosition({0, 0, 1});
    tc.SetLocalPosition({0, 0, 1});
    // Recomputes the grandchild's position from local values and the root's transform, without
    // reading the cached world pose of b or c. The scale of b is left out because it stays 1 in
    // this test.
    auto expected = [&] {
        return ta.TransformPoint(tb.LocalPosition() + math::Rotate(tb.LocalRotation(), tc.LocalPosition()));
    };

    // This read matters beyond its check: it fills the cache that the next write has to
    // invalidate.
    ExpectVec(tc.Position(), {0, 0, 2});
    ta.SetRotation(math::Euler(0, 90, 0)); // the grandchild's pose was cached: it must follow
    ExpectVec(tc.Position(), {2, 0, 0});
    (void)tb.LocalToWorldMatrix(); // matrix clean, child pose dirty
    tb.SetPoseFromPhysics({0, 5, 0}, math::Euler(0, 0, 0));
    ExpectVec(tc.Position(), {0, 5, 1});
    ta.SetLocalScale({2, 2, 2});
    // The physics write gave b a local yaw of -90 to cancel its parent's, so c sits at (-1,5,0) in
    // a's space. Scaled by 2 and turned by 90 degrees, that is (0,10,2).
    ExpectVec(tc.Position(), expected());
    ExpectVec(Vec3(tc.LocalToWorldMatrix()[3]), tc.Position());
}
