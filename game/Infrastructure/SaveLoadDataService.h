#pragma once
// Owns the player's record for the whole run: loads it once from the preference store (or makes a
// first-launch record), lets others edit it through PreSaveGameData, writes it back on SaveGameData.
//
// Store keys:
//   "MAIN_SAVE"            the record's text
//   "MAIN_SAVE.previous"   the text "MAIN_SAVE" held before the last save, kept when it read back fine
//   "MAIN_SAVE.unreadable" the last text of "MAIN_SAVE" that could not be read, kept aside (only its first
//                          SaveDataSerializer::MaxTextSize bytes when longer, with a log line saying so)
// A text that cannot be read is never overwritten before it has been kept aside; the record then comes
// from "MAIN_SAVE.previous" if that reads, else from a first launch.
#include "engine/platform/PreferenceStore.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Infrastructure/PlayerDataInitializer.h"
#include "game/Infrastructure/SaveDataSerializer.h"

#include <memory>

namespace game::Infrastructure {

class SaveLoadDataService : public ISaveDataContainer, public ISaveDataService {
public:
    static constexpr const char* SaveKey = "MAIN_SAVE";
    static constexpr const char* PreviousKey = "MAIN_SAVE.previous";
    static constexpr const char* UnreadableKey = "MAIN_SAVE.unreadable";

    // `catalogue`: the body and wheel catalogue's size, against which saved item ids are repaired
    SaveLoadDataService(engine::platform::PreferenceStore& store,
                        PlayerDataInitializer& playerDataInitializer,
                        SaveDataSerializer::CatalogueSize catalogue = {});

    // The record: loaded on the first call, the same object on every later call.
    Infrastructure::GamePlayerData& LoadGamePlayerData();
    const Infrastructure::GamePlayerData* GamePlayerData() const override { return _gamePlayerData.get(); }
    // Runs the action on the record in memory; nothing happens before the record is loaded.
    void PreSaveGameData(const std::function<void(Infrastructure::GamePlayerData&)>& saveAction) override;
    // Writes the record to the store and flushes it now (nothing before the record is loaded). The
    // composition calls it at every level finish, after every scene listener.
    void SaveGameData();

private:
    std::unique_ptr<Infrastructure::GamePlayerData> ReadStored();

    engine::platform::PreferenceStore& _store;
    PlayerDataInitializer& _playerDataInitializer;
    SaveDataSerializer::CatalogueSize _catalogue;
    std::unique_ptr<Infrastructure::GamePlayerData> _gamePlayerData;
};

} // namespace game::Infrastructure
