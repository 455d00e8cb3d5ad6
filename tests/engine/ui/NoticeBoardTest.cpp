#include "engine/ui/NoticeBoard.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include "UiTestWorld.h"

namespace uitest {

namespace {

struct NoticeBoardTest : UiTestWorld {
    NoticeBoard board{world, loop, time};

    scene::GameObject* Root() {
        for (Canvas* c : ui.RootCanvases())
            if (c->GetGameObject().Name() == "Notice Board")
                return &c->GetGameObject();
        return nullptr;
    }
};

} // namespace

// Notes are read while the game is paused too: the board runs on unscaled time, fades in, holds, fades out
// and leaves the screen; a second note replaces the first and starts its time over.
TEST_F(NoticeBoardTest, ComesAndGoesOnUnscaledTimeAndANewNoteReplacesTheOld) {
    time.SetTimeScale(0);
    board.Show("Screenshot saved a.png", 1.0f);
    Frames(3); // 0.05 s: still fading in
    ASSERT_NE(Root(), nullptr);
    EXPECT_GT(board.Opacity(), 0.0f);
    EXPECT_LT(board.Opacity(), 1.0f);
    EXPECT_NEAR(Root()->GetComponent<CanvasGroup>()->Alpha(), board.Opacity(), 1e-6);
    EXPECT_FALSE(Root()->GetComponent<CanvasGroup>()->BlocksRaycasts());

    Frames(30); // 0.55 s
    EXPECT_FLOAT_EQ(board.Opacity(), 1.0f);
    board.Show("Second", 1.0f);
    EXPECT_EQ(Root()->GetComponentInChildren<Text>()->GetText(), "Second");
    Frames(60); // 1.0 s after the second note: it holds, although the first would be gone by now
    EXPECT_TRUE(board.IsShowing());
    EXPECT_EQ(board.CurrentText(), "Second");

    Frames(40); // past 0.15 + 1 + 0.4 s
    EXPECT_FALSE(board.IsShowing());
    EXPECT_EQ(board.CurrentText(), "");
    EXPECT_EQ(Root(), nullptr); // the canvas is off, not drawn
}

} // namespace uitest
