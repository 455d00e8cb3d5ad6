#pragma once
// Small stateless helpers the game's services share. Random choices draw from the game's one generator,
// passed in (never a hidden global).
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/IScreenCamera.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace game::Utils {

class Extensions {
public:
    // One element, index drawn uniformly from [0, count). An empty list logs an error and gives T{}.
    template <class T>
    static T GetRandom(engine::Random& random, const std::vector<T>& list) {
        if (list.empty()) {
            engine::log::Error("GetRandom on an empty list");
            return T{};
        }
        return list[size_t(random.Range(0, int(list.size())))];
    }

    // One of minNum..maxNum (both inclusive) not in excludedNums; with no candidate the error line
    // "Wrong initial values was set" and -1.
    static int GetRandom(engine::Random& random, int minNum, int maxNum,
                         const std::vector<int>& excludedNums);

    // Appends objects to list in order.
    template <class T>
    static void Add(std::vector<T>& list, const std::vector<T>& objects) {
        list.insert(list.end(), objects.begin(), objects.end());
    }

    // The point projected by the camera lies within [0, width] x [0, height] pixels; depth is ignored,
    // so a point behind the camera is judged by its mirrored projection.
    static bool IsInScreenBounds(const engine::scene::IScreenCamera& camera, const engine::Vec3& pos);

    // Spins the transform about the vertical axis on the world's every-frame stream (its FrameScheduler
    // system): each frame the rotation moves toward yaw + rotationSpeed by the normalised lerp fraction
    // clamp01(lerpSpeed * deltaTime). Dispose the handle to stop. Stops by itself doing anything once
    // the object is destroyed. Without a FrameScheduler in the world it logs and returns an empty handle.
    static engine::rx::Disposable DoRotation(engine::scene::Transform& transform, float rotationSpeed,
                                             float lerpSpeed);
};

} // namespace game::Utils
