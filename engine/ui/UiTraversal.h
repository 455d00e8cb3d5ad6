#pragma once
// Walks the UI trees in drawing order: root canvases by sorting order (then registration order), each
// depth first with children in sibling order, so later items draw on top and get pointers first. Carries the
// canvas groups' combined state and the masks' clip down the tree; inactive subtrees are skipped.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine::scene {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct UiItem {
    Graphic* graphic = nullptr;
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip; // screen pixels, when clipped
};

class UiTraversal {
public:
    // The enabled canvases of `all` that lie under no other canvas, sorted for drawing.
    static std::vector<Canvas*> RootCanvases(const std::vector<Canvas*>& all);
    // Every enabled graphic under `roots` (as RootCanvases gives them), in drawing order.
    static std::vector<UiItem> Collect(const std::vector<Canvas*>& roots);

private:
    static void Visit(const scene::GameObject& object, CanvasGroup::State group, bool clipped, Rect clip,
                      std::vector<UiItem>& out);
};

} // namespace engine::ui
