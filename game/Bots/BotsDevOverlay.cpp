/*
 * Adds a developer panel that lists the spawned bots and draws their sensor probes over the scene.
 * Attach registers a callback, and each time the panel is drawn DrawPanel reads the bots afresh
 * from the spawn service, so no bot pointers are kept between draws. The ImGui parts are compiled
 * only with HD_DEV_TOOLS; without it DrawPanel does nothing.
 */
#include "game/Bots/BotsDevOverlay.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotMovementSensors.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/ScoreData.h"

#if HD_DEV_TOOLS
#include <imgui.h>
#endif

namespace game::Bots {

using namespace engine;
using game::Infrastructure::StateMachineLogic::IState;

// Does nothing when the world has no overlay system or the overlay is not compiled in. The
// callback captures the world by reference, so the world must outlive the panel's last draw.
void BotsDevOverlay::Attach(scene::World& world) {
    auto* overlay = world.Systems().Get<render::DevOverlay>();
    if (!overlay || !render::DevOverlay::CompiledIn())
        return;
    overlay->RemovePanel("Bots"); // a reloaded scene replaces its panel
    overlay->AddPanel("Bots", [&world] { DrawPanel(world); });
}

#if HD_DEV_TOOLS
namespace {

// Reads "waiting" until the machine has a current state, and "start" when that state is not an
// IBotMovementState and so has no activity to name.
const char* ManoeuvreOf(Bot& bot) {
    BotStateMachine* machine = bot.StateMachine();
    if (!machine || !machine->Current())
        return "waiting";
    auto* state =
        dynamic_cast<game::Infrastructure::StateMachineLogic::IBotMovementState*>(machine->Current());
    return state ? state->Activity() : "start";
}

// The probes as lines over the scene: green floor / clear, red hole / wall.
void DrawProbes(scene::World& world, const BotMovementSensors& sensors) {
    auto* renderer = world.Systems().Get<render::Renderer>();
    render::Camera* camera = renderer ? renderer->MainCamera() : nullptr;
    if (!camera)
        return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImGuiIO& io = ImGui::GetIO();
    // Camera points are treated as framebuffer pixels, while ImGui draws in display units, so they
    // are divided by this scale. A scale of zero falls back to 1 to avoid dividing by zero.
    float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1;
    float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
    float height = float(camera->PixelHeight());
    int frame = int(world.GetTime().FrameCount());
    for (const auto& probe : sensors.LastProbes()) {
        // A probe last asked at frame 100 is still drawn at frame 130 and disappears at 131.
        if (!probe.evaluated || frame - probe.frame > 30)
            continue; // not asked lately
        Vec3 a = camera->WorldToScreenPoint(probe.from), b = camera->WorldToScreenPoint(probe.to);
        // An end at or behind the camera plane has no usable screen position, so the whole line is
        // dropped.
        if (a.z <= 0 || b.z <= 0)
            continue;
        ImU32 colour = probe.positive ? IM_COL32(255, 70, 60, 230) : IM_COL32(80, 230, 110, 200);
        // Screen y counts up from the bottom but ImGui's counts down from the top: with height
        // 1080 and scale 2, y = 1000 becomes (1080 - 1000) / 2 = 40.
        ImVec2 pa(a.x / sx, (height - a.y) / sy), pb(b.x / sx, (height - b.y) / sy);
        draw->AddLine(pa, pb, colour, 2.0f);
        draw->AddCircleFilled(pb, 4.0f, colour);
    }
}

} // namespace
#endif

void BotsDevOverlay::DrawPanel(scene::World& world) {
#if HD_DEV_TOOLS
    auto* spawn = world.FindObjectOfType<BotsSpawnService>(true);
    if (!spawn) {
        ImGui::Text("no bots in this scene");
        return;
    }
    std::vector<Bot*> bots = spawn->SpawnedBots();
    ImGui::Text("%zu bots (G spawns one)", bots.size());
    for (Bot* bot : bots) {
        // Bots without a scope are left out of the list, though the count above includes them.
        if (!bot->HasScope())
            continue;
        Vec3 p = bot->GetTransform().Position();
        float speed = bot->Rigidbody() ? math::Magnitude(bot->Rigidbody()->Velocity()) : 0;
        const char* name = bot->ScoreData() ? bot->ScoreData()->Name.c_str() : "?";
        BotMovementController* controller = bot->MovementController();
        ImGui::Separator();
        ImGui::Text("%s #%d  %s  speed %.1f  at (%.1f, %.1f, %.1f)%s", name, bot->InstanceId(),
                    ManoeuvreOf(*bot), speed, p.x, p.y, p.z,
                    controller && !controller->AllowToJump ? "  [jump cooling down]" : "");
        if (BotMovementSensors* sensors = bot->MovementSensors()) {
            const auto& probes = sensors->LastProbes();
            std::string line;
            for (size_t i = 0; i < probes.size(); ++i) {
                const auto& probe = probes[i];
                // The same positive flag means an obstacle for the straight wall probe and missing
                // floor for the others, so the verdict depends on the index.
                bool wall = i == size_t(BotMovementSensors::Probe::StraightWall);
                const char* verdict =
                    !probe.evaluated ? "-" : (probe.positive ? (wall ? "WALL" : "HOLE") : "ok");
                line += std::string(BotMovementSensors::ProbeName(BotMovementSensors::Probe(i))) + " " +
                        verdict + "  ";
                // Breaks the text after the fifth probe to keep the panel narrow.
                if (i == 4)
                    line += "\n";
            }
            ImGui::TextUnformatted(line.c_str());
            ImGui::Text("ray factors %.2f %.2f %.2f", sensors->FirstRayModifier(),
                        sensors->SecondRayModifier(), sensors->ThirdRayModifier());
            DrawProbes(world, *sensors);
        }
    }
#else
    (void)world;
#endif
}

} // namespace game::Bots
