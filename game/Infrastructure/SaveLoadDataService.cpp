#include "game/Infrastructure/SaveLoadDataService.h"

#include "engine/core/Log.h"
#include "game/Infrastructure/SaveDataSerializer.h"

namespace game::Infrastructure {

SaveLoadDataService::SaveLoadDataService(engine::platform::PreferenceStore& store,
                                         PlayerDataInitializer& playerDataInitializer,
                                         SaveDataSerializer::CatalogueSize catalogue)
    : _store(store), _playerDataInitializer(playerDataInitializer), _catalogue(catalogue) {}

Infrastructure::GamePlayerData& SaveLoadDataService::LoadGamePlayerData() {
    if (!_gamePlayerData)
        _gamePlayerData = ReadStored();
    return *_gamePlayerData;
}

std::unique_ptr<Infrastructure::GamePlayerData> SaveLoadDataService::ReadStored() {
    const std::string text = _store.GetString(SaveKey);
    if (text.empty()) // first launch
        return std::make_unique<Infrastructure::GamePlayerData>(_playerDataInitializer.InitializeGameData());

    const Infrastructure::GamePlayerData firstLaunch = _playerDataInitializer.InitializeGameData();
    auto read = SaveDataSerializer::ParseSave(text, firstLaunch, _catalogue);
    if (!read.Ok) {
        // flushed with the next save, before MAIN_SAVE changes on disk; a huge text is kept only up to the
        // save's own size limit, so the kept copy can never push the store over its file limit
        if (text.size() > SaveDataSerializer::MaxTextSize) {
            engine::log::Error(
                "Saved data could not be read ({0}); its first {1} of {2} bytes are kept under {3}",
                read.Error, SaveDataSerializer::MaxTextSize, text.size(), UnreadableKey);
            _store.SetString(UnreadableKey,
                             std::string_view(text).substr(0, SaveDataSerializer::MaxTextSize));
        } else {
            engine::log::Error("Saved data could not be read ({0}); the text is kept under {1}", read.Error,
                               UnreadableKey);
            _store.SetString(UnreadableKey, text);
        }
        read = SaveDataSerializer::ParseSave(_store.GetString(PreviousKey), firstLaunch, _catalogue);
        if (read.Ok) {
            engine::log::Info("Saved data taken from the previous good copy ({0})", PreviousKey);
        } else {
            engine::log::Info("Saved data starts afresh with a first-launch record");
            return std::make_unique<Infrastructure::GamePlayerData>(firstLaunch);
        }
    }
    for (const SaveRepair& repair : read.Repairs)
        engine::log::Warning("Saved data: {0} {1}; {2}", repair.Field, repair.Reason, repair.Outcome);
    return std::make_unique<Infrastructure::GamePlayerData>(std::move(read.Record));
}

void SaveLoadDataService::PreSaveGameData(
    const std::function<void(Infrastructure::GamePlayerData&)>& saveAction) {
    if (!_gamePlayerData || !saveAction)
        return;
    saveAction(*_gamePlayerData);
}

void SaveLoadDataService::SaveGameData() {
    if (!_gamePlayerData)
        return;
    const std::string text = SaveDataSerializer::Serialize(*_gamePlayerData);
    const std::string current = _store.GetString(SaveKey);
    if (current != text) {
        // keep the last good text as the fallback copy; an unreadable one is already kept aside
        if (!current.empty() &&
            SaveDataSerializer::ParseSave(current, _playerDataInitializer.InitializeGameData()).Ok)
            _store.SetString(PreviousKey, current);
        _store.SetString(SaveKey, text);
    }
    _store.FlushSoon(); // the store writes only what changed, off the main thread where it can
}

} // namespace game::Infrastructure
