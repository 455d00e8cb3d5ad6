#pragma once
// Short messages to the player ("Screenshot saved screenshot-....png"): one line of text on a dark rounded
// strip near the bottom of the screen, above every other canvas. It fades in, stays, and fades out on
// unscaled time, so a note shown while the game is paused (time scale 0) still comes and goes. A new note
// replaces the one on screen. The board builds its canvas on the first note and keeps it through scene loads.
//
// Use: the engine owns one board, listed in the world's systems and bound in every root container scope;
// call `Show("text")` (or `Show("text", seconds)`) from anywhere.
#include "engine/core/FrameLoop.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Time;
}
namespace engine::scene {
class World;
class GameObject;
} // namespace engine::scene

namespace engine::ui {

class CanvasGroup;
class Text;

class NoticeBoard {
public:
    static constexpr float DefaultSeconds = 2.5f; // fully shown; the fades come on top
    static constexpr float FadeInSeconds = 0.15f;
    static constexpr float FadeOutSeconds = 0.4f;
    static constexpr int SortingOrder = 30000; // above menus, pop-ups and curtains

    NoticeBoard(scene::World& world, FrameLoop& loop, Time& time);
    ~NoticeBoard();
    NoticeBoard(const NoticeBoard&) = delete;
    NoticeBoard& operator=(const NoticeBoard&) = delete;

    void Show(std::string text, float seconds = DefaultSeconds);
    // Takes the note off at once.
    void Hide();

    // What is on screen: the note's text ("" when none) and its current opacity 0..1.
    bool IsShowing() const { return _remaining > 0; }
    const std::string& CurrentText() const { return _text; }
    float Opacity() const;

private:
    void Build();
    void Tick();
    void Apply();

    scene::World& _world;
    FrameLoop& _loop;
    Time& _time;
    FrameHook _hook;
    scene::Handle<scene::GameObject> _root;
    scene::Handle<CanvasGroup> _group;
    scene::Handle<Text> _label;
    std::string _text;
    float _elapsed = 0;   // since the note went up
    float _remaining = 0; // until it is gone, fades included
    float _total = 0;
};

} // namespace engine::ui
