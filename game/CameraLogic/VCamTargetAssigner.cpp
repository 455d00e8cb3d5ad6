/*
 * Hands its target to the VirtualCamera beside it, and does nothing if either of the two is
 * missing.
 */
#include "game/CameraLogic/VCamTargetAssigner.h"

#include "engine/scene/GameObject.h"
#include "game/CameraLogic/VirtualCamera.h"

namespace game::CameraLogic {

void VCamTargetAssigner::Start() {
    if (!target)
        return;
    if (auto* virtualCamera = GetComponent<VirtualCamera>()) {
        virtualCamera->SetFollow(target);
        virtualCamera->SetLookAt(target);
    }
}

} // namespace game::CameraLogic
