#pragma once
// Game clock. deltaTime = min(real frame time, MaxFrameTime) * timeScale; inside fixed updates deltaTime
// reads fixedDeltaTime. time is the sum of the frames' deltaTime so far and is constant within a frame.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double MaxFrameTime = 0.333;

    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    double TimeSinceStart() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double FixedTime() const { return _fixedTime; }
    float TimeScale() const { return _timeScale; }
    int64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    void SetTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
    void SetFixedDeltaTime(float dt) { _fixedDeltaTime = dt > 0 ? dt : _fixedDeltaTime; }

    // Starts a frame: clamps the real frame time, applies the scale, adds to the accumulated clocks
    // and to the fixed-step accumulator. Returns the number of fixed steps the frame owes.
    int BeginFrame(double realFrameTime) {
        if (!(realFrameTime >= 0))
            realFrameTime = 0; // negative or NaN frame time: treat as no time
        double clamped = realFrameTime < MaxFrameTime ? realFrameTime : MaxFrameTime;
        _unscaledDeltaTime = float(clamped);
        _deltaTime = float(clamped * _timeScale);
        _time += _deltaTime;
        _unscaledTime += _unscaledDeltaTime;
        ++_frameCount;
        _fixedAccumulator += _deltaTime;
        int steps = 0;
        // tiny tolerance so that 60 fps frames of 1/60 s do not drift into an extra or missing step
        while (_fixedAccumulator + 1e-9 >= _fixedDeltaTime) {
            _fixedAccumulator -= _fixedDeltaTime;
            ++steps;
        }
        return steps;
    }
    void BeginFixedStep() {
        _inFixedStep = true;
        _fixedTime += _fixedDeltaTime;
    }
    void EndFixedStep() { _inFixedStep = false; }

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    double _time = 0;
    double _unscaledTime = 0;
    double _fixedTime = 0;
    double _fixedAccumulator = 0;
    int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine
