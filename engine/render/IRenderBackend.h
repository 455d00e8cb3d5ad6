#pragma once
// The drawing half of the renderer. The GL backend draws; the null backend (headless runs, tests) draws
// nothing and reports what a frame would have cost, so batching stays testable without a GPU.
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // top row first, 4 bytes per pixel
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual bool IsHeadless() const = 0;
    // Draws the frame into the window's framebuffer.
    virtual RenderStats Render(const RenderFrame& frame) = 0;
    // Draws the frame into an offscreen framebuffer of the frame's size and reads it back.
    // False (and a log line) when the backend cannot draw.
    virtual bool Capture(const RenderFrame& frame, Image& out) = 0;
    // Multisampling of the frames drawn from now on, window and captures alike (1 = none).
    virtual void SetSamples(int samples) { (void)samples; }
    // The 3D scene's share of the picture's width and height (1 = full); the UI is always drawn at full size.
    virtual void SetRenderScale(float scale) { (void)scale; }
};

// Counts what the GL backend draws at most: one call per batch (plus one per shadow-casting batch when
// shadows are on), the sky, the water, the effects and one per UI command.
RenderStats EstimateStats(const RenderFrame& frame);

class NullRenderBackend final : public IRenderBackend {
public:
    bool IsHeadless() const override { return true; }
    RenderStats Render(const RenderFrame& frame) override {
        ++_frames;
        return _last = EstimateStats(frame);
    }
    bool Capture(const RenderFrame& frame, Image& out) override;
    int64_t FrameCount() const { return _frames; }
    const RenderStats& LastStats() const { return _last; }

private:
    int64_t _frames = 0;
    RenderStats _last;
};

} // namespace engine::render
