/*
 * Builds the splash's node tree, runs the game's start-up behind it and opens the way to the
 * "InGame" scene. Build fills the component's fields while the root is inactive; activating the
 * root calls OnEnable, which starts InitializeAsync. That coroutine waits for the bootstrapper,
 * starts the animation and the music, launches the picture preload beside it and, after the delay,
 * calls BecomeReady, which connects the tap to Enter. An exception on the way leads to
 * ShowStartupError instead. The resource system must be registered before Build, because the art
 * is loaded while the tree is laid out.
 */
#include "UIs/Scene/SplashScene.hpp"
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Bootstrapper.hpp"
#include "Core/GameHost.hpp"
#include "Core/GameScenes.hpp"
#include "Core/ScenePreloadList.hpp"
#include "InGame/Stage/StageEnvProvider.hpp"
#include "Splash/SplashRandomStarAppear.hpp"
#include "UIs/Module/Localizer.hpp"
#include "anim/Animator.hpp"
#include "audio/AudioClip.hpp"
#include "platform/Log.hpp"
#include "render/Sprite.hpp"
#include "scene/SceneManager.hpp"
#include "task/Await.hpp"
#include "tween/Tween.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <array>
#include <cmath>

namespace Brimhold::UI {

namespace {

using Engine::Anchor;
using Engine::Color;
using Engine::UiRect;
using Engine::Vec2;

constexpr Color kGold = Color::Rgb255(255, 214, 122);
constexpr Color kEmber = Color::Rgb255(255, 150, 70);
constexpr Color kNight = Color::Rgb255(14, 16, 38);

// The splash's own art; none of it is shown again once the splash is gone.
constexpr std::array<const char*, 4> kSplashArt{"Sprites/Splash/Background", "Sprites/Splash/Logo",
                                                "Sprites/Splash/Glow", "Sprites/Splash/Star"};

// The result may be null: the callers test it and fall back to a flat colour or a clear image, so
// missing art does not stop the splash from being built.
std::shared_ptr<Engine::Sprite> SpriteAt(const char* path) {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(path);
}

// Star spots in the upper sky, as fractions of the screen, with a size each.
constexpr std::array<std::array<float, 3>, 22> kStarSpots{{
    {0.08f, 0.95f, 48}, {0.22f, 0.90f, 30}, {0.37f, 0.97f, 40}, {0.55f, 0.92f, 26}, {0.71f, 0.96f, 52},
    {0.88f, 0.91f, 34}, {0.14f, 0.84f, 24}, {0.31f, 0.80f, 44}, {0.63f, 0.83f, 30}, {0.82f, 0.79f, 40},
    {0.95f, 0.86f, 22}, {0.05f, 0.73f, 30}, {0.26f, 0.70f, 22}, {0.47f, 0.75f, 28}, {0.76f, 0.69f, 24},
    {0.92f, 0.66f, 36}, {0.11f, 0.62f, 20}, {0.40f, 0.64f, 18}, {0.58f, 0.61f, 26}, {0.85f, 0.58f, 20},
    {0.19f, 0.56f, 26}, {0.68f, 0.54f, 18},
}};

// Places one node per entry of kStarSpots and hands it to the appear component in the same order.
// Both anchors sit on the same fraction of the screen, so a star keeps its relative place at other
// screen shapes while its size stays fixed: an entry of size 48 becomes 48 * 2.2 = 105.6 on each
// side. Without the star picture the nodes are pale squares, so the component still gets its full
// list.
void AddStars(Engine::UiBuilder& ui, SplashRandomStarAppear& appear) {
    auto star = SpriteAt("Sprites/Splash/Star");
    int index = 0;
    for (const auto& spot : kStarSpots) {
        const UiRect rect{
            {{spot[0], spot[1]}, {spot[0], spot[1]}, {0.5f, 0.5f}}, {}, {spot[2] * 2.2f, spot[2] * 2.2f}};
        Engine::Node& node = star ? ui.Image("Star_" + std::to_string(index), rect, star)
                                  : ui.Image("Star_" + std::to_string(index), rect, Color{1, 1, 0.9f, 0.9f});
        appear.stars.emplace_back(&node);
        ++index;
    }
}

// The splash must show even when the text table is what failed to load: then its texts stay empty
// and start-up reports the cause.
bool TextsAvailable() {
    // Asks for one key that the splash needs anyway and treats an exception as "no table". Build
    // calls this before the bootstrapper has run, so a localization system that is not usable yet
    // must end up here as false, not as a failed build.
    try {
        SystemRegistry::Get<LocalizationSystem>().GetText(SplashScene::PromptKey);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Engine::Label& AddText(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect,
                       const std::string& lkey, float size, Color color, bool localized) {
    Engine::Node& node = ui.Label(name, rect, "", size, color);
    auto& label = *node.GetComponent<Engine::Label>();
    label.SetOutline(4.0f, Color{0.05f, 0.03f, 0.08f, 0.9f});
    // The label starts empty and gets its words from the Localizer. Without a text table no
    // Localizer is added, so code that looks for one on this node has to expect null.
    if (localized) node.AddComponent<Localizer>().SetLKey(lkey);
    return label;
}

// The logo breathes and its glow pulses while the splash animation runs.
void Animate(Engine::Animator& anim, Engine::Node& logo, Engine::Node& glow) {
    // The speed parameter scales this looping 3 second state. OnEnable sets it to 0, which holds
    // the logo still during start-up, and InitializeAsync sets it to 1 once the bootstrapper is
    // done.
    anim.AddState({"Idle", 3.0f, true, ""});
    anim.SetSpeedParameter("Speed");
    Engine::Ref<Engine::Node> logoRef(&logo), glowRef(&glow);
    // The rest position is taken once, and each pose is computed from it. Adding the wave to the
    // current position instead would let the logo drift.
    const Vec2 logoRest = logo.GetComponent<Engine::RectTransform>()->AnchoredPosition();
    anim.SetPoseCallback([logoRef, glowRef, logoRest](const std::string&, float t) {
        // One full sine turn per loop, so t = 0 and t = 1 give the same pose and the loop has no
        // jump. At t = 0.25 the wave is 1: the logo is 14 above its rest and the glow is at scale
        // 1.08. At t = 0.75 it is -1, giving 14 below and 0.92.
        const float wave = std::sin(t * 6.2831853f);
        if (auto* n = logoRef.Get())
            n->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(logoRest + Vec2{0, wave * 14});
        if (auto* n = glowRef.Get()) {
            const float s = 1.0f + 0.08f * wave;
            n->SetLocalScale({s, s});
        }
    });
}

} // namespace

SplashScene& SplashScene::Build(Engine::Node& sceneRoot) {
    Engine::Node& root = Engine::UiBuilder::Canvas(sceneRoot, "SplashScene", 0);
    // Built inactive, like a template being instantiated: OnEnable runs once every field is set.
    root.SetActive(false);
    Engine::UiBuilder ui(root);
    const bool localized = TextsAvailable();
    if (auto bg = SpriteAt("Sprites/Splash/Background"))
        ui.Image("IMG_Background", UiRect::Fill(), bg);
    else
        ui.Image("IMG_Background", UiRect::Fill(), kNight);

    Engine::Node& starsNode = ui.Empty("OBJ_Stars", UiRect::Fill());
    auto& appear = starsNode.AddComponent<SplashRandomStarAppear>();
    Engine::UiBuilder starsUi = ui.Under(starsNode);
    AddStars(starsUi, appear);

    Engine::Node& animNode = ui.Empty("splashAnim", UiRect::Fill());
    Engine::UiBuilder animUi = ui.Under(animNode);
    const UiRect logoRect = UiRect::At(Anchor::Center, {0, 420}, {900, 360});
    // The glow and logo nodes are made even without their pictures, as clear images, because
    // Animate takes both by reference and the logo's Image component is used just below.
    Engine::Node& glow =
        SpriteAt("Sprites/Splash/Glow")
            ? animUi.Image("IMG_Glow", UiRect::At(Anchor::Center, {0, 420}, {1100, 1100}),
                           SpriteAt("Sprites/Splash/Glow"), Color{1, 0.7f, 0.4f, 0.55f})
            : animUi.Image("IMG_Glow", UiRect::At(Anchor::Center, {0, 420}, {10, 10}), Color::Clear());
    Engine::Node& logo = SpriteAt("Sprites/Splash/Logo")
                             ? animUi.Image("IMG_Logo", logoRect, SpriteAt("Sprites/Splash/Logo"))
                             : animUi.Image("IMG_Logo", logoRect, Color::Clear());
    logo.GetComponent<Engine::Image>()->SetPreserveAspect(true);
    AddText(animUi, "LBL_Title", UiRect::At(Anchor::Center, {0, 150}, {1000, 200}), "lkey_game_title", 150,
            kGold, localized)
        .SetBold(true);
    AddText(animUi, "LBL_Subtitle", UiRect::At(Anchor::Center, {0, 20}, {1000, 90}), "lkey_splash_subtitle",
            52, kEmber, localized);

    auto& splash = root.AddComponent<SplashScene>();
    splash._splashAnim = &animNode.AddComponent<Engine::Animator>();
    Animate(*splash._splashAnim, logo, glow);

    // A clear button over the whole screen takes the tap. It gets no listener here; BecomeReady
    // adds it, so tapping during start-up does nothing. The press scale of 1 keeps the cover from
    // shrinking under the finger.
    Engine::Node& cover = ui.Button("BTN_Cover", UiRect::Fill(), Color::Clear(), "");
    splash._BTN_Cover = cover.GetComponent<Engine::Button>();
    splash._BTN_Cover->SetPressScale(1.0f);

    const UiRect promptRect = UiRect::At(Anchor::BottomCenter, {0, 330}, {1000, 110});
    // A soft dark band keeps the prompt readable over the forge's glow.
    Engine::Node& band = ui.Image("IMG_PromptBack", UiRect::At(Anchor::BottomCenter, {0, 330}, {1080, 150}),
                                  Color{0.02f, 0.02f, 0.06f, 0.55f});
    // The band lies over part of the cover, so it must let taps through to the button.
    band.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    splash._promptBack = &band;
    AddText(ui, "LBL_Text", promptRect, PromptKey, 60, Color::White(), localized);
    // Null when the texts are unavailable, since AddText then adds no Localizer. OnEnable reaches
    // the prompt through this pointer and could not hide it, which is why the node is switched off
    // here.
    splash._LBL_Text = root.Find("LBL_Text")->GetComponent<Localizer>();
    if (!localized) root.Find("LBL_Text")->SetActive(false); // no prompt will ever be ready
    // Shares the prompt's rectangle and backing band. The two texts do not meet, because the
    // prompt is still hidden when start-up fails.
    Engine::Node& error = ui.Label("LBL_Error", promptRect, "", 44, Color::Rgb255(255, 120, 110));
    splash._LBL_Error = error.GetComponent<Engine::Label>();
    splash._LBL_Error->SetOutline(3.0f);
    error.SetActive(false);
    // Starts the splash: OnEnable runs from here, so a field assigned after this line would be
    // missing from its first pass.
    root.SetActive(true);
    return splash;
}

// Puts the splash back into its waiting state before start-up begins: not ready, prompt and band
// hidden, animation held at speed 0.
void SplashScene::OnEnable() {
    _isReady = false;
    if (_LBL_Text) _LBL_Text->GetNode().SetActive(false);
    if (_promptBack) _promptBack->SetActive(false);
    if (_splashAnim) _splashAnim->SetFloat("Speed", 0.0f);
    InitializeAsync(DestroyToken()).Forget();
}

void SplashScene::OnDisable() {
    // Zero means no listener is registered, which is the case when the splash goes away before
    // BecomeReady.
    if (_BTN_Cover && _enterListener) _BTN_Cover->RemoveClickListener(_enterListener);
    _enterListener = 0;
}

// The background alone is a full-screen picture; the next scene must not carry it.
void SplashScene::OnDestroy() {
    // The systems may already be gone when the scene is torn down at exit, so the registry is
    // asked before the resource system is fetched.
    if (!SystemRegistry::Has<ResourceSystem>()) return;
    for (const char* path : kSplashArt) SystemRegistry::Get<ResourceSystem>().Release(path);
}

Engine::Task<void> SplashScene::InitializeAsync(Engine::CancellationToken token) {
    try {
        Bootstrapper bootstrapper;
        co_await bootstrapper.InitAsync();
        // InitAsync takes no token, so the splash can be destroyed during the wait without an
        // exception. This test must come before the first use of a member.
        if (token.IsCancellationRequested()) co_return;
        if (_splashAnim) _splashAnim->SetFloat("Speed", 1.0f);
        auto& sound = SystemRegistry::Get<SoundSystem>();
        sound.PlayBgm(SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>("Sounds/BGM/Splash"));
        // Not awaited: the preload runs beside the delay and does not hold back the prompt,
        // however many pictures it has.
        PreloadStageAsync(token).Forget();
        // _delayTime is read here, after the bootstrapper has finished, so the 3 seconds count
        // from the end of start-up and not from the moment the splash appears.
        co_await Engine::Delay(_delayTime, Engine::Clock::Scaled, token);
        BecomeReady();
    } catch (const Engine::OperationCanceledException&) {
        // The splash went away first: nothing of it may be touched now.
    } catch (const std::exception& e) {
        if (!token.IsCancellationRequested()) ShowStartupError(e.what());
    }
}

// The stage's full-screen pictures and the pictures "InGame" was recorded asking for decode while
// the splash waits, one a frame, so the tap that enters the stage does not pay for them (the
// resource cache keeps them).
Engine::Task<void> SplashScene::PreloadStageAsync(Engine::CancellationToken token) {
    std::vector<std::string> paths = StageEnvProvider::CurrentImages();
    for (std::string& path : ScenePreloadList::ReadInGame()) paths.push_back(std::move(path));
    auto& resources = SystemRegistry::Get<ResourceSystem>();
    for (const std::string& path : paths) {
        // Tested before the frame wait, so pictures already in the cache cost no frame: of ten
        // paths with four cached, six frames are used. A path that is in both lists is skipped the
        // second time once it has loaded.
        if (resources.IsCached<Engine::Sprite>(path)) continue;
        // Stays outside the try below, so a cancelled wait ends the whole preload and is not
        // logged as a picture that failed.
        co_await Engine::NextFrame(token);
        try {
            resources.Load<Engine::Sprite>(path);
        } catch (const std::exception& e) {
            // The stage scene reports a picture it cannot show; the splash only tried early.
            Engine::Log::Warning("[SplashScene] preloading " + path + ": " + e.what());
        }
    }
}

void SplashScene::BecomeReady() {
    _isReady = true;
    if (_promptBack) _promptBack->SetActive(true);
    if (_LBL_Text) {
        Engine::Node& prompt = _LBL_Text->GetNode();
        prompt.SetActive(true);
        auto* label = prompt.GetComponent<Engine::Label>();
        Engine::Ref<Engine::Label> ref(label);
        // Alpha runs from 1 to 0.35 in 0.9 seconds and back again, a cycle of 1.8 seconds without
        // end. The current colour is read on each step so that only its alpha changes, and the
        // weak reference and the link to the prompt keep the endless tween from using a destroyed
        // label.
        auto pulse = Engine::Tween::Value(1.0f, 0.35f, 0.9f, [ref](float a) {
            if (auto* l = ref.Get()) {
                Color c = l->GetColor();
                c.a = a;
                l->SetColor(c);
            }
        });
        pulse->SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine)
            .SetUnscaled(true)
            .SetLink(prompt);
    }
    // Comes last and does not depend on the prompt: without texts the screen can still be tapped
    // to enter.
    if (_BTN_Cover) _enterListener = _BTN_Cover->AddClickListener([this] { Enter(); });
}

void SplashScene::ShowStartupError(const std::string& cause) {
    Engine::Log::Error("[SplashScene] start-up failed: " + cause);
    // Reported before the label is checked, so the host learns of the failure even when there is
    // nothing to show it on.
    GameHost::ReportStartupFailure(cause);
    if (!_LBL_Error) return;
    std::string text = "게임을 시작하지 못했습니다. 로그를 확인해 주세요.";
    try {
        const std::string localized = SystemRegistry::Get<LocalizationSystem>().GetText(ErrorKey);
        // Getting the key itself back means the table has no entry for it, so the built-in line is
        // kept instead of showing a raw key.
        if (localized != ErrorKey) text = localized;
    } catch (const std::exception&) {
        // The text table may be what failed; the built-in line stands in.
    }
    _LBL_Error->SetText(text);
    _LBL_Error->GetNode().SetActive(true);
    if (_promptBack) _promptBack->SetActive(true);
}

void SplashScene::Enter() {
    if (!_isReady) return;
    Engine::SceneManager::Current().LoadScene(GameScenes::InGame);
}

} // namespace Brimhold::UI
