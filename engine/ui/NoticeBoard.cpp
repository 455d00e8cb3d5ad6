#include "engine/ui/NoticeBoard.h"

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr Vec2 StripSize{960, 110};
constexpr float StripLift =
    420; // canvas units above the bottom edge: over the menu's start button and the joystick
} // namespace

NoticeBoard::NoticeBoard(scene::World& world, FrameLoop& loop, Time& time)
    : _world(world), _loop(loop), _time(time) {
    // after the game's updates, so a note shown this frame is laid out and drawn this frame
    _hook = _loop.Add(
        FramePhase::LateUpdate, [this] { Tick(); }, FrameOrder::NoticeBoard, "notice board");
}

NoticeBoard::~NoticeBoard() = default;

void NoticeBoard::Show(std::string text, float seconds) {
    _text = std::move(text);
    _total = FadeInSeconds + std::max(seconds, 0.0f) + FadeOutSeconds;
    _remaining = _total;
    _elapsed = 0;
    if (!_root)
        Build();
    if (Text* label = _label.Get())
        label->SetText(_text);
    Apply();
}

void NoticeBoard::Hide() {
    _remaining = 0;
    _text.clear();
    Apply();
}

float NoticeBoard::Opacity() const {
    if (_remaining <= 0)
        return 0;
    const float in = std::min(_elapsed / FadeInSeconds, 1.0f);
    const float out = std::min(_remaining / FadeOutSeconds, 1.0f);
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

void NoticeBoard::Build() {
    Canvas& canvas = UiFactory::CreateCanvas(_world, "Notice Board", SortingOrder);
    scene::GameObject& root = canvas.GetGameObject();
    root.DontDestroyOnLoad();
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false); // a note never takes a touch meant for the game
    group.SetInteractable(false);

    Image& strip = UiFactory::CreateImage(_world, "Notice Strip", root.GetTransform(), StripSize,
                                          Color{0.05f, 0.06f, 0.09f, 0.82f});
    strip.SetShape(ImageShape::RoundedRectangle);
    strip.SetCornerRadius(StripSize.y * 0.5f);
    strip.SetRaycastTarget(false);
    RectTransform* stripRect = strip.GetRectTransform();
    stripRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    stripRect->SetPivot({0.5f, 0});
    stripRect->SetAnchoredPosition({0, StripLift});

    Text& label = UiFactory::CreateText(_world, "Notice Text", strip.GetTransform(),
                                        {StripSize.x - 60, StripSize.y - 20}, "", 42);
    label.SetColor(Color::White());
    label.SetWrap(false);
    label.SetBestFit(true, 20, 42); // long file names shrink rather than spill out of the strip
    label.SetRaycastTarget(false);

    _root = root;
    _group = group;
    _label = label;
}

void NoticeBoard::Tick() {
    if (_remaining <= 0)
        return;
    const float dt = _time.UnscaledDeltaTime();
    _elapsed += dt;
    _remaining -= dt;
    if (_remaining <= 0) {
        _remaining = 0;
        _text.clear();
    }
    Apply();
}

void NoticeBoard::Apply() {
    scene::GameObject* root = _root.Get();
    if (!root)
        return; // not built yet, or the world went down first
    if (CanvasGroup* group = _group.Get())
        group->SetAlpha(Opacity());
    if (root->ActiveSelf() != IsShowing())
        root->SetActive(IsShowing());
}

} // namespace engine::ui
