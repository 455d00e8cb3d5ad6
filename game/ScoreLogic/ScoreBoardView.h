#pragma once
// The ranked list on the finish board: under the header ("YOU WIN!" / "YOU LOST!") one row per car with
// its place, badge, name and score. While shown, a score change of any record renumbers the places and
// moves the rows: place p goes to sibling position p under the rows' parent, whose first child is the
// header, so the rows follow it in place order.
//
// Badges: gold, silver and bronze for places 1 to 3, one plain badge for every later place.
#include "engine/core/Color.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/Core/ScoreData.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace game::ScoreLogic {

class ScoreBoardViewUI;
using game::Core::ScoreData;

class ScoreBoardView : public engine::scene::Component {
public:
    static constexpr float FadeSeconds = 1.0f;
    static constexpr const char* WinText = "YOU WIN!";
    static constexpr const char* LoseText = "YOU LOST!";

    struct Parts {
        engine::scene::Transform* parent = nullptr; // its first child is the header
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        engine::ui::Text* winStatusText = nullptr;
        std::string rowTemplate; // the world's template of a row (with a ScoreBoardViewUI)
        std::array<engine::Color, 4> placesBadges{};
    };
    void SetParts(const Parts& parts);

    void ShowScore(std::vector<std::shared_ptr<ScoreData>> scoreDatas, bool isSuccess);
    void Clear();

    const engine::Color& BadgeOf(int place) const;
    // The rows, in creation order.
    std::vector<ScoreBoardViewUI*> Rows() const;
    engine::ui::Text* WinStatusText() const;
    engine::ui::CanvasGroup* CanvasGroup() const;
    engine::scene::Transform* RowsParent() const;

    void OnDestroy() override;

private:
    void OnScoreChanged();
    void ReorderViews();
    void DestroyRows();
    void Fade(float alpha, std::function<void()> onComplete);

    engine::scene::Handle<engine::scene::GameObject> _parent;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    engine::scene::Handle<engine::ui::Text> _winStatusText;
    std::string _rowTemplate;
    std::array<engine::Color, 4> _placesBadges{};
    std::vector<engine::scene::Handle<ScoreBoardViewUI>> _spawnedViews;
    engine::rx::CompositeDisposable _compositeDisposable;
    std::vector<std::pair<int, int>> _placesDictionary; // record ID -> place, in insertion order
    std::vector<std::shared_ptr<ScoreData>> _scoreDatas;
    engine::tween::Tween _fade;
};

} // namespace game::ScoreLogic
