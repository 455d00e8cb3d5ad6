/*
 * Builds the finish board's rows from score records and renumbers them as scores change. ShowScore
 * removes what an earlier board left, spawns the rows, then subscribes to the scores and fades in.
 * From there a score change runs OnScoreChanged, which rewrites the places in _placesDictionary,
 * and ReorderViews carries them to the rows by record ID. Clear stops these updates at once but
 * leaves the rows up until the fade-out ends.
 */
#include "game/ScoreLogic/ScoreBoardView.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/ScoreData.h"
#include "game/ScoreLogic/ScoreBoardViewUI.h"
#include "game/Utils/UiFades.h"

#include <algorithm>

namespace game::ScoreLogic {

void ScoreBoardView::SetParts(const Parts& parts) {
    _parent = parts.parent ? &parts.parent->GetGameObject() : nullptr;
    _canvasGroup = parts.canvasGroup;
    _winStatusText = parts.winStatusText;
    _rowTemplate = parts.rowTemplate;
    _placesBadges = parts.placesBadges;
}

engine::scene::Transform* ScoreBoardView::RowsParent() const {
    auto* parent = _parent.Get();
    return parent ? &parent->GetTransform() : nullptr;
}

const engine::Color& ScoreBoardView::BadgeOf(int place) const {
    // Place 1 reads index 0 and place 7 is clamped to 4, index 3; a place below 1 gets the first
    // badge.
    return _placesBadges[size_t(std::clamp(place, 1, 4)) - 1];
}

std::vector<ScoreBoardViewUI*> ScoreBoardView::Rows() const {
    std::vector<ScoreBoardViewUI*> rows;
    for (const auto& row : _spawnedViews)
        if (auto* r = row.Get())
            rows.push_back(r);
    return rows;
}

void ScoreBoardView::ShowScore(std::vector<std::shared_ptr<ScoreData>> scoreDatas, bool isSuccess) {
    _scoreDatas = std::move(scoreDatas);
    // The old records' subscriptions go before the rows are rebuilt, so they cannot reorder the
    // new board.
    _compositeDisposable.Clear();
    DestroyRows(); // an earlier board whose fade-out was cut short
    _placesDictionary.clear();
    if (auto* header = _winStatusText.Get())
        header->SetText(isSuccess ? WinText : LoseText);
    auto* parent = RowsParent();
    for (size_t i = 0; i < _scoreDatas.size() && parent; ++i) {
        // Places start as positions in the given list; nothing is sorted here.
        const int place = int(i) + 1;
        engine::scene::GameObject* object = GetWorld().Instantiate(_rowTemplate, parent);
        auto* row = object ? object->GetComponent<ScoreBoardViewUI>() : nullptr;
        if (!row) {
            engine::log::Error("Score board: the template {0} makes no ScoreBoardViewUI", _rowTemplate);
            if (object)
                GetWorld().Destroy(*object);
            // Each further record would use the same template, so the loop gives up instead of
            // repeating the error.
            break;
        }
        row->Setup(_scoreDatas[i], place, BadgeOf(place));
        _placesDictionary.emplace_back(_scoreDatas[i]->ID, place);
        _spawnedViews.emplace_back(row);
    }
    // Subscribed only after the loop above, so that a change finds all rows and places already
    // recorded.
    for (const auto& data : _scoreDatas)
        _compositeDisposable.Add(data->Score.Subscribe([this](const int&) { OnScoreChanged(); }));
    Fade(1, {});
}

void ScoreBoardView::OnScoreChanged() {
    // Sorts a copy, so _scoreDatas keeps its given order and the stable sort breaks ties by it:
    // scores 10, 30, 30 get places 3, 1, 2.
    auto order = _scoreDatas;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a->Score.Value() > b->Score.Value(); });
    for (size_t i = 0; i < order.size(); ++i)
        for (auto& [id, place] : _placesDictionary)
            if (id == order[i]->ID)
                place = int(i) + 1;
    ReorderViews();
}

void ScoreBoardView::ReorderViews() {
    for (const auto& [id, place] : _placesDictionary) {
        for (const auto& handle : _spawnedViews) {
            auto* row = handle.Get();
            if (!row || row->Id() != id)
                continue;
            row->UpdatePlace(place);
            if (auto* rect = row->GetGameObject().GetComponent<engine::ui::RectTransform>())
                rect->SetSiblingIndex(place);
            break;
        }
    }
}

void ScoreBoardView::Clear() {
    // the rows go when the fade is over, the last first
    Fade(0, [this] { DestroyRows(); });
    // Emptied right away, not when the fade ends, so that the rows keep their places while fading
    // out.
    _placesDictionary.clear();
    _compositeDisposable.Clear();
}

// Also safe to call with no rows; handles whose row is already gone are skipped.
void ScoreBoardView::DestroyRows() {
    for (auto it = _spawnedViews.rbegin(); it != _spawnedViews.rend(); ++it)
        if (auto* row = it->Get())
            GetWorld().Destroy(row->GetGameObject());
    _spawnedViews.clear();
}

void ScoreBoardView::Fade(float alpha, std::function<void()> onComplete) {
    // One fade at a time: a running fade-out must not go on to remove the rows of a board just
    // shown.
    _fade.Kill();
    auto* group = _canvasGroup.Get();
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    // With no group or no tween manager the change is immediate, and the callback still has to run
    // because Clear relies on it to remove the rows.
    if (!group || !tweens) {
        if (group)
            group->SetAlpha(alpha);
        if (onComplete)
            onComplete();
        return;
    }
    _fade = game::Utils::FadeGroup(*tweens, *group, alpha, FadeSeconds);
    if (onComplete)
        _fade.OnComplete(std::move(onComplete));
}

// Both the fade's callback and the score subscriptions hold this view's pointer, and the shared
// records may outlive it.
void ScoreBoardView::OnDestroy() {
    _fade.Kill();
    _compositeDisposable.Dispose();
}

engine::ui::Text* ScoreBoardView::WinStatusText() const {
    return _winStatusText.Get();
}

engine::ui::CanvasGroup* ScoreBoardView::CanvasGroup() const {
    return _canvasGroup.Get();
}

} // namespace game::ScoreLogic
