#pragma once
// The arena's markers and its tiles: spawn points (cars are placed there at level start), the middle
// point (cars face it), corner points (held-back bots wait there), and every tile, published by the grid.
// Points and tiles live as long as the scene, so plain pointers to them are safe here.
#include "engine/scene/Component.h"

#include <vector>

namespace game::Grid {

class GridPart;
class Point;

class GridDataContainer : public engine::scene::Component {
public:
    const std::vector<Point*>& SpawnPoints() const { return _spawnPoints; }
    Point* MiddleSpawnPoint() const { return _middleSpawnPoint; }
    const std::vector<Point*>& CornerPoints() const { return _cornerPoints; }
    const std::vector<GridPart*>& GridParts() const { return _gridParts; }

    void Setup(std::vector<GridPart*> gridParts) { _gridParts = std::move(gridParts); }
    // scene data, written by the arena builder
    void SetPoints(std::vector<Point*> spawnPoints, Point* middle, std::vector<Point*> cornerPoints) {
        _spawnPoints = std::move(spawnPoints);
        _middleSpawnPoint = middle;
        _cornerPoints = std::move(cornerPoints);
    }

private:
    std::vector<Point*> _spawnPoints;
    Point* _middleSpawnPoint = nullptr;
    std::vector<Point*> _cornerPoints;
    std::vector<GridPart*> _gridParts;
};

} // namespace game::Grid
