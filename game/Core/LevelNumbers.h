#pragma once
// The level numbers the game counts with. Every level number read from outside (the save, the settings)
// is bounded by MaxLevelId where it is read, so the running stage number ((level - 1) * 10 + stage), the
// next level and the progress view's "level + 1" all stay far inside an int.
namespace game::Core {

inline constexpr int SubLevelsPerLevel = 10;
inline constexpr int MaxLevelId = 100'000'000;

} // namespace game::Core
