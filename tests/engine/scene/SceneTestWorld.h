#pragma once
// A headless world with a fixed 1/60 s frame for the scene tests, and a component that records its hooks.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace scenetest {

struct SceneTestWorld {
    engine::Time time;
    engine::FrameLoop loop{time};
    engine::Random random{7};
    engine::scene::World world{loop, time, random};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop.RunFrame(1.0 / 60.0);
    }
};

// Appends "<name>.<Hook>" to a shared list for every hook it receives.
class Recorder : public engine::scene::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name, bool fixed = false)
        : _log(log), _name(std::move(name)), _fixed(fixed) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override {
        if (_fixed)
            Add("FixedUpdate");
    }
    void Update() override {
        Add("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    std::function<void()> onUpdate;
    int value = 0;

private:
    void Add(const char* hook) { _log.push_back(_name + "." + hook); }
    std::vector<std::string>& _log;
    std::string _name;
    bool _fixed;
};

} // namespace scenetest
