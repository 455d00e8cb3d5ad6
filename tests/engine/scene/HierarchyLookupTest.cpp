/*
 * Checks component searches on one small object tree that is rebuilt for each test. Results are
 * turned into a string of names, so membership and order are compared together. Inactive objects
 * are left out of child and world searches unless the caller passes true.
 */
#include "SceneTestWorld.h"

#include <gtest/gtest.h>

using namespace engine::scene;

namespace {
// The name tells apart several components of the same type, such as the two on one object.
struct Named : Component {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};
struct Other : Component {};

struct Lookup : ::testing::Test, scenetest::SceneTestWorld {
    // root(r) -> a(a1, a2) -> a/x(x, inactive); root -> b(b)
    GameObject* root;
    GameObject* a;
    GameObject* x;
    GameObject* b;
    void SetUp() override {
        root = &world.CreateObject("root");
        root->AddComponent<Named>("r");
        a = &world.CreateObject("a", &root->GetTransform());
        a->AddComponent<Named>("a1");
        a->AddComponent<Other>();
        a->AddComponent<Named>("a2");
        x = &world.CreateObject("x", &a->GetTransform());
        x->AddComponent<Named>("x");
        // Only x is switched off, so it is the one entry that differs between searches with and
        // without inactive objects.
        x->SetActive(false);
        b = &world.CreateObject("b", &root->GetTransform());
        b->AddComponent<Named>("b");
    }
    static std::string Names(const std::vector<Named*>& list) {
        std::string s;
        for (auto* n : list)
            s += n->name + " ";
        // Every name is followed by a space, so the expected strings end in one too.
        return s;
    }
};
} // namespace

TEST_F(Lookup, ChildrenAreWalkedDepthFirstParentFirstInSiblingOrder) {
    EXPECT_EQ(Names(root->GetComponentsInChildren<Named>()), "r a1 a2 b ");
    EXPECT_EQ(Names(root->GetComponentsInChildren<Named>(true)), "r a1 a2 x b ");
    EXPECT_EQ(Names(world.FindObjectsOfType<Named>(true)), "r a1 a2 x b ");
    // Moving b ahead of a reorders the whole walk, since a's subtree is visited only after b.
    b->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(Names(root->GetComponentsInChildren<Named>(true)), "r b a1 a2 x ");
}

TEST_F(Lookup, SingleLookupsHonourInactiveAndParents) {
    EXPECT_EQ(a->GetComponent<Named>()->name, "a1");
    // The search includes the starting object itself, and x is inactive, so it finds nothing
    // without the flag.
    EXPECT_EQ(x->GetComponentInChildren<Named>(), nullptr);
    EXPECT_EQ(x->GetComponentInChildren<Named>(true)->name, "x");
    // Searching upwards from an inactive object still reaches the active parent.
    EXPECT_EQ(x->GetComponentInParent<Other>(), a->GetComponent<Other>());
    EXPECT_EQ(b->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(a->GetComponents<Named>().size(), 2u);
    Named* onX = x->GetComponent<Named>();
    EXPECT_EQ(onX->GetComponentInParent<Other>(), a->GetComponent<Other>()); // the component shorthands
    EXPECT_EQ(onX->GetComponent<Other>(), nullptr);
    // Switching off the root makes the whole tree inactive in the hierarchy, so the plain world
    // search comes back empty.
    root->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Named>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Named>(true)->name, "r");
}
