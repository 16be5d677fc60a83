/*
 * Checks template cloning, colour parsing and the sweep of a shine band, in tests that share no
 * state. The template test registers a builder, installs the registry into Resources, loads the
 * template by path and instantiates it, while a journal records the order of events. The colour
 * test compares direct parsing with the colours that rich text tags produce.
 */
#include "assets/Resources.hpp"
#include "render/RichText.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "scene/TemplateRegistry.hpp"
#include "ui/HtmlColor.hpp"
#include "ui/ShineEffect.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes its lifecycle into a journal, with whether its node's fields were set by then.
class Probe : public Component {
public:
    // The journal is held by reference and must outlive the probe. The test declares it before the
    // SceneManager, so the scene is destroyed first.
    Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // Empty until the builder assigns it after AddComponent. Awake logs its value, so waking too
    // early would show as empty brackets.
    std::string field;

protected:
    void Awake() override { _journal.push_back(_name + ".Awake(" + field + ")"); }
    void OnEnable() override { _journal.push_back(_name + ".OnEnable"); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

} // namespace

TEST(TemplateRegistry, CloningRunsTheBuilderThenCreationAndEnableInTreeOrder) {
    std::vector<std::string> journal;
    SceneManager scenes;
    SceneManager::SetCurrent(&scenes);
    auto registry = std::make_shared<TemplateRegistry>();
    // The builder hangs its tree under the parent it is given and returns the root of that tree.
    // It sets the fields last, after both components have been added.
    registry->Register("UIs/Popup/Probe", [&](Node& parent) -> Node& {
        Node& root = parent.AddChild("Probe");
        auto& top = root.AddComponent<Probe>(journal, "root");
        auto& child = root.AddChild("Child").AddComponent<Probe>(journal, "child");
        journal.push_back("built");
        top.field = "set";
        child.field = "set";
        return root;
    });
    Resources resources;
    TemplateRegistry::Install(registry, resources);

    EXPECT_EQ(resources.Load<Template>("UIs/Popup/Nothing"), nullptr); // unregistered: a missing asset
    auto source = resources.Load<Template>("UIs/Popup/Probe");
    // Fatal, because the next step dereferences the pointer.
    ASSERT_NE(source, nullptr);
    Node& clone = source->Instantiate(scenes.SceneRoot());
    // No component wakes until the builder has returned. Then each node is woken and enabled
    // before its child is touched, so a child can count on a parent that is already enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "root.Awake(set)", "root.OnEnable",
                                                 "child.Awake(set)", "child.OnEnable"}));
    EXPECT_EQ(clone.Parent(), &scenes.SceneRoot());
    EXPECT_EQ(scenes.SceneRoot().ChildCount(), 1u); // no holder left behind
    SceneManager::SetCurrent(nullptr);
}

TEST(HtmlColor, CodesAndNamesAsDesignersWriteThem) {
    struct Case {
        const char* code;
        std::optional<Color> color;
    };
    // An empty optional means the code is refused. Short forms double each digit: #F80 becomes FF
    // 88 00, which is 255, 136, 0, and a fourth digit 8 gives alpha 136. Five digits fit no form,
    // and a hex code without # is treated as an unknown name.
    const std::vector<Case> cases{
        {"#FFB833", Color::Rgb255(255, 184, 51)},
        {"#ffb833", Color::Rgb255(255, 184, 51)},
        {"#00FF0080", Color::Rgb255(0, 255, 0, 128)},
        {"#F80", Color::Rgb255(255, 136, 0)},
        {"#F808", Color::Rgb255(255, 136, 0, 136)},
        {"red", Color::Rgb255(255, 0, 0)},
        {"Yellow", Color::Rgb255(255, 255, 0)},
        {"lightblue", Color::Rgb255(173, 216, 230)},
        {"grey", Color::Rgb255(128, 128, 128)},
        {"#GG0000", std::nullopt},
        {"#12345", std::nullopt},
        {"FFB833", std::nullopt},
        {"", std::nullopt},
        {"notacolour", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlColor::Parse(c.code), c.color) << c.code;
    // Rich text reads colours the same way.
    TextRun base;
    const auto runs = RichText::Parse("<color=orange>a</color><color=#0F0>b</color>", base);
    // Fatal, because the runs are indexed next. Each tag yields its own run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, Color::Rgb255(255, 165, 0));
    EXPECT_EQ(runs[1].color, Color::Rgb255(0, 255, 0));
}

TEST(ShineEffect, TheBandSweepsFromOffTheLeftToOffTheRight) {
    ShineEffect shine;
    // The centre runs from half a width before the rect to half a width after it: -0.1 + rate *
    // 1.2, so a rate of 0.5 gives 0.5.
    shine.SetWidth(0.2f);
    shine.SetTransitionRate(0.0f);
    EXPECT_FLOAT_EQ(shine.BandCentre(), -0.1f); // wholly left of the rect
    shine.SetTransitionRate(0.5f);
    EXPECT_FLOAT_EQ(shine.BandCentre(), 0.5f);
    shine.SetTransitionRate(1.0f);
    EXPECT_FLOAT_EQ(shine.BandCentre(), 1.1f);
    // Rates above 1 are clamped when set, so the band stops just past the right edge.
    shine.SetTransitionRate(7.0f);
    EXPECT_FLOAT_EQ(shine.TransitionRate(), 1.0f);
}
