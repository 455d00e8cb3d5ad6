#pragma once
// A headless world with input and the UI system on a fixed frame time, and a 1080 x 1920 canvas.
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace uitest {

using namespace engine;
using namespace engine::ui;

struct UiTestWorld : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    Random random{1};
    scene::World world{loop, time, random};
    input::Input input;
    input::ScriptedInputBackend script{input};
    UiSystem ui{world, &input};
    Canvas* canvas = nullptr;

    UiTestWorld() {
        input.Attach(loop);
        ui.Attach(loop);
        canvas = &UiFactory::CreateCanvas(world, "Canvas");
        ui.Layout();
    }
    ~UiTestWorld() override { world.DestroyAll(); }

    scene::Transform& Root() { return canvas->GetTransform(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            loop.RunFrame(1.0 / 60);
    }
    // A button of `size` at `position` (canvas units from the centre), counting its clicks.
    Button& MakeButton(const std::string& name, scene::Transform& parent, Vec2 position, Vec2 size,
                       int& clicks) {
        Button& b = UiFactory::CreateButton(world, name, parent, size);
        b.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition(position);
        _subscriptions.push_back(b.OnClick().Subscribe([&clicks] { ++clicks; }));
        return b;
    }

private:
    std::vector<rx::Disposable> _subscriptions;
};

} // namespace uitest
