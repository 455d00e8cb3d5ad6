// Any text under "MAIN_SAVE" must be read without a crash, and a record that was accepted must write
// out to a text that reads back as the same record with nothing left to mend.
#include "game/Infrastructure/SaveDataSerializer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace game::Infrastructure;

namespace {
GamePlayerData FirstLaunch() {
    GamePlayerData d;
    d.DifficultySaveData.SessionRecords = {true, true, true, true, true, true, true, true, true, false};
    d.SkinsSaveData.OpenedSkins = {0, 1};
    d.SkinsSaveData.OpenedWheels = {0, 1};
    d.FreeMissilesSaveData = {2, "2026-01-01T00:00:00"};
    d.LevelData = {1, 1, false, 0};
    d.IsTutorialShown = true;
    return d;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GamePlayerData first = FirstLaunch();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveParseResult read = SaveDataSerializer::ParseSave(text, first);
    if (!read.Ok)
        return 0;
    SaveParseResult again = SaveDataSerializer::ParseSave(SaveDataSerializer::Serialize(read.Record), first);
    if (!again.Ok || !again.Repairs.empty() || !(again.Record == read.Record))
        std::abort(); // the writer and the reader disagree
    return 0;
}
