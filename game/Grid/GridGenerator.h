#pragma once
// Owns the arena's tiles. When it is created it collects every GridPart below it (inactive ones
// included, hierarchy order), hands each its two looks, keeps their records and publishes the tiles
// through the GridDataContainer given by the container (Init).
#include "engine/di/IInjectable.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/Grid/HexData.h"

#include <unordered_set>
#include <vector>

namespace game::Grid {

class GridDataContainer;
class GridPart;

class GridGenerator : public engine::scene::Component, public engine::di::IInjectable {
public:
    // layout sizes: _sizeX is read as Height (rows), _sizeY as Width (columns)
    int Width() const { return _sizeY; }
    int Height() const { return _sizeX; }
    const std::vector<HexData*>& HexDatas() const { return _hexDatas; }
    // the record of the live tile with this instance id, or nullptr
    const HexData* FindHexData(int instanceId) const;

    void Init(GridDataContainer& gridDataContainer) { _gridDataContainer = &gridDataContainer; }
    void Inject(engine::di::Resolver& resolver) override;

    // scene data, written by the arena builder before the grid is created
    void SetLayout(int sizeX, int sizeY, float xOffset, float zOffset, float xPadding);
    void SetMaterials(engine::render::MaterialPtr red, engine::render::MaterialPtr white);
    float XOffset() const { return _xOffset; }
    float ZOffset() const { return _zOffset; }
    float XPadding() const { return _xPadding; }
    const engine::render::MaterialPtr& RedMaterial() const { return _redMaterial; }
    const engine::render::MaterialPtr& WhiteMaterial() const { return _whiteMaterial; }

    void Awake() override;

private:
    int _sizeX = 50;
    int _sizeY = 50;
    float _xOffset = 2, _zOffset = 2, _xPadding = 0.5f;
    engine::render::MaterialPtr _redMaterial, _whiteMaterial;
    // the tiles are this object's children and their records are theirs; the data container is built
    // with the arena: all of them live as long as the scene
    std::unordered_set<GridPart*> _spawnedParts;
    std::vector<HexData*> _hexDatas;
    GridDataContainer* _gridDataContainer = nullptr;
};

} // namespace game::Grid
