/*
 * Builds and drives the display over a skill-dungeon run: name plate, close button and a row of
 * life images. Build creates everything under an inactive root and activates it when the skill
 * dungeon is the current type. Awake then shows the plate and subscribes to the loop's life and
 * end events, and OnDestroy releases those subscriptions. The static banner and return helpers use
 * no HUD instance, so another HUD can call them.
 */
#include "UIs/Scene/DungeonSkillHUD.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/GameScenes.hpp"
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/DungeonInfoPopup.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;
using Enums::EDungeonType;

namespace {

constexpr int MaxLifeImages = 10;
constexpr float LifeSize = 96.0f;
constexpr float LifeGap = 16.0f;

// Number of life images to build, held within 0 and MaxLifeImages: a configured 12 gives 10, and a
// missing config gives 0.
int StartLife() {
    const auto config = SystemRegistry::Get<ConfigSystem>().Get<DungeonSkillConfig>();
    return config ? std::clamp(config->StartLife(), 0, MaxLifeImages) : 0;
}

} // namespace

// Creates the plate with empty texts, which ShowBanner fills later. The close button is placed on
// the root, not on the plate, so hiding the plate does not hide it.
DungeonSkillHUD::Banner DungeonSkillHUD::BuildBanner(Engine::Node& root) {
    Engine::UiBuilder ui(root);
    Banner banner;
    Engine::Node& plate = ui.Image("OBJ_Context", UiRect::At(Anchor::TopCenter, {0, -150}, {700, 190}),
                                   UIKit::Common("PanelDark"));
    Engine::UiBuilder onPlate = ui.Under(plate);
    banner.context = &plate;
    banner.name = &UIKit::Text(onPlate, "LBL_DungeonName", UiRect::At(Anchor::TopCenter, {0, -22}, {640, 84}),
                               "", 56, Engine::Color::White());
    banner.name->GetNode().GetComponent<Engine::Label>()->SetBold(true);
    banner.level = &UIKit::Text(onPlate, "LBL_DungeonLevel",
                                UiRect::At(Anchor::BottomCenter, {0, 18}, {640, 70}), "", 48, UIKit::Gold);
    banner.close =
        &UIKit::Button(ui, "BTN_Close", UiRect::At(Anchor::TopRight, {-90, -150}, {120, 120}), "Close", "");
    return banner;
}

// The backdrop and the plate may be null, but the name and level texts must be set, as BuildBanner
// leaves them. The system must also have an entry for the given type.
void DungeonSkillHUD::ShowBanner(const Banner& banner, Engine::Node* env, EDungeonType type) {
    if (env) env->SetActive(true);
    if (banner.context) banner.context->SetActive(true);
    banner.name->SetLKey(DungeonInfoPopup::NameKey(type));
    const int level = SystemRegistry::Get<DungeonSystem>().Get(type)->Level();
    banner.level->SetLKey("lkey_dungeon_level", {std::to_string(level)});
}

// Does nothing after a clear, or when there is no scene manager or it lacks the stage scene.
void DungeonSkillHUD::ReturnAfterFailure(bool success) {
    if (success || !Engine::SceneManager::HasCurrent() ||
        !Engine::SceneManager::Current().HasScene(GameScenes::InGame))
        return;
    Engine::SceneManager::Current().LoadScene(GameScenes::InGame);
}

DungeonSkillHUD& DungeonSkillHUD::Build(Engine::Node& parent, Engine::Node* env) {
    Engine::Node& root = parent.AddChild("DungeonSkillHUD");
    root.SetActive(false); // wakes once its fields are set
    Engine::UiBuilder ui(root);
    Banner banner = BuildBanner(root);
    const int lives = StartLife();
    // Images plus the gaps between them: three lives give 3 x 96 + 2 x 16 = 320. The max keeps
    // zero lives from yielding a negative gap, so the width is then 0.
    const float width = lives * LifeSize + std::max(0, lives - 1) * LifeGap;
    Engine::Node& row = ui.Empty("OBJ_Lifes", UiRect::At(Anchor::TopCenter, {0, -320}, {width, LifeSize}));
    Engine::UiBuilder inRow = ui.Under(row);
    std::vector<Engine::Image*> images;
    for (int i = 0; i < lives; ++i) {
        // Centre of image i, measured from the middle of the row. With three lives the first sits
        // at -160 + 48 = -112, and each step adds 112, giving -112, 0 and 112.
        const float x = -width / 2 + LifeSize / 2 + i * (LifeSize + LifeGap);
        auto* image = inRow
                          .Image("IMG_Life_" + std::to_string(i),
                                 UiRect::At(Anchor::Center, {x, 0}, {LifeSize, LifeSize}),
                                 UIKit::Sprite("Sprites/UIs/Icon/Life"))
                          .GetComponent<Engine::Image>();
        // The images only display lives, so they are kept from catching pointers.
        image->SetRaycastTarget(false);
        images.push_back(image);
    }
    // The fields are filled while the root is still inactive, because Awake uses the banner
    // without checking its texts or button.
    auto& hud = root.AddComponent<DungeonSkillHUD>();
    hud._env = env;
    hud._banner = banner;
    hud._lifes = std::move(images);
    // Only the HUD of the dungeon being played wakes; the other stays inactive with its backdrop.
    root.SetActive(SystemRegistry::Get<DungeonSystem>().CurrentType() == EDungeonType::SkillDungeon);
    return hud;
}

void DungeonSkillHUD::Awake() {
    ShowBanner(_banner, _env, EDungeonType::SkillDungeon);
    auto& loop = SystemRegistry::Get<DungeonSystem>().SkillLoop();
    _closeToken = _banner.close->OnButtonReleased.Subscribe([this] { Close(); });
    _lifeToken = loop.OnLifeChanged.Subscribe([this](int remain) { SetLife(remain); });
    _endToken = loop.OnLoopEnded.Subscribe([this](bool success) { OnLoopEnded(success); });
    // The event reports later changes, so the count at this moment has to be read from the loop
    // once.
    SetLife(loop.Life());
}

void DungeonSkillHUD::OnDestroy() {
    if (_banner.close && _closeToken) _banner.close->OnButtonReleased.Unsubscribe(_closeToken);
    // The system may already be gone when the HUD is destroyed, so it is looked up only if still
    // registered. Tokens left at zero are skipped.
    if (SystemRegistry::Has<DungeonSystem>()) {
        auto& loop = SystemRegistry::Get<DungeonSystem>().SkillLoop();
        if (_lifeToken) loop.OnLifeChanged.Unsubscribe(_lifeToken);
        if (_endToken) loop.OnLoopEnded.Unsubscribe(_endToken);
    }
    _closeToken = _lifeToken = _endToken = 0;
}

// Lights the images whose index is below the remaining count and greys the rest. With three images
// and two lives left, 0 and 1 are lit and 2 is grey; zero or less greys them all, and a count
// above the number of images lights them all.
void DungeonSkillHUD::SetLife(int remain) {
    for (std::size_t i = 0; i < _lifes.size(); ++i)
        _lifes[i]->SetColor(static_cast<int>(i) < remain ? LifeOn : LifeOff);
}

void DungeonSkillHUD::OnLoopEnded(bool success) { ReturnAfterFailure(success); }

// Aborts the skill loop itself and leaves the HUD in place; going back to the stage is handled
// when the loop reports its end.
void DungeonSkillHUD::Close() { SystemRegistry::Get<DungeonSystem>().SkillLoop().Abort(); }

} // namespace Brimhold::UI
