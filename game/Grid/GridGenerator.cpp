/*
 * Gathers the tiles below the grid object, gives them their materials and passes the list on to
 * the data container. The container pointer can come from the arena builder, from injection or,
 * failing both, from a search in Awake, which is where the publishing happens.
 */
#include "game/Grid/GridGenerator.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"

namespace game::Grid {

void GridGenerator::Inject(engine::di::Resolver& resolver) {
    // the level area registers the container; until then the arena builder has already handed it over
    if (auto* container = resolver.TryResolve<GridDataContainer>())
        Init(*container);
}

void GridGenerator::SetLayout(int sizeX, int sizeY, float xOffset, float zOffset, float xPadding) {
    _sizeX = sizeX;
    _sizeY = sizeY;
    _xOffset = xOffset;
    _zOffset = zOffset;
    _xPadding = xPadding;
}

void GridGenerator::SetMaterials(engine::render::MaterialPtr red, engine::render::MaterialPtr white) {
    _redMaterial = std::move(red);
    _whiteMaterial = std::move(white);
}

// A linear scan over the records gathered in Awake; before that the list is empty and the result
// is nullptr.
const HexData* GridGenerator::FindHexData(int instanceId) const {
    for (const HexData* d : _hexDatas)
        if (d->InstanceID == instanceId)
            return d;
    return nullptr;
}

void GridGenerator::Awake() {
    std::vector<GridPart*> parts = GetGameObject().GetComponentsInChildren<GridPart>(true);
    _spawnedParts.clear();
    _hexDatas.clear();
    for (GridPart* part : parts) {
        part->Init(_redMaterial, _whiteMaterial);
        _spawnedParts.insert(part);
        // Points into the tile's own record, so later changes to IsLiftedUp show through this
        // list.
        _hexDatas.push_back(&part->GetHexData());
    }
    if (!_gridDataContainer)
        _gridDataContainer = GetWorld().FindObjectOfType<GridDataContainer>(true);
    // Must come after the loop, because the move empties parts.
    if (_gridDataContainer)
        _gridDataContainer->Setup(std::move(parts));
    else
        engine::log::Error("GridGenerator: no GridDataContainer to publish the tiles to");
}

} // namespace game::Grid
