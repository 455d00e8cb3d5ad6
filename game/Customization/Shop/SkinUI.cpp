/*
 * Fills one shop card from a setup context and holds its visible state. Lock and selection have no
 * fields of their own: they are the active state of the lock and selection objects, so Lock,
 * Unlock, Select and Unselect switch those objects and IsLocked and IsSelected read them back.
 * Parts that are absent are skipped.
 */
#include "game/Customization/Shop/SkinUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/DefaultReactiveButton.h"

#include <string>

namespace game::Customization {

namespace {
void Show(engine::scene::Component* c, bool on) {
    if (c)
        c->GetGameObject().SetActive(on);
}
} // namespace

void SkinUI::SetParts(const Parts& p) {
    _background = p.background;
    _icon = p.icon;
    _name = p.name;
    _price = p.price;
    _coin = p.coin;
    _lock = p.lock;
    _selection = p.selection;
    _title = p.title;
    _button = p.button;
}

// Leaves lock and selection as they are, so the caller has to follow with Lock or Unlock and
// Select or Unselect.
void SkinUI::Setup(const SkinUISetupContext& context) {
    _id = context.Id;
    _isWheels = context.IsWheels;
    if (auto* icon = _icon.Get()) {
        if (context.Icon) {
            // the rendered model on its own background, square: the stand-in wheels under it go
            icon->SetSprite(context.Icon);
            icon->SetColor(engine::Color::White());
            icon->SetPreserveAspect(true);
            icon->SetShape(engine::ui::ImageShape::Rectangle); // only a plain rectangle samples a sprite
            if (auto* rect = icon->GetRectTransform())
                rect->SetSizeDelta({124, 124});
            for (int i = icon->GetTransform().ChildCount() - 1; i >= 0; --i)
                icon->GetTransform().GetChild(i)->GetGameObject().SetActive(false);
        } else {
            // Without a rendered icon the children stay visible and only the colour changes.
            icon->SetColor(context.Swatch);
        }
    }
    if (auto* name = _name.Get())
        name->SetText(context.Name);
    if (auto* price = _price.Get())
        price->SetText(std::to_string(context.Price));
    auto* title = _title.Get();
    auto* background = _background.Get();
    // Each case sets both the title's visibility and the background, so a card set up again keeps
    // nothing of its former tier.
    switch (context.Type) {
    case SkinType::Default:
        Show(title, false);
        if (background)
            background->SetColor(engine::Color(1, 1, 1, 1));
        break;
    case SkinType::VIP:
        if (title)
            title->SetText("VIP");
        Show(title, true);
        if (background)
            background->SetColor(VipColor);
        break;
    case SkinType::Legendary:
        if (title)
            title->SetText("LEGENDARY");
        Show(title, true);
        if (background)
            background->SetColor(LegendaryColor);
        break;
    }
}

void SkinUI::Select() {
    Show(_selection.Get(), true);
}
void SkinUI::Unselect() {
    Show(_selection.Get(), false);
}
// Price and coin go together with the lock, but IsLocked looks at the lock object alone; without
// one the card counts as unlocked.
void SkinUI::Unlock() {
    Show(_lock.Get(), false);
    Show(_price.Get(), false);
    Show(_coin.Get(), false);
}
void SkinUI::Lock() {
    Show(_lock.Get(), true);
    Show(_price.Get(), true);
    Show(_coin.Get(), true);
}

bool SkinUI::IsSelected() const {
    const auto* s = _selection.Get();
    return s && s->GetGameObject().ActiveSelf();
}
bool SkinUI::IsLocked() const {
    const auto* l = _lock.Get();
    return l && l->GetGameObject().ActiveSelf();
}

engine::ui::RectTransform* SkinUI::RectTransform() const {
    return GetGameObject().GetComponent<engine::ui::RectTransform>();
}

} // namespace game::Customization
