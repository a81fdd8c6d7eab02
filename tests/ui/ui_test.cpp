// The UI canvas without a window: layout, text wrapping, buttons, shortcuts, input fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace {

using hy::InputEvent;
using hy::Vec2;

/// Records the handlers the buttons call.
class Recorder : public hy::Behaviour {
    HY_COMPONENT(Recorder)
public:
    std::vector<std::string> log;
};

hy::BoundHandler Bind(Recorder* r, std::string what) {
    hy::BoundHandler h;
    h.target = hy::Ref<hy::Component>(r);
    h.call = [what](hy::Component* c, int) { static_cast<Recorder*>(c)->log.push_back(what); };
    return h;
}

InputEvent Pointer(InputEvent::Kind kind, int id, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.pointer = id;
    e.position = at;
    return e;
}
InputEvent Down(int id, Vec2 at) { return Pointer(InputEvent::Kind::PointerDown, id, at); }
InputEvent Up(int id, Vec2 at) { return Pointer(InputEvent::Kind::PointerUp, id, at); }
InputEvent Named(InputEvent::Kind kind, std::string name) {
    InputEvent e;
    e.kind = kind;
    e.name = std::move(name);
    return e;
}

struct UiTest : ::testing::Test {
    std::unique_ptr<hy::Scene> scene = std::make_unique<hy::Scene>("ui");
    hy::GameObject* canvasObj = nullptr;
    hy::Canvas* canvas = nullptr;
    Recorder* rec = nullptr;

    void SetUp() override {
        hy::Canvas::SetScreenSize(1280, 720);
        canvasObj = scene->CreateObject("Canvas");
        canvas = canvasObj->AddComponent<hy::Canvas>();
        rec = scene->CreateObject("Recorder")->AddComponent<Recorder>();
    }
    void TearDown() override { hy::Canvas::SetScreenSize(1280, 720); }

    hy::RectTransform* Element(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size,
                               hy::GameObject* parent = nullptr) {
        hy::GameObject* o = scene->CreateObject(name, parent ? parent : canvasObj);
        auto* rt = o->AddComponent<hy::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }

    /// A 100x100 button centred at `at` (bottom-left anchors) that logs "<name>+" and "<name>-".
    hy::Button* MakeButton(const std::string& name, Vec2 at) {
        hy::RectTransform* rt = Element(name, {0, 0}, {0, 0}, at, {100, 100});
        rt->gameObject()->AddComponent<hy::Image>();
        auto* b = rt->gameObject()->AddComponent<hy::Button>();
        b->onPress = Bind(rec, name + "+");
        b->onRelease = Bind(rec, name + "-");
        return b;
    }

    void Send(std::vector<InputEvent> events) { hy::ui::DispatchInput(*scene, events); }
};

// The box of each element, in reference units, at several window sizes: the canvas
// keeps the reference box inside the window and grows along the longer side.
TEST_F(UiTest, AnchoredPositionsFollowTheCanvasEdges) {
    hy::RectTransform* topLeft = Element("slot", {0, 1}, {0, 1}, {80, -40}, {120, 60});
    hy::RectTransform* bottomRight = Element("corner", {1, 0}, {1, 0}, {-70, 50}, {100, 80});
    bottomRight->pivot = {1, 0};
    hy::RectTransform* stretch = Element("bar", {0, 1}, {1, 1}, {0, -20}, {-40, 40});
    hy::RectTransform* child = Element("child", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {20, 20}, topLeft->gameObject());

    struct Case {
        int w, h;
        float canvasW, canvasH;
    };
    const Case cases[] = {{1280, 720, 1280, 720}, {2560, 1440, 1280, 720}, {1920, 720, 1920, 720}, {1280, 1024, 1280, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        hy::Canvas::SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas->Size().x, c.canvasW);
        EXPECT_FLOAT_EQ(canvas->Size().y, c.canvasH);
        float x, y, w, h;
        topLeft->CanvasRect(x, y, w, h);  // pivot at the centre: 80 right, 40 down from the corner
        EXPECT_FLOAT_EQ(x, 80 - 60);
        EXPECT_FLOAT_EQ(y, c.canvasH - 40 - 30);
        EXPECT_FLOAT_EQ(w, 120);
        EXPECT_FLOAT_EQ(h, 60);
        bottomRight->CanvasRect(x, y, w, h);  // pivot at its own bottom-right
        EXPECT_FLOAT_EQ(x, c.canvasW - 70 - 100);
        EXPECT_FLOAT_EQ(y, 50);
        stretch->CanvasRect(x, y, w, h);  // stretched between the top corners, 20 in
        EXPECT_FLOAT_EQ(x, 20);
        EXPECT_FLOAT_EQ(w, c.canvasW - 40);
        EXPECT_FLOAT_EQ(y, c.canvasH - 20 - 20);
        child->CanvasRect(x, y, w, h);  // anchored to its parent's centre
        EXPECT_FLOAT_EQ(x, 80 + 10 - 10);
        EXPECT_FLOAT_EQ(y, c.canvasH - 40 - 10);
    }
}

TEST_F(UiTest, WrappedTextLineCountComesFromTheFontLayout) {
    hy::RectTransform* rt = Element("label", {0, 0}, {0, 0}, {300, 300}, {320, 200});
    auto* text = rt->gameObject()->AddComponent<hy::Text>();
    text->fontSize = 28;
    text->text = "Load every crate into the truck and drive it to the flag before the timer runs out";

    const int lines = text->LineCount();
    EXPECT_GE(lines, 4);
    // Every line fits, and the next line's first word would not have fitted on it.
    const hy::text::Layout layout = hy::text::LayOut(text->text, 28, false, 320, true);
    ASSERT_EQ(static_cast<int>(layout.lines.size()), lines);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lines[i].width, 320.0f) << layout.lines[i].text;
        if (i + 1 < layout.lines.size()) {
            const std::string next = layout.lines[i + 1].text.substr(0, layout.lines[i + 1].text.find(' '));
            EXPECT_GT(hy::text::Measure(layout.lines[i].text + " " + next, 28, false), 320.0f);
        }
    }
    // A narrower box takes more lines, bold (wider) no fewer; no wrap keeps one line;
    // "\n" always breaks one; empty text has none.
    rt->sizeDelta = {200, 200};
    EXPECT_GT(text->LineCount(), lines);
    text->bold = true;
    rt->sizeDelta = {320, 200};
    EXPECT_GE(text->LineCount(), lines);
    text->wrap = false;
    EXPECT_EQ(text->LineCount(), 1);
    text->text = "Time\n12.5 s";
    EXPECT_EQ(text->LineCount(), 2);
    text->text = "";
    EXPECT_EQ(text->LineCount(), 0);
    // The count is in reference units: it does not change with the window.
    text->wrap = true;
    text->text = "Load every crate into the truck and drive it to the flag";
    const int atReference = text->LineCount();
    hy::Canvas::SetScreenSize(2560, 1440);
    EXPECT_EQ(text->LineCount(), atReference);
}

TEST_F(UiTest, TwoPointersHoldTwoButtonsAtOnce) {
    hy::Button* left = MakeButton("left", {100, 100});
    hy::Button* grab = MakeButton("grab", {1100, 100});
    scene->AwakeAll();

    Send({Down(1, {110, 90}), Down(2, {1090, 120})});
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(grab->IsPressed());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"left+", "grab+"}));

    // Finger 1 slides off its button and lifts elsewhere: only its own button lets go.
    Send({Pointer(InputEvent::Kind::PointerMove, 1, {600, 400}), Up(1, {600, 400})});
    EXPECT_FALSE(left->IsPressed());
    EXPECT_TRUE(grab->IsPressed());
    // A third finger on the same button adds a holder, not a second press.
    Send({Down(3, {1100, 100})});
    Send({Up(2, {1100, 100})});
    EXPECT_TRUE(grab->IsPressed());
    Send({Up(3, {1100, 100})});
    EXPECT_FALSE(grab->IsPressed());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"left+", "grab+", "left-", "grab-"}));
    // A press on empty canvas and a lift of a finger that holds nothing change nothing.
    Send({Down(4, {640, 400}), Up(4, {640, 400}), Up(7, {100, 100})});
    EXPECT_EQ(rec->log.size(), 4u);
}

TEST_F(UiTest, PointersReachTheTopmostButton) {
    // Two overlapping buttons: the later one (and a canvas sorted higher) is on top.
    MakeButton("under", {200, 200});
    MakeButton("over", {220, 200});
    hy::GameObject* top = scene->CreateObject("TopCanvas");
    top->AddComponent<hy::Canvas>()->sortingOrder = 5;
    hy::GameObject* overlayObj = scene->CreateObject("overlay", top);
    auto* rt = overlayObj->AddComponent<hy::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {600, 600};
    overlayObj->AddComponent<hy::Button>()->onPress = Bind(rec, "overlay+");
    scene->AwakeAll();
    // The top canvas comes first in the scene, so sorting, not scene order, decides.
    Send({Down(1, {210, 200}), Up(1, {210, 200}), Down(1, {600, 600}), Up(1, {600, 600})});
    EXPECT_EQ(rec->log, (std::vector<std::string>{"over+", "over-", "overlay+"}));
}

TEST_F(UiTest, ButtonsThatCannotTakePressesIgnoreThem) {
    struct Case {
        const char* what;
        void (*make)(hy::Button&, hy::Canvas&);
    };
    const Case cases[] = {
        {"not interactable", [](hy::Button& b, hy::Canvas&) { b.interactable = false; }},
        {"button disabled", [](hy::Button& b, hy::Canvas&) { b.SetEnabled(false); }},
        {"object inactive", [](hy::Button& b, hy::Canvas&) { b.gameObject()->SetActive(false); }},
        {"canvas disabled", [](hy::Button&, hy::Canvas& c) { c.SetEnabled(false); }},
        {"canvas object hidden", [](hy::Button&, hy::Canvas& c) { c.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        scene = std::make_unique<hy::Scene>("ui");
        SetUp();
        hy::Button* b = MakeButton("btn", {300, 300});
        b->shortcuts = {"space"};
        scene->AwakeAll();
        c.make(*b, *canvas);
        Send({Down(1, {300, 300}), Named(InputEvent::Kind::Press, "btn"), Named(InputEvent::Kind::KeyDown, "space")});
        EXPECT_FALSE(b->IsPressed());
        Send({Up(1, {300, 300}), Named(InputEvent::Kind::Release, "btn"), Named(InputEvent::Kind::KeyUp, "space")});
        EXPECT_TRUE(rec->log.empty());
    }
}

TEST_F(UiTest, HidingAHeldButtonReleasesIt) {
    hy::Button* b = MakeButton("drive", {300, 300});
    scene->AwakeAll();
    Send({Down(1, {300, 300})});
    b->gameObject()->SetActive(false);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"drive+", "drive-"}));
    // The finger's later lift has nothing left to release.
    b->gameObject()->SetActive(true);
    Send({Up(1, {300, 300})});
    EXPECT_EQ(rec->log.size(), 2u);
}

TEST_F(UiTest, KeyboardShortcutHoldsItsButtonWhileTheKeyIsDown) {
    hy::Button* grab = MakeButton("BtnGrabItem", {1100, 100});
    grab->shortcuts = {"space"};
    hy::Button* pause = MakeButton("BtnPaused", {1200, 650});
    pause->shortcuts = {"escape", "p"};
    scene->AwakeAll();

    Send({Named(InputEvent::Kind::KeyDown, "space")});
    EXPECT_TRUE(grab->IsPressed());
    EXPECT_FALSE(pause->IsPressed());
    // A finger on the same button while the key is held: released only when both let go.
    Send({Down(1, {1100, 100}), Named(InputEvent::Kind::KeyUp, "space")});
    EXPECT_TRUE(grab->IsPressed());
    Send({Up(1, {1100, 100})});
    EXPECT_FALSE(grab->IsPressed());
    Send({Named(InputEvent::Kind::KeyDown, "p"), Named(InputEvent::Kind::KeyUp, "p")});
    Send({Named(InputEvent::Kind::KeyDown, "escape"), Named(InputEvent::Kind::KeyUp, "d")});
    EXPECT_TRUE(pause->IsPressed());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"BtnGrabItem+", "BtnGrabItem-", "BtnPaused+", "BtnPaused-", "BtnPaused+"}));
}

TEST_F(UiTest, NamedPressAndReleaseActLikeAFinger) {
    hy::Button* b = MakeButton("BtnLeft", {100, 100});
    // Through the frame loop, as a replay delivers them.
    hy::Input::Reset();
    hy::App app;
    std::vector<std::vector<InputEvent>> frames = {{Named(InputEvent::Kind::Press, "BtnLeft")},
                                                  {},
                                                  {Named(InputEvent::Kind::Release, "BtnLeft")}};
    app.SetEventSource([&](int64_t frame, std::vector<InputEvent>& out) {
        if (frame < static_cast<int64_t>(frames.size())) out = frames[static_cast<size_t>(frame)];
    });
    app.EnterScene(std::move(scene));
    app.RunFrame(1.0f / 30.0f);
    EXPECT_TRUE(b->IsPressed());
    app.RunFrame(1.0f / 30.0f);
    EXPECT_TRUE(b->IsPressed());
    app.RunFrame(1.0f / 30.0f);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"BtnLeft+", "BtnLeft-"}));
    hy::Input::Reset();
}

TEST_F(UiTest, InputFieldTakesTypedTextUntilReturn) {
    hy::RectTransform* rt = Element("fieldAge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
    auto* field = rt->gameObject()->AddComponent<hy::InputField>();
    field->characterLimit = 3;
    field->onEndEdit = Bind(rec, "end");
    hy::Button* ok = MakeButton("btnOK", {640, 200});
    ok->shortcuts = {"1"};
    scene->AwakeAll();

    Send({Named(InputEvent::Kind::Text, "9")});
    EXPECT_EQ(field->text, "") << "not focused yet";
    Send({Down(0, {640, 360}), Up(0, {640, 360})});
    EXPECT_TRUE(field->focused);
    EXPECT_TRUE(hy::ui::WantsTextInput());
    // Keys edit the field rather than pressing shortcuts; the limit counts characters.
    Send({Named(InputEvent::Kind::KeyDown, "1"), Named(InputEvent::Kind::Text, "1"), Named(InputEvent::Kind::KeyUp, "1"),
          Named(InputEvent::Kind::Text, "2\xc3\xa4"), Named(InputEvent::Kind::Text, "45")});
    EXPECT_FALSE(ok->IsPressed());
    EXPECT_EQ(field->text, "12\xc3\xa4");
    Send({Named(InputEvent::Kind::KeyDown, "backspace"), Named(InputEvent::Kind::KeyDown, "backspace")});
    EXPECT_EQ(field->text, "1");
    Send({Named(InputEvent::Kind::Text, "7"), Named(InputEvent::Kind::KeyDown, "return")});
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(field->text, "17");
    EXPECT_EQ(rec->log, (std::vector<std::string>{"end"}));
    Send({Named(InputEvent::Kind::Text, "8")});
    EXPECT_EQ(field->text, "17");
    // Focus again, then a press on the button ends the edit first.
    Send({Down(0, {640, 360}), Up(0, {640, 360}), Down(0, {640, 200}), Up(0, {640, 200})});
    EXPECT_EQ(rec->log, (std::vector<std::string>{"end", "end", "btnOK+", "btnOK-"}));
}

}  // namespace
