/*
 * Drives the shop's cards from the saved player data. PlayerDataInitialized copies the saved ids,
 * wires the buttons and leads to BuildAll, at once or when the ads are ready; BuildAll makes the
 * cards that later calls mark. Taps, purchases and tab changes go through Select, which moves the
 * mark and saves only owned ids, and then refresh the buy button. The two selected ids are what is
 * on show, perhaps just a preview, while the save record says what is owned and chosen. Parts and
 * services have to be set before PlayerDataInitialized.
 */
#include "game/Customization/Shop/SkinUiViewController.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Core/GameSettings.h"
#include "game/Customization/Services/SkinApplyService.h"
#include "game/Customization/Shop/ContainerMover.h"
#include "game/Customization/Shop/MovableUIContainer.h"
#include "game/Customization/Shop/SkinUI.h"
#include "game/Customization/SkinIcons.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Integrations/AdsPlacements.h"
#include "game/Integrations/AdsService.h"
#include "game/ScoreLogic/MoneyService.h"
#include "game/Sound/AudioPlayer.h"
#include "game/UI/DefaultTextReactiveButton.h"

#include <algorithm>

namespace game::Customization {

using game::Infrastructure::GamePlayerData;
using game::Integrations::AdsService;

namespace {

// Gives null when there is no save container, which the callers treat as nothing saved and nothing
// owned.
const GamePlayerData* Record(const game::Infrastructure::ISaveDataContainer* save) {
    return save ? save->GamePlayerData() : nullptr;
}

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A card's picture until the shop draws the models: a colour per kind of item and tier.
engine::Color Swatch(const CustomizationStaticData& item, bool isWheels) {
    static const engine::Color bodies[] = {{0.25f, 0.62f, 1, 1}, {1, 0.45f, 0.3f, 1}, {0.35f, 0.8f, 0.45f, 1},
                                           {1, 0.8f, 0.25f, 1},  {0.7f, 0.4f, 1, 1},  {0.2f, 0.8f, 0.8f, 1}};
    if (item.SkinType == SkinType::Legendary)
        return {1, 0.84f, 0.2f, 1};
    if (item.SkinType == SkinType::VIP)
        return {0.85f, 0.55f, 1, 1};
    if (isWheels)
        return {0.22f, 0.23f, 0.27f, 1};
    // The id wraps round the six colours, so ids 1 and 7 both get the second one.
    return bodies[size_t(item.Id) % std::size(bodies)];
}

// "BodyMonsterTruck" -> "MonsterTruck": the template's name without its kind
std::string DisplayName(const std::string& prefab) {
    // The kind is cut only when something is left after it: "WheelSport" becomes "Sport", while
    // plain "Body" stays "Body" rather than turning into an empty name.
    for (const char* kind : {"Body", "Wheel"})
        if (prefab.rfind(kind, 0) == 0 && prefab.size() > std::string(kind).size())
            return prefab.substr(std::string(kind).size());
    return prefab;
}

} // namespace

// Has to run before PlayerDataInitialized, which subscribes only to the buttons it finds then. The
// pieces are copied into handles; makeCard stays in _parts for BuildTab.
void SkinUiViewController::SetParts(Parts parts) {
    _parts = std::move(parts);
    _skinsMover = _parts.skinsContainerMover;
    _wheelsMover = _parts.wheelsContainerMover;
    _mainBuyButton = _parts.mainBuyButton;
    _additionalBuyButton = _parts.additionalBuyButton;
    _moveLeftButton = _parts.moveLeftButton;
    _moveRightButton = _parts.moveRightButton;
}

void SkinUiViewController::Init(const Services& services) {
    _s = services;
}

// A service may be null afterwards: BuildAll stops without the catalogue, and the uses of the
// others check first.
void SkinUiViewController::Inject(engine::di::Resolver& resolver) {
    Services s;
    s.saveDataContainer = resolver.TryResolve<game::Infrastructure::ISaveDataContainer>();
    s.saveDataService = resolver.TryResolve<game::Infrastructure::ISaveDataService>();
    s.skinApplyService = resolver.TryResolve<SkinApplyService>();
    s.moneyService = resolver.TryResolve<game::ScoreLogic::MoneyService>();
    s.gameSettings = resolver.TryResolve<game::Core::GameSettings>();
    s.skinsContainer = resolver.TryResolve<SkinsContainer>();
    s.skinIcons = resolver.TryResolve<SkinIcons>();
    Init(s);
}

ContainerMover* SkinUiViewController::Mover(bool isWheels) const {
    return isWheels ? _wheelsMover.Get() : _skinsMover.Get();
}

void SkinUiViewController::PlayerDataInitialized(GamePlayerData& data) {
    // Copied before any building, because BuildTab compares each card with these ids to find the
    // one to select.
    _selectedSkinId = data.SkinsSaveData.CurrentSkinId;
    _selectedWheelId = data.SkinsSaveData.CurrentWheelId;
    if (auto* left = _moveLeftButton.Get())
        _subscriptions.Add(left->Clicked().Subscribe([this] {
            // The tab is looked up at click time, so one pair of arrows serves whichever tab is
            // open.
            if (auto* mover = Mover(_isWheelsMenuOpened))
                mover->MoveLeft();
        }));
    if (auto* right = _moveRightButton.Get())
        _subscriptions.Add(right->Clicked().Subscribe([this] {
            if (auto* mover = Mover(_isWheelsMenuOpened))
                mover->MoveRight();
        }));
    if (auto* buy = _mainBuyButton.Get())
        _subscriptions.Add(buy->Clicked().Subscribe([this] { Purchase(); }));
    if (auto* watch = _additionalBuyButton.Get())
        _subscriptions.Add(watch->Clicked().Subscribe([this] { WatchForMoney(); }));
    AdsService* ads = AdsService::Instance();
    // With no ads service there is nothing to wait for, so the cards are built at once; otherwise
    // building waits for the Initialized signal, and the subscription ends on its first firing.
    if (!ads || ads->IsInitialized())
        BuildAll();
    else
        _adInitialized = ads->Initialized.Subscribe([this] {
            _adInitialized.Dispose();
            BuildAll();
        });
    UpdateBuyButtonsActiveState();
}

void SkinUiViewController::BuildAll() {
    // The flag is set only past this check, so a call without catalogue or card maker leaves a
    // later call free to build, while a second call after a build does nothing.
    if (_built || !_s.skinsContainer || !_parts.makeCard)
        return;
    _built = true;
    // Both tabs need their cards before the VIP pass below, since UnlockSkin takes the lock off a
    // card that it looks up by id.
    BuildTab(true);
    BuildTab(false);
    // VIP items belong to the player
    const GamePlayerData* data = Record(_s.saveDataContainer);
    for (bool isWheels : {false, true}) {
        // Both lists are copied into the common item type so that one loop can handle bodies and
        // wheels.
        const auto& items = isWheels
                                ? std::vector<CustomizationStaticData>(_s.skinsContainer->Wheels().begin(),
                                                                       _s.skinsContainer->Wheels().end())
                                : std::vector<CustomizationStaticData>(_s.skinsContainer->Skins().begin(),
                                                                       _s.skinsContainer->Skins().end());
        // Without a save record no VIP item is unlocked, and items already owned are passed over
        // so that they are not announced again.
        for (const auto& item : items)
            if (item.SkinType == SkinType::VIP && data && !IsOwned(item.Id, isWheels))
                UnlockSkin(item.Id, isWheels);
    }
    if (_s.skinApplyService) {
        _s.skinApplyService->PreviewSkin(_selectedSkinId, true);
        _s.skinApplyService->PreviewWheels(_selectedWheelId, true);
    }
    UpdateBuyButtonsActiveState();
}

void SkinUiViewController::BuildTab(bool isWheels) {
    ContainerMover* mover = Mover(isWheels);
    if (!mover)
        return;
    std::vector<CustomizationStaticData> items;
    if (isWheels)
        items.assign(_s.skinsContainer->Wheels().begin(), _s.skinsContainer->Wheels().end());
    else
        items.assign(_s.skinsContainer->Skins().begin(), _s.skinsContainer->Skins().end());
    const GamePlayerData* data = Record(_s.saveDataContainer);
    const int current = isWheels ? _selectedWheelId : _selectedSkinId;
    auto& cards = isWheels ? _wheelUis : _skinUis;
    const auto pages = mover->SkinContainers();
    const SkinIcons* icons = _s.skinIcons;
    std::string states;
    for (size_t i = 0; i < items.size(); ++i) {
        // Pages fill in order: items 0 to 5 go to page 0 and item 6 starts page 1. When the pages
        // run out, the error is logged and the remaining items get no card.
        const size_t p = i / CardsPerPage;
        if (p >= pages.size()) {
            engine::log::Error("Shop: the {0} tab has {1} pages for {2} items",
                               isWheels ? "wheels" : "bodies", pages.size(), items.size());
            break;
        }
        SkinUI& card = _parts.makeCard(*pages[p]->Parent());
        const auto& item = items[i];
        SkinIcons::Sprite icon;
        if (icons)
            icon = isWheels ? icons->WheelIcon(int(i)) : icons->SkinIcon(int(i));
        // The card's id is the item's position in the list. The VIP pass in BuildAll goes by the
        // item's own Id instead, so the catalogue has to keep the two equal for both to mean the
        // same card.
        card.Setup({int(i), item.Price, item.SkinType, isWheels, DisplayName(item.SkinPrefab),
                    Swatch(item, isWheels), icon});
        const bool owned = data && IsOwned(int(i), isWheels);
        if (owned)
            card.Unlock();
        else
            card.Lock();
        // The card joins the list before Select runs, because Select marks only cards that are in
        // it.
        cards.emplace_back(&card);
        if (int(i) == current) {
            // The saved choice is shown without lock and price even if the owned list lacks it.
            // Cards after it are unselected one by one as they are made.
            card.Unlock();
            Select(int(i), isWheels);
        } else {
            card.Unselect();
        }
        if (auto* button = card.Button()) {
            // The click handler keeps a handle instead of the reference and does nothing once the
            // handle no longer resolves.
            engine::scene::Handle<SkinUI> sender(&card);
            _subscriptions.Add(button->Clicked().Subscribe([this, sender] {
                if (SkinUI* c = sender.Get()) {
                    SelectAndPreviewSkin(c->Id(), c->IsWheels());
                    UpdateBuyButtonsActiveState();
                }
            }));
        }
        if (!isWheels)
            states += "\n Skin " + std::to_string(i) + " unlock state is " + (owned ? "True" : "False");
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<SkinUI*> onPage;
        // With 8 cards, page 0 gets cards 0 to 5, page 1 gets 6 and 7, and a third page would get
        // an empty list.
        for (size_t i = p * CardsPerPage; i < std::min(cards.size(), (p + 1) * CardsPerPage); ++i)
            onPage.push_back(cards[i].Get());
        pages[p]->Init(onPage);
    }
    if (!isWheels)
        engine::log::Info("{0}", states);
    // Rounds up to whole pages: 12 items give 17 / 6 = 2, 13 give 18 / 6 = 3, and none give 0.
    mover->KeepPages((items.size() + CardsPerPage - 1) / CardsPerPage);
    mover->Init();
}

bool SkinUiViewController::IsOwned(int id, bool isWheels) const {
    const GamePlayerData* data = Record(_s.saveDataContainer);
    if (!data)
        return false;
    return Contains(isWheels ? data->SkinsSaveData.OpenedWheels : data->SkinsSaveData.OpenedSkins, id);
}

// Returns 0 both for an id the catalogue does not know and when there is no catalogue.
int SkinUiViewController::Price(int id, bool isWheels) const {
    if (!_s.skinsContainer)
        return 0;
    const CustomizationStaticData* item =
        isWheels ? static_cast<const CustomizationStaticData*>(_s.skinsContainer->GetWheelDataById(id))
                 : _s.skinsContainer->GetSkinDataById(id);
    return item ? item->Price : 0;
}

// Writes through the save service's callback, since the container held here is read-only; without
// that service the choice is not stored.
void SkinUiViewController::SaveCurrent(int id, bool isWheels) {
    if (_s.saveDataService)
        _s.saveDataService->PreSaveGameData([id, isWheels](GamePlayerData& data) {
            (isWheels ? data.SkinsSaveData.CurrentWheelId : data.SkinsSaveData.CurrentSkinId) = id;
        });
}

// Marks one card of the given tab and unmarks its others; the other tab is not touched. An id that
// is not owned changes only the selected id and the marks, so the saved choice survives a preview.
void SkinUiViewController::Select(int id, bool isWheels) {
    (isWheels ? _selectedWheelId : _selectedSkinId) = id;
    for (const auto& handle : isWheels ? _wheelUis : _skinUis)
        if (SkinUI* card = handle.Get()) {
            if (card->Id() == id)
                card->Select();
            else
                card->Unselect();
        }
    if (IsOwned(id, isWheels))
        SaveCurrent(id, isWheels);
}

void SkinUiViewController::SelectAndPreviewSkin(int id, bool isWheels) {
    Select(id, isWheels);
    if (_s.skinApplyService) {
        if (isWheels)
            _s.skinApplyService->PreviewWheels(id, false);
        else
            _s.skinApplyService->PreviewSkin(id, false);
    }
    if (IsOwned(id, isWheels))
        SaveCurrent(id, isWheels);
    UpdateBuyButtonsActiveState();
}

// Judges the selected item of the open tab, so it has to run after each change of tab, selection,
// ownership or money made here. A balance equal to the price is enough: with 500 coins and a price
// of 500 the button is enabled.
void SkinUiViewController::UpdateBuyButtonsActiveState() {
    auto* buy = _mainBuyButton.Get();
    if (!buy)
        return;
    const int id = _isWheelsMenuOpened ? _selectedWheelId : _selectedSkinId;
    if (IsOwned(id, _isWheelsMenuOpened) || !_s.moneyService ||
        _s.moneyService->CurrentValue() < Price(id, _isWheelsMenuOpened))
        buy->Disable();
    else
        buy->Enable();
    buy->SetText("BUY");
}

void SkinUiViewController::Purchase() {
    const int id = _isWheelsMenuOpened ? _selectedWheelId : _selectedSkinId;
    const int price = Price(id, _isWheelsMenuOpened);
    Select(id, _isWheelsMenuOpened);
    if (!_s.moneyService || _s.moneyService->CurrentValue() < price) {
        engine::log::Info("Not enough money");
        return;
    }
    // Has to come before the withdrawal, or an owned item would be paid for again.
    if (IsOwned(id, _isWheelsMenuOpened))
        return; // bought already: the button is disabled then
    _s.moneyService->WithdrawMoney(price);
    UnlockSkin(id, _isWheelsMenuOpened);
    // Needed although Select ran above: the item was not owned at that point, so Select did not
    // save it as the current choice.
    SaveCurrent(id, _isWheelsMenuOpened);
    UpdateBuyButtonsActiveState();
}

// Each call fires CustomUnlocked, even for an owned id, so both callers here test IsOwned first.
// The event goes out before the change is handed to the save service, so a listener should not
// count on finding the id in the record.
void SkinUiViewController::UnlockSkin(int id, bool isWheels) {
    engine::log::Info("Unlocking skin {0}, IsWheels {1}", id, isWheels);
    for (const auto& handle : isWheels ? _wheelUis : _skinUis)
        if (SkinUI* card = handle.Get(); card && card->Id() == id) {
            card->Unlock();
            break;
        }
    _customUnlocked.OnNext({id, isWheels});
    if (_s.saveDataService)
        _s.saveDataService->PreSaveGameData([id, isWheels](GamePlayerData& data) {
            auto& owned = isWheels ? data.SkinsSaveData.OpenedWheels : data.SkinsSaveData.OpenedSkins;
            // Keeps an id from being listed twice when it is unlocked again.
            if (!Contains(owned, id))
                owned.push_back(id);
        });
    UpdateBuyButtonsActiveState();
}

void SkinUiViewController::ShowShopMenu(bool isWheels) {
    // Set first, because the buy button's state further down depends on which tab is open.
    _isWheelsMenuOpened = isWheels;
    if (auto* wheels = _wheelsMover.Get())
        wheels->GetGameObject().SetActive(isWheels);
    if (auto* skins = _skinsMover.Get())
        skins->GetGameObject().SetActive(!isWheels);
    if (_s.skinApplyService)
        _s.skinApplyService->SetFrontWheelsRotation({0, 45, 0});
    if (ContainerMover* mover = Mover(isWheels)) {
        mover->UpdateContainer();
        mover->SlideTo(isWheels ? _selectedWheelId : _selectedSkinId);
    }
    UpdateBuyButtonsActiveState();
    SetSelectedSkins();
}

// Drops previews of both kinds, whichever tab is open, by taking the ids from the save record
// again. Without a record the present ids stay and are applied once more.
void SkinUiViewController::SetSelectedSkins() {
    if (const GamePlayerData* data = Record(_s.saveDataContainer)) {
        _selectedSkinId = data->SkinsSaveData.CurrentSkinId;
        _selectedWheelId = data->SkinsSaveData.CurrentWheelId;
    }
    Select(_selectedSkinId, false);
    Select(_selectedWheelId, true);
    if (_s.skinApplyService) {
        _s.skinApplyService->PreviewSkin(_selectedSkinId, false);
        _s.skinApplyService->PreviewWheels(_selectedWheelId, false);
    }
    UpdateBuyButtonsActiveState();
}

void SkinUiViewController::OnHide() {
    SetSelectedSkins();
    // Undoes the 45 degree turn that ShowShopMenu gave the front wheels for display.
    if (_s.skinApplyService)
        _s.skinApplyService->SetFrontWheelsRotation({0, 0, 0});
}

void SkinUiViewController::WatchForMoney() {
    AdsService* ads = AdsService::Instance();
    if (!ads)
        return;
    ads->ShowAd(game::Integrations::AdShowType::Rewarded,
                game::Integrations::AdsPlacements::REWARDED_GET_MONEY, [this] {
                    if (_s.moneyService && _s.gameSettings)
                        _s.moneyService->DepositMoney(_s.gameSettings->SkinWatchRewardAmount());
                    // The button is hidden even if a missing service kept the reward from being
                    // paid; the poll started below is what brings it back.
                    if (auto* watch = _additionalBuyButton.Get())
                        watch->GetGameObject().SetActive(false);
                    // The deposit may have made the selected item affordable.
                    UpdateBuyButtonsActiveState();
                    StartAdReadyPoll();
                });
}

// Left open by the game's rules: the button comes back as soon as a poll finds an ad ready.
void SkinUiViewController::StartAdReadyPoll() {
    // Ends an earlier poll first, so at most one runs at a time.
    _additionalRewardedButtonDisposable.Dispose();
    auto* scheduler = GetWorld().Systems().Get<engine::rx::FrameScheduler>();
    // Without a scheduler no poll starts, and the button hidden by WatchForMoney stays hidden.
    if (!scheduler)
        return;
    _additionalRewardedButtonDisposable = scheduler->Interval(AdReadyPollSeconds, [this] {
        AdsService* ads = AdsService::Instance();
        if (ads && ads->IsRewardedReady(game::Integrations::AdsPlacements::REWARDED_GET_MONEY)) {
            if (auto* watch = _additionalBuyButton.Get())
                watch->GetGameObject().SetActive(true);
            // The poll stops itself at the first ready ad, even if the button is gone by then;
            // until that it keeps asking, also while there is no ads service.
            _additionalRewardedButtonDisposable.Dispose();
        }
    });
}

// The subscribed callbacks and the poll capture this object, so they have to be released before it
// goes away.
void SkinUiViewController::OnDestroy() {
    _subscriptions.Clear();
    _adInitialized.Dispose();
    _additionalRewardedButtonDisposable.Dispose();
}

} // namespace game::Customization
