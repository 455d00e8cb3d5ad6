/*
 * Counts from the frame data alone what drawing it would cost, and refuses captures, since nothing
 * is rasterised here.
 */
#include "engine/render/IRenderBackend.h"

#include "engine/core/Log.h"

namespace engine::render {

// Water plus one lit, shadow-casting batch of 10 instances of 36 triangles gives 4 draw calls:
// sky, water, batch and its shadow. Triangles come to 360, as the shadow pass is not added to
// them.
RenderStats EstimateStats(const RenderFrame& frame) {
    RenderStats s;
    s.drawCalls = 1; // sky
    if (frame.settings.water)
        ++s.drawCalls;
    for (const DrawBatch& b : frame.batches) {
        if (!b.mesh || b.instances.empty())
            continue;
        ++s.batches;
        ++s.drawCalls;
        s.instances += int(b.instances.size());
        s.triangles += int64_t(b.mesh->TriangleCount()) * int64_t(b.instances.size());
        if (frame.settings.shadows && b.castShadows && b.lit) {
            ++s.drawCalls;
            ++s.shadowDrawCalls;
        }
    }
    if (!frame.effects.empty())
        ++s.drawCalls;
    if (frame.ui) {
        for (const UiDrawCommand& c : frame.ui->commands)
            if (c.indexCount > 0) {
                ++s.uiCommands;
                ++s.drawCalls;
            }
    }
    return s;
}

bool NullRenderBackend::Capture(const RenderFrame& frame, Image& out) {
    log::Warning("Screenshot skipped: the headless renderer draws no pixels");
    return false;
}

} // namespace engine::render
