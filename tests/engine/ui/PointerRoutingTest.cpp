/*
 * Checks which object receives a pointer event and when a press turns into a click. The tests
 * build small hierarchies under the fixture's canvas, send down, move, up or cancel actions at
 * screen positions, and compare click counters or recorded event names. Actions go straight to the
 * event system, except in the test that scripts a tap and lets the frame loop deliver it. A press
 * belongs to one pointer id from down to up, and creation order matters because a later sibling
 * covers an earlier one.
 */
#include "UiTestWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {
// Records every pointer event it gets.
struct Recorder : scene::Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IDragHandler,
                  IPointerClickHandler {
    // Names in order of arrival, so a test can check the sequence as well as the set of events.
    std::vector<std::string> events;
    // Overwritten by each event, so it has to be read before the next action is sent.
    PointerEventData last;
    void OnPointerDown(const PointerEventData& d) override { Log("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Log("up", d); }
    void OnDrag(const PointerEventData& d) override { Log("drag", d); }
    void OnPointerClick(const PointerEventData& d) override { Log("click", d); }
    void Log(const char* e, const PointerEventData& d) {
        events.push_back(e);
        last = d;
    }
};
using Action = UiEventSystem::PointerAction;
// Middle of the 1080 x 1920 canvas. An element with anchored position {0, 0} in these tests lies
// under it.
const Vec2 Centre{540, 960};
} // namespace

// A full-screen button behind a panel with a canvas group holding a second button.
TEST_F(UiTestWorld, CanvasGroupsDecideWhoGetsTheClick) {
    // One combination of group settings, with the number of clicks each button should have after a
    // single press and release at the centre.
    struct Case {
        const char* what;
        float alpha;
        bool interactable, blocks;
        int front, back;
    };
    const Case cases[] = {
        {"visible and active", 1, true, true, 1, 0},
        {"alpha does not affect raycasts", 0, true, true, 1, 0},
        {"non-interactable stops the click and swallows it", 1, false, true, 0, 0},
        {"not blocking lets the pointer through", 1, true, false, 0, 1},
        {"neither", 1, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        // The buttons count into these variables, which last for one pass of the loop. That is why
        // both hierarchies are destroyed at the end of the pass.
        int front = 0, back = 0;
        Button& backButton = MakeButton("Back", Root(), {0, 0}, {1080, 1920}, back);
        // Created after the back button, so the panel and its button are in front of it at the
        // centre.
        RectTransform& panel = UiFactory::CreateRect(world, "Panel", Root(), {600, 600});
        CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
        Button& frontButton = MakeButton("Front", panel.GetTransform(), {0, 0}, {300, 300}, front);
        group.SetAlpha(c.alpha);
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocks);
        ui.Events().SimulatePointer(1, Action::Down, Centre);
        ui.Events().SimulatePointer(1, Action::Up, Centre);
        EXPECT_EQ(front, c.front) << c.what;
        EXPECT_EQ(back, c.back) << c.what;
        // Checked after the counters, because a successful SimulateClick adds a click of its own.
        // In the "not blocking" case the button is interactable and the call still has to return
        // false: being interactable is not enough if the pointer cannot reach the button.
        EXPECT_EQ(ui.Events().SimulateClick(frontButton), c.front == 1) << c.what;
        world.Destroy(backButton.GetGameObject());
        world.Destroy(panel.GetGameObject());
    }
}

// The button sits under two groups, and Resolve combines them on the way up: 0.5 x 0.4 = 0.2 for
// alpha, and one non-interactable group is enough to disable it. The inner group stays
// interactable throughout, so the later changes only decide whether the outer one counts.
TEST_F(UiTestWorld, NestedGroupsMultiplyAlphaAndAnyNonInteractableAboveDisablesButtons) {
    RectTransform& outer = UiFactory::CreateRect(world, "Outer", Root());
    RectTransform& inner = UiFactory::CreateRect(world, "Inner", outer.GetTransform());
    CanvasGroup& a = outer.GetGameObject().AddComponent<CanvasGroup>();
    CanvasGroup& b = inner.GetGameObject().AddComponent<CanvasGroup>();
    a.SetAlpha(0.5f);
    b.SetAlpha(0.4f);
    a.SetInteractable(false);
    int clicks = 0;
    Button& button = MakeButton("B", inner.GetTransform(), {0, 0}, {100, 100}, clicks);
    CanvasGroup::State s = CanvasGroup::Resolve(button.GetGameObject());
    EXPECT_FLOAT_EQ(s.alpha, 0.2f);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(button.IsInteractable());
    // The outer group is still non-interactable here. It simply stops counting, because the inner
    // one cuts off everything above it.
    b.SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.IsInteractable());
    a.SetEnabled(false); // a disabled group has no effect
    b.SetIgnoreParentGroups(false);
    EXPECT_TRUE(button.IsInteractable());
}

// Each switch is turned back on before the next is turned off, so every refusal has exactly one
// cause. The final count of 1 shows that the refused calls did not run the click handler either.
TEST_F(UiTestWorld, ButtonClicksOnlyWhenActiveEnabledAndInteractable) {
    int clicks = 0;
    Button& button = MakeButton("B", Root(), {0, 0}, {200, 200}, clicks);
    EXPECT_TRUE(ui.Events().SimulateClick(button));
    button.SetInteractable(false);
    EXPECT_FALSE(ui.Events().SimulateClick(button));
    button.SetInteractable(true);
    button.SetEnabled(false);
    EXPECT_FALSE(ui.Events().SimulateClick(button));
    button.SetEnabled(true);
    button.GetGameObject().SetActive(false);
    EXPECT_FALSE(ui.Events().SimulateClick(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTestWorld, DownBubblesDragAndUpStayWithThePressedObjectClickNeedsUpOverIt) {
    RectTransform& panel = UiFactory::CreateRect(world, "Panel", Root(), {400, 400});
    Recorder& rec = panel.GetGameObject().AddComponent<Recorder>();
    Image& child = UiFactory::CreateImage(world, "Child", panel.GetTransform(), {100, 100}); // no handler

    auto& events = ui.Events();
    events.SimulatePointer(3, Action::Down, Centre); // hits the child, bubbles to the panel
    // The pressed object is the one whose handler took the down event, not the child that was hit.
    // Later drags and the release go by this object.
    EXPECT_EQ(events.PressedObject(3), &panel.GetGameObject());
    events.SimulatePointer(3, Action::Move, {-50, 960}); // off the window: still dragged
    // The delta is measured from the previous pointer position: -50 - 540 = -590. The press
    // position stays where the down happened.
    EXPECT_EQ(rec.last.delta, Vec2(-590, 0));
    EXPECT_EQ(rec.last.pressPosition, Centre);
    events.SimulatePointer(3, Action::Up, {-50, 960});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "drag", "up"})); // no click away from it

    rec.events.clear();
    events.SimulatePointer(3, Action::Down, Centre);
    // No move was sent after this press, yet a drag is expected before the up: releasing at a new
    // position counts as movement first. The point (550, 970) is still inside the 100 x 100 child,
    // and a release over a descendant of the pressed object completes the click.
    events.SimulatePointer(3, Action::Up, Centre + Vec2{10, 10}); // over the child: a descendant
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "drag", "up", "click"}));
    EXPECT_EQ(rec.last.pointerId, 3);

    rec.events.clear();
    child.SetRaycastTarget(false);
    panel.GetGameObject().GetComponent<Recorder>()->SetEnabled(false);
    events.SimulatePointer(4, Action::Down, Centre); // a disabled handler gets nothing
    events.SimulatePointer(4, Action::Up, Centre);
    EXPECT_TRUE(rec.events.empty());
}

namespace {
// Takes presses but is no drag handler, so a drag that starts on it has to find a receiver further
// up.
struct DownOnly : scene::Component, IPointerDownHandler {
    int downs = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
};
} // namespace

TEST_F(UiTestWorld, DragsGoToThePressedObjectOrElseTheNearestDragHandlerAbove) {
    RectTransform& list = UiFactory::CreateRect(world, "List", Root(), {400, 400});
    Recorder& scroller = list.GetGameObject().AddComponent<Recorder>();
    Image& row = UiFactory::CreateImage(world, "Row", list.GetTransform(), {300, 100});
    Recorder& rowHandler = row.GetGameObject().AddComponent<Recorder>();
    auto& events = ui.Events();
    events.SimulatePointer(1, Action::Down, Centre);
    events.SimulatePointer(1, Action::Move, Centre + Vec2{0, 30});
    EXPECT_EQ(rowHandler.events, (std::vector<std::string>{"down", "drag"})); // the pressed object drags
    EXPECT_TRUE(scroller.events.empty());
    // Ends the first press before the row's handlers are changed, so the second half starts with
    // no pointer held.
    events.SimulatePointer(1, Action::Cancel, Centre);

    rowHandler.SetEnabled(false);
    DownOnly& button = row.GetGameObject().AddComponent<DownOnly>(); // pressed, but takes no drags
    events.SimulatePointer(2, Action::Down, Centre);
    events.SimulatePointer(2, Action::Move, Centre + Vec2{0, 30});
    EXPECT_EQ(button.downs, 1);
    // The list gets the drag without ever having had a down, since the row took that. The row's
    // disabled Recorder is passed over in the search for a drag handler.
    EXPECT_EQ(scroller.events, (std::vector<std::string>{"drag"}));
}

// The buttons are centred at x = 240 and x = 840 and reach 100 to each side. Both pointers are
// down at once, and pointer 1 is released over the right button, which it did not press. Only
// pointer 2 presses and releases on the same button, so the right count must be exactly 1.
TEST_F(UiTestWorld, PointersAreTrackedPerId) {
    int left = 0, right = 0;
    MakeButton("L", Root(), {-300, 0}, {200, 200}, left);
    MakeButton("R", Root(), {300, 0}, {200, 200}, right);
    auto& events = ui.Events();
    events.SimulatePointer(1, Action::Down, {240, 960});
    events.SimulatePointer(2, Action::Down, {840, 960});
    events.SimulatePointer(1, Action::Up, {840, 960}); // pointer 1 released over the other button
    events.SimulatePointer(2, Action::Up, {840, 960});
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
}

TEST_F(UiTestWorld, LaterSiblingsGetPointersFirstAndSetSiblingIndexReorders) {
    int first = 0, second = 0;
    Button& a = MakeButton("A", Root(), {0, 0}, {200, 200}, first);
    MakeButton("B", Root(), {0, 0}, {200, 200}, second);
    ui.Events().SimulatePointer(1, Action::Down, Centre);
    ui.Events().SimulatePointer(1, Action::Up, Centre);
    EXPECT_EQ(second, 1);
    // The canvas has two children, so index 1 is the last place and moves A in front of B.
    a.GetGameObject().GetComponent<RectTransform>()->SetSiblingIndex(1);
    ui.Events().SimulatePointer(1, Action::Down, Centre);
    ui.Events().SimulatePointer(1, Action::Up, Centre);
    EXPECT_EQ(first, 1);
}

TEST_F(UiTestWorld, HigherSortingOrderCanvasIsOnTop) {
    int low = 0, high = 0;
    // Low is created last and would win if creation order decided. The expected counts show that
    // sorting order between canvases is compared before order within the hierarchy.
    Canvas& top = UiFactory::CreateCanvas(world, "Top", 10);
    MakeButton("High", top.GetTransform(), {0, 0}, {200, 200}, high);
    MakeButton("Low", Root(), {0, 0}, {200, 200}, low); // later in hierarchy, lower canvas
    ui.Events().SimulatePointer(1, Action::Down, Centre);
    ui.Events().SimulatePointer(1, Action::Up, Centre);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(UiTestWorld, TouchesFromInputReachButtonsThroughTheFrameLoop) {
    int clicks = 0;
    Button& button = MakeButton("B", Root(), {0, 0}, {200, 200}, clicks);
    script.Tap(0, Centre); // the mouse: began in one frame, ended in the next
    // The first frame delivers only the press, so the button is held but has not clicked. The
    // click comes with the release in the second frame.
    Frames(1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(UiTestWorld, HandlerDestroyingItsObjectMidClickIsSafe) {
    int clicks = 0;
    Button& button = MakeButton("B", Root(), {0, 0}, {200, 200}, clicks);
    // The handler destroys the button while its own click is still being delivered, and
    // SimulateClick must still report the click. After the two frames the button reference is not
    // used again; the raycast only checks that nothing is left at the centre.
    auto sub = button.OnClick().Subscribe([&] { world.Destroy(button.GetGameObject()); });
    EXPECT_TRUE(ui.Events().SimulateClick(button));
    Frames(2);
    EXPECT_EQ(ui.Events().Raycast(Centre), nullptr);
}

TEST_F(UiTestWorld, CanvasesMadeBeforeTheUiSystemJoinAndInactiveOnesAreSkipped) {
    // A second system over the same world, built after the fixture's canvas, so it can only know
    // that canvas by looking for it.
    UiSystem later(world, nullptr); // finds the canvas made before it
    ASSERT_EQ(later.RootCanvases().size(), 1u);
    int clicks = 0;
    MakeButton("B", Root(), {0, 0}, {200, 200}, clicks);
    // Deactivating the canvas hides it from both the list and raycasts, although a button lies at
    // the centre. Activating it again is enough to bring it back, with no new registration.
    canvas->GetGameObject().SetActive(false);
    EXPECT_TRUE(later.RootCanvases().empty());
    EXPECT_EQ(later.Events().Raycast(Centre), nullptr);
    canvas->GetGameObject().SetActive(true);
    EXPECT_EQ(later.RootCanvases().size(), 1u);
}
