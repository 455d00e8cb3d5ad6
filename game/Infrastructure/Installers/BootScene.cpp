/*
 * Builds the objects that are on screen and ready for sound before the first scene load, and hands
 * back references to the two that the rest of the start-up needs. The curtain is put together from
 * one canvas root: the group, the cover, the title and the progress bar come first, then the
 * component that drives them. The objects belong to the world, so callers keep references and free
 * nothing.
 */
#include "game/Infrastructure/Installers/BootScene.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Infrastructure/Curtain.h"
#include "game/Sound/AudioSourcesContainer.h"

namespace game::Infrastructure {

namespace ui = engine::ui;

BootScene::Objects BootScene::Build(engine::scene::World& world, engine::tween::TweenManager& tweens) {
    Curtain& curtain = BuildCurtain(world, tweens);
    auto& audioSources = game::Sound::AudioSourcesContainer::Create(world);
    world.CreateObject(RootName);
    return {curtain, audioSources};
}

Curtain& BootScene::BuildCurtain(engine::scene::World& world, engine::tween::TweenManager& tweens) {
    ui::Canvas& canvas = ui::UiFactory::CreateCanvas(world, "Curtain", CurtainSortingOrder);
    engine::scene::GameObject& root = canvas.GetGameObject();
    // The cover, title and bar all hang under this root, so marking it alone carries the whole
    // curtain through a scene load.
    root.DontDestroyOnLoad();
    auto& group = root.AddComponent<ui::CanvasGroup>(); // starts opaque, interactable, blocking
    engine::scene::Transform& parent = root.GetTransform();

    ui::Image& cover =
        ui::UiFactory::CreateImage(world, "Cover", parent, {100, 100}, engine::Color::FromHex(0x1B2440));
    cover.GetRectTransform()->Stretch(); // raycast target over the whole screen: nothing below gets a touch

    ui::Text& title = ui::UiFactory::CreateText(world, "Title", parent, {900, 200}, "HEX DERBY", 110);
    title.SetColor(engine::Color::FromHex(0xFFD34D));
    title.SetRaycastTarget(false);
    title.GetRectTransform()->SetAnchoredPosition({0, 260});

    ui::Image& back =
        ui::UiFactory::CreateImage(world, "SliderBack", parent, {720, 44}, engine::Color::FromHex(0x0E1426));
    // The radius is half the height, 22 of 44 here and 14 of 28 for the slider below, which makes
    // both ends full half circles.
    back.SetShape(ui::ImageShape::RoundedRectangle);
    back.SetCornerRadius(22);
    back.SetRaycastTarget(false);
    back.GetRectTransform()->SetAnchoredPosition({0, -420});

    // A child of the back plate, so moving the plate moves the fill with it.
    ui::Image& slider = ui::UiFactory::CreateImage(world, "Slider", back.GetTransform(), {700, 28},
                                                   engine::Color::FromHex(0x3FD0FF));
    slider.SetShape(ui::ImageShape::RoundedRectangle);
    slider.SetCornerRadius(14);
    slider.SetRaycastTarget(false);
    slider.SetFillMethod(ui::FillMethod::Horizontal);
    slider.SetFillAmount(0);

    // Added last because Init takes the group and the slider by reference, and both must exist by
    // then.
    Curtain& curtain = root.AddComponent<Curtain>();
    curtain.Init(tweens, group, slider);
    return curtain;
}

} // namespace game::Infrastructure
