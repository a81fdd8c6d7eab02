// Scene and prefab loading: fields, prefab instances, includes, handlers, errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"
#include "tests/loader/loader_test_components.h"

using namespace hy;
using loadertest::Calls;
using loadertest::LoaderCounter;
using loadertest::LoaderProbe;

namespace {

// Built from the source directory fixed at compile time, so the tests find their data from
// whatever working directory they are run in.
const std::string kFixtures = std::string(HAULYARD_SOURCE_DIR) + "/tests/fixtures/loader";
// Only a label for scenes passed as text: it is the file name that their error messages start
// with, and nothing is read from it.
constexpr const char* kSource = "data/scenes/t.json";

// Each test runs against the fixture folder with freshly defined layers and cleared callback
// counters. Scenes mostly come from inline JSON through FromText or MustLoad, and the remaining
// ones are loaded by name from the fixture folder. The Calls counters then tell whether building a
// scene ran any component callback.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        loadertest::RegisterTestComponents();
        Layers::Reset();
        Layers::Define({"Default", "Vehicle"});
        SceneLoader::SetDataRoot(kFixtures);
        // The counters are shared by all tests, which compare them with absolute values such as 0
        // or 7, so they must start from zero.
        Calls::Reset();
    }
    void TearDown() override { SceneLoader::SetDataRoot("data"); }

    std::unique_ptr<Scene> FromText(const std::string& text, std::string& error) {
        return SceneLoader::LoadFromText(text, kSource, error);
    }
    // Uses EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns one. The caller therefore still gets null after a failure and has to
    // check for it.
    std::unique_ptr<Scene> MustLoad(const std::string& text) {
        std::string error;
        auto scene = FromText(text, error);
        EXPECT_TRUE(scene) << error;
        return scene;
    }
    // Read at the time of the call, because a test may switch the data root, and errors in prefab
    // and scene files start with the current one.
    static std::string Root() { return SceneLoader::DataRoot(); }
};

// A null object gives a null component, so a failed Find can be passed straight in.
template <class T>
T* Comp(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

TEST_F(LoaderTest, ReadsEveryFieldKindAndObjectKey) {
    // The references run in both directions: "p" points back to "c", to itself and forward to "q",
    // which is listed after it. They can only be resolved once all objects exist. An entry such as
    // "p" lets the field pick a component that fits, while "p/LoaderProbe" names the type.
    auto scene = MustLoad(R"~({"objects": [
      {"name": "c", "components": [{"type": "LoaderCounter", "Presses": 4}]},
      {"name": "p", "tag": "Player", "layer": "Vehicle", "position": [1, 2, 3], "rotation": 45,
       "scale": [2, -1], "//": "comments are ignored",
       "components": [{"type": "LoaderProbe", "Flag": true, "Count": -7, "Speed": 2.5, "Label": "hi",
         "Offset": [1, 2], "Depth": [4, 5], "Tint": "#ff000080", "Sprite": "Crate", "Sound": "boom",
         "OnPress": "c/LoaderCounter.Press", "Target": "c", "Ints": [1, 2, 3.0], "Floats": [0.5, 1],
         "Words": ["a", "b"], "Points": [[0, 0], [1, 2]], "Sprites": ["x"], "Targets": ["c", null, "p"],
         "Peer": "p", "Counter": "c", "Peers": ["p/LoaderProbe", null, "q"]}]},
      {"name": "q", "active": false, "persistent": true,
       "components": [{"type": "LoaderProbe", "Tint": [0, 0.5, 1, 1], "enabled": false, "Target": null}]}
    ]})~");
    ASSERT_TRUE(scene);
    GameObject* c = scene->Find("c");
    GameObject* p = scene->Find("p");
    GameObject* q = scene->Find("q");
    ASSERT_TRUE(c && p && q);
    EXPECT_EQ(Comp<LoaderCounter>(c)->Presses, 4);
    EXPECT_EQ(p->tag(), "Player");
    EXPECT_EQ(p->layer(), Layers::IndexOf("Vehicle"));
    EXPECT_EQ(p->transform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(p->transform().LocalRotation(), 45.0f);
    EXPECT_EQ(p->transform().LocalScale(), Vec2(2, -1));
    EXPECT_FALSE(q->activeSelf());
    EXPECT_TRUE(q->persistent());
    EXPECT_FALSE(p->persistent());

    LoaderProbe* pr = Comp<LoaderProbe>(p);
    EXPECT_TRUE(pr->Flag);
    EXPECT_EQ(pr->Count, -7);
    EXPECT_FLOAT_EQ(pr->Speed, 2.5f);
    EXPECT_EQ(pr->Label, "hi");
    EXPECT_EQ(pr->Offset, Vec2(1, 2));
    // Depth is given as [4, 5] only; the omitted third value becomes 0.
    EXPECT_EQ(pr->Depth, Vec3(4, 5, 0));
    EXPECT_FLOAT_EQ(pr->Tint.r, 1.0f);
    EXPECT_FLOAT_EQ(pr->Tint.g, 0.0f);
    // The last two digits of "#ff000080" are alpha: hex 80 is 128, so the result is 128/255, about
    // 0.502.
    EXPECT_FLOAT_EQ(pr->Tint.a, 128.0f / 255.0f);
    EXPECT_EQ(pr->Sprite.name, "Crate");
    EXPECT_EQ(pr->Sound.name, "boom");
    EXPECT_TRUE(pr->OnPress.IsBound());
    EXPECT_EQ(pr->Target.Get(), c);
    // The third entry is written as 3.0. A number with a zero fraction counts as whole, whereas
    // 1.5 is refused in the bad data test.
    EXPECT_EQ(pr->Ints, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(pr->Floats, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(pr->Words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pr->Points, (std::vector<Vec2>{{0, 0}, {1, 2}}));
    ASSERT_EQ(pr->Sprites.size(), 1u);
    EXPECT_EQ(pr->Sprites[0].name, "x");
    ASSERT_EQ(pr->Targets.size(), 3u);
    EXPECT_EQ(pr->Targets[0].Get(), c);
    // A null in a reference list is kept as an empty entry, so later entries do not move: index 2
    // is still "p".
    EXPECT_EQ(pr->Targets[1].Get(), nullptr);
    EXPECT_EQ(pr->Targets[2].Get(), p);
    EXPECT_EQ(pr->Peer.Get(), pr);
    EXPECT_EQ(pr->Counter.Get(), Comp<LoaderCounter>(c));
    ASSERT_EQ(pr->Peers.size(), 3u);
    EXPECT_EQ(pr->Peers[0].Get(), pr);
    EXPECT_EQ(pr->Peers[1].Get(), nullptr);
    EXPECT_EQ(pr->Peers[2].Get(), Comp<LoaderProbe>(q));

    LoaderProbe* qr = Comp<LoaderProbe>(q);
    EXPECT_EQ(qr->Tint, (Color{0, 0.5f, 1, 1}));
    EXPECT_FALSE(qr->enabled());
    // The scene was never awakened, so even its active, enabled components must not have seen
    // OnCreate or an enable callback.
    EXPECT_EQ(Calls::created + Calls::enabled, 0) << "the loader runs no callbacks";
}

// Every message is compared in full, because the path in it is what leads an author to the
// mistake. Indices count from zero: objects[1].components[1] is the second component of the second
// object.
TEST_F(LoaderTest, BadDataNamesFilePathAndProblemAndRunsNoCallbacks) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Left open on purpose in the middle of the probe's entry. Each reference case below supplies
    // one field and the closing brackets, so the faulty component is always
    // objects[1].components[0]. The ~ in the raw string delimiter is needed because handler texts
    // such as "Pick(2)" contain a bracket and a quote, which would end a plain raw string.
    const std::string probe = R"~({"objects": [{"name": "c", "components": [{"type": "LoaderCounter"}]},
                                              {"name": "a", "components": [{"type": "LoaderProbe", )~";
    // Some values sit just outside what is accepted: 3000000000 is whole but above the 32-bit
    // maximum of 2147483647, "#12345" has one digit too few, and [1] is a point without its y.
    const Case cases[] = {
        {R"~({"objects": [{"name": "a"}, {"name": "b", "components": [
              {"type": "LoaderCounter"}, {"type": "LoaderProbe", "Sped": 1}]}]})~",
         "data/scenes/t.json: objects[1].components[1]: field 'Sped' is not a field of LoaderProbe"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Speed": "fast"}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: field 'Speed' of LoaderProbe must be a number"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Count": 1.5}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: field 'Count' of LoaderProbe must be a whole number in "
         "32-bit range"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Count": 3000000000}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: field 'Count' of LoaderProbe must be a whole number in "
         "32-bit range"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Flag": 1}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: field 'Flag' of LoaderProbe must be true or false"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Points": [[0, 0], [1]]}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: entry 1 of field 'Points' of LoaderProbe must be [x, y]"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Tint": "#12345"}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: field 'Tint' of LoaderProbe must be a color \"#rrggbb\", "
         "\"#rrggbbaa\" or [r, g, b, a] in 0..1"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Target": "truk"}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: field 'Target' of LoaderProbe: no object named 'truk'"},
        {R"~({"objects": [{"components": [{"type": "LoaderProbe", "Targets": ["truk"]}]}]})~",
         "data/scenes/t.json: objects[0].components[0]: field 'Targets' of LoaderProbe: no object named 'truk'"},
        {R"~({"objects": [{"name": "x"}, {"prefab": "Trukc", "name": "truck"}]})~",
         "data/scenes/t.json: objects[1]: prefab 'Trukc' not found"},
        {R"~({"objects": [{"prefab": "../Cart"}]})~", "data/scenes/t.json: objects[0]: '../Cart' is not a valid prefab name"},
        {R"~({"objects": [{"name": "x", "children": [{"components": [{"type": "Nope"}]}]}]})~",
         "data/scenes/t.json: objects[0].children[0].components[0]: unknown component type 'Nope'"},
        {R"~({"objects": [{"layer": "Water"}]})~", "data/scenes/t.json: objects[0]: unknown layer 'Water'"},
        {R"~({"objects": [{"name": "a/b"}]})~", "data/scenes/t.json: objects[0]: object name 'a/b' may not contain '/'"},
        {R"~({"objects": [{"nmae": "a"}]})~",
         "data/scenes/t.json: objects[0]: unknown key 'nmae' in an object entry (known keys: name, tag, layer, "
         "active, position, rotation, scale, persistent, components, children)"},
        {R"~({"objects": [{"name": "r", "children": [{"persistent": true}]}]})~",
         "data/scenes/t.json: objects[0].children[0]: 'persistent' is only for root objects"},
        {R"~([1, 2])~", "data/scenes/t.json: (top level): a scene must be a JSON object with \"objects\""},
        {R"~({"include": ["../etc/passwd"]})~",
         "data/scenes/t.json: include[0]: '../etc/passwd' is not a valid scene name"},
        {R"~({"include": ["nothing-here"]})~", "data/scenes/t.json: include[0]: scene 'nothing-here' not found"},
        {R"~({"objects": [], "set": {"truk/LoaderProbe": {"Count": 1}}})~",
         "data/scenes/t.json: set.truk/LoaderProbe: no object named 'truk'"},
        {R"~({"objects": [{"name": "a"}], "set": {"a/LoaderProbe": {"Count": 1}}})~",
         "data/scenes/t.json: set.a/LoaderProbe: object 'a' has no component 'LoaderProbe'"},
        {R"~({"objects": [{"prefab": "Cart", "set": {"Body/Wheel7/LoaderProbe": {}}}]})~",
         "data/scenes/t.json: objects[0].set.Body/Wheel7/LoaderProbe: no object 'Body/Wheel7' in this prefab instance"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(FromText(c.json, error)) << c.json;
        EXPECT_EQ(error, c.message);
    }
    // References and handlers, each on a small scene with a counter 'c' and a probe 'a'.
    const Case refs[] = {
        {R"~("OnPress": "c/LoaderCounter.Pick"}]}]})~",
         "field 'OnPress' of LoaderProbe: handler 'Pick' of LoaderCounter needs an int argument, e.g. "
         "\"c/LoaderCounter.Pick(1)\""},
        {R"~("OnPress": "c/LoaderCounter.Press(2)"}]}]})~",
         "field 'OnPress' of LoaderProbe: handler 'Press' of LoaderCounter takes no argument"},
        {R"~("OnPress": "c/LoaderCounter.Jump"}]}]})~", "field 'OnPress' of LoaderProbe: LoaderCounter has no handler 'Jump'"},
        {R"~("OnPress": "c/LoaderCounter.Pick(x)"}]}]})~",
         "field 'OnPress' of LoaderProbe: handler argument 'x' must be a whole number"},
        {R"~("OnPress": "LoaderCounter.Press"}]}]})~",
         "field 'OnPress' of LoaderProbe: handler 'LoaderCounter.Press' must be \"Object/Type.Method\" or "
         "\"Object/Type.Method(3)\""},
        {R"~("OnPress": "a/LoaderCounter.Press"}]}]})~",
         "field 'OnPress' of LoaderProbe: object 'a' has no component 'LoaderCounter'"},
        {R"~("Counter": "a"}]}]})~", "field 'Counter' of LoaderProbe: object 'a' has no component that this field can hold"},
        {R"~("Counter": "a/LoaderCounter"}]}]})~", "field 'Counter' of LoaderProbe: object 'a' has no component 'LoaderCounter'"},
        {R"~("Counter": "truk/LoaderCounter"}]}]})~", "field 'Counter' of LoaderProbe: no object named 'truk'"},
        {R"~("Counter": "a/LoaderProbe"}]}]})~",
         "field 'Counter' of LoaderProbe: 'LoaderProbe' on 'a' is not a component this field can hold"},
        {R"~("Peers": ["a", "c"]}]}]})~",
         "field 'Peers' of LoaderProbe (entry 1): object 'c' has no component that this field can hold"},
    };
    for (const Case& c : refs) {
        std::string error;
        EXPECT_FALSE(FromText(probe + c.json, error)) << c.json;
        // The cases hold only the end of the message; the location is the same for all of them and
        // is added here.
        EXPECT_EQ(error, std::string("data/scenes/t.json: objects[1].components[0]: ") + c.message);
    }
    // The counters are not reset between cases, so this covers all failures at once. Destroyed is
    // included because throwing away a half-built scene must not run destruction callbacks on
    // components that were never created.
    EXPECT_EQ(Calls::created + Calls::enabled + Calls::destroyed, 0);
}

TEST_F(LoaderTest, MalformedJsonGivesLineAndColumn) {
    std::string error;
    // In the second line two spaces, the brace, "name", the colon and a space fill columns 1 to
    // 11, so the stray closing brace is at column 12.
    EXPECT_FALSE(FromText("{\"objects\": [\n  {\"name\": }\n]}", error));
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The parser's own wording after it is left unchecked.
    EXPECT_EQ(error.rfind("data/scenes/t.json: line 2, column 12: syntax error", 0), 0u) << error;

    EXPECT_FALSE(FromText(R"~({"objects": [{"prefab": "Broken"}]})~", error));
    // The fault is inside the prefab, so the error leads with the prefab's file and position, not
    // with the scene that uses it.
    EXPECT_EQ(error.rfind(Root() + "/prefabs/Broken.json: line 3, column 18: syntax error", 0), 0u) << error;

    EXPECT_FALSE(FromText("", error));
    // Empty text has no character to point at, so it is reported at the very first position.
    EXPECT_EQ(error.rfind("data/scenes/t.json: line 1, column 1: ", 0), 0u) << error;
}

TEST_F(LoaderTest, SceneNamesCannotReachOutsideTheScenesFolder) {
    // The string with a zero byte is given its length, 5, because otherwise it would stop at the
    // zero and become the valid name "ok". The last entry has 65 characters, one more than the
    // longest accepted name of 64 in the list below.
    for (const std::string& bad : {std::string("../etc/passwd"), std::string("/etc/passwd"), std::string("a/b"),
                                   std::string(".hidden"), std::string(), std::string("a b"), std::string("a\\b"),
                                   std::string("1-1.json\n"), std::string("ok\0no", 5), std::string(65, 'a')}) {
        EXPECT_FALSE(SceneLoader::IsValidSceneName(bad)) << bad;
        // The existence check must refuse these too, even where joining the name to the folder
        // would lead to a real file.
        EXPECT_FALSE(SceneLoader::SceneExists(bad)) << bad;
    }
    for (const std::string& good : {std::string("1-1"), std::string("MenuMain"), std::string("level-base"),
                                    std::string("a.b"), std::string("x_y"), std::string(64, 'a')})
        EXPECT_TRUE(SceneLoader::IsValidSceneName(good)) << good;
    EXPECT_TRUE(SceneLoader::SceneExists("inc-top"));
    EXPECT_FALSE(SceneLoader::SceneExists("nope"));

    std::string error;
    EXPECT_FALSE(SceneLoader::Load("../etc/passwd", error));
    // A malformed name is reported without a path, while the well-formed but absent "nope" is
    // reported with the full file path that was tried.
    EXPECT_EQ(error, "'../etc/passwd' is not a valid scene name");
    EXPECT_FALSE(SceneLoader::Load("nope", error));
    EXPECT_EQ(error, Root() + "/scenes/nope.json: scene 'nope' not found");
}

TEST_F(LoaderTest, IncludesComeFirstInOrderAndTheirSetsApplyEarlier) {
    std::string error;
    auto scene = SceneLoader::Load("inc-top", error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->name(), "inc-top");
    std::vector<std::string> names;
    for (GameObject* o : scene->objects()) names.push_back(o->name());
    // Objects keep the order in which the merged scene lists them, so this single comparison
    // checks both that included objects come first and how several includes follow one another.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "E", "D"}));
    LoaderProbe* a = Comp<LoaderProbe>(scene->Find("A"));
    EXPECT_EQ(a->Count, 3);           // inc-mid's set over inc-base's
    EXPECT_EQ(a->Label, "base-set");  // inc-base's set over the component entry
    EXPECT_EQ(Comp<LoaderProbe>(scene->Find("E"))->Target.Get(), scene->Find("C"));

    EXPECT_FALSE(SceneLoader::Load("cycle-a", error));
    // The error is placed in cycle-b, whose include closes the loop, and the chain lists the
    // scenes in the order they were entered.
    EXPECT_EQ(error, Root() + "/scenes/cycle-b.json: include[0]: include cycle: cycle-a -> cycle-b -> cycle-a");
}

TEST_F(LoaderTest, PrefabInstancesTakeOverridesAndResolveNamesInsideThemselves) {
    std::string error;
    auto scene = SceneLoader::Load("prefabs", error);
    ASSERT_TRUE(scene) << error;
    GameObject* ground = scene->Find("Ground");
    GameObject* cart1 = scene->Find("cart1");
    GameObject* cart2 = scene->Find("cart2");
    ASSERT_TRUE(ground && cart1 && cart2);

    // Instance keys over the prefab's: [x, y] keeps the prefab's z.
    EXPECT_EQ(cart1->transform().LocalPosition(), Vec3(5, 1, 2));
    // This instance ends up with z = 7 in place of the prefab's 2, so the prefab's value is only a
    // default.
    EXPECT_EQ(cart2->transform().LocalPosition(), Vec3(-5, 1, 7));
    EXPECT_FLOAT_EQ(cart2->transform().LocalRotation(), 90.0f);
    EXPECT_EQ(cart1->tag(), "Vehicle");
    EXPECT_TRUE(cart1->activeSelf());
    EXPECT_FALSE(cart2->activeSelf());

    for (GameObject* cart : {cart1, cart2}) {
        SCOPED_TRACE(cart->name());
        // FindChild accepts a path, as here, as well as a bare name that it looks for at any
        // depth: further down "Wheel0" alone finds the same kind of child under Body.
        GameObject* wheel0 = cart->FindChild("Body/Wheel0");
        GameObject* wheel1 = cart->FindChild("Wheel1");
        ASSERT_TRUE(wheel0 && wheel1);
        LoaderProbe* root = Comp<LoaderProbe>(cart);
        EXPECT_EQ(root->Peer.Get(), Comp<LoaderProbe>(wheel1));
        ASSERT_EQ(root->Peers.size(), 3u);
        EXPECT_EQ(root->Peers[0].Get(), root);  // "Cart": the prefab's root, though renamed
        EXPECT_EQ(root->Peers[1].Get(), Comp<LoaderProbe>(wheel0));
        // The name in the prefab file is that of the prefab's root. It has to lead to this
        // instance's root even though the scene renamed it to cart1 or cart2.
        EXPECT_EQ(Comp<LoaderProbe>(wheel0)->Target.Get(), cart);
        EXPECT_EQ(Comp<LoaderProbe>(wheel1)->Target.Get(), ground);  // not in the prefab: scene-wide
    }
    EXPECT_EQ(Comp<LoaderProbe>(cart1)->Target.Get(), cart1->FindChild("Wheel0"));
    EXPECT_FLOAT_EQ(Comp<LoaderProbe>(cart1)->Speed, 1.0f);
    // cart2's overrides, with their names resolved inside cart2.
    EXPECT_FLOAT_EQ(Comp<LoaderProbe>(cart2)->Speed, 3.5f);
    // Both carts have a Wheel1, and a name written in an instance's overrides must pick the one
    // belonging to that instance.
    EXPECT_EQ(Comp<LoaderProbe>(cart2)->Target.Get(), cart2->FindChild("Wheel1"));
    EXPECT_EQ(Comp<LoaderProbe>(cart2->FindChild("Wheel0"))->Label, "front");
    // The "front" label given to cart2's wheel must not show up here, which proves that overrides
    // change one instance and not the shared prefab data.
    EXPECT_EQ(Comp<LoaderProbe>(cart1->FindChild("Wheel0"))->Label, "");
    EXPECT_EQ(Comp<LoaderProbe>(cart1->FindChild("Wheel1"))->Label, "set-from-scene");
    // An extra child written in the scene resolves from the scene.
    EXPECT_EQ(Comp<LoaderProbe>(cart2->FindChild("Flag"))->Target.Get(), cart1);

    // The handler bound inside each instance calls that instance's counter.
    EXPECT_TRUE(Comp<LoaderProbe>(cart2)->OnPress.Invoke());
    // Comparing both counters shows that the handler was bound per instance: a binding shared
    // through the prefab would have counted on the wrong cart or on both.
    EXPECT_EQ(Comp<LoaderCounter>(cart2)->Presses, 1);
    EXPECT_EQ(Comp<LoaderCounter>(cart1)->Presses, 0);

    // A prefab whose root is another prefab's instance, renamed, with an extra child.
    GameObject* trailer = scene->Find("Trailer");
    ASSERT_TRUE(trailer);
    EXPECT_EQ(trailer->transform().LocalPosition(), Vec3(0, 3, 2));
    LoaderProbe* hitch = Comp<LoaderProbe>(trailer->FindChild("Hitch"));
    ASSERT_TRUE(hitch);
    // The hitch is the extra child, and its names are looked up inside the finished Trailer
    // instance, which includes the renamed root and the wheels of the inner prefab.
    EXPECT_EQ(hitch->Target.Get(), trailer);
    EXPECT_EQ(hitch->Peer.Get(), Comp<LoaderProbe>(trailer->FindChild("Wheel0")));
    EXPECT_EQ(Comp<LoaderProbe>(trailer->FindChild("Wheel0"))->Target.Get(), trailer);

    // Nothing ran while building; entering runs OnCreate for the active probes only
    // (cart1 and Trailer: three each plus the hitch; cart2 is inactive).
    EXPECT_EQ(Calls::created, 0);
    scene->AwakeAll();
    EXPECT_EQ(Calls::created, 7);
}

TEST_F(LoaderTest, PrefabErrorsNameThePrefabFileAndWhereItWasUsed) {
    std::string error;
    EXPECT_FALSE(FromText(R"~({"objects": [{"prefab": "BadRef"}]})~", error));
    // The message has two parts: the place in the prefab file where the name is wrong, then in
    // brackets the scene entry that used the prefab.
    EXPECT_EQ(error, Root() + "/prefabs/BadRef.json: components[0]: field 'Target' of LoaderProbe: no object named "
                              "'Wheel9' (in prefab instance at data/scenes/t.json: objects[0])");
    EXPECT_FALSE(FromText(R"~({"objects": [{"prefab": "LoopA"}]})~", error));
    // As with includes, the file named is the one whose entry closes the loop. Only the start is
    // compared, so whatever follows the chain is not checked.
    EXPECT_EQ(error.rfind(Root() + "/prefabs/LoopB.json: children[0]: prefab cycle: LoopA -> LoopB -> LoopA", 0), 0u)
        << error;
}

TEST_F(LoaderTest, HandlersBindWithAndWithoutAnArgument) {
    // The handlers reach the same counter by its full path from the root and by its bare name,
    // though it lies two levels below "Panel". The argument is part of the text, so two buttons
    // can call Pick with different numbers.
    auto scene = MustLoad(R"~({"objects": [
      {"name": "Panel", "children": [{"name": "Buttons", "children": [
        {"name": "ctl", "components": [{"type": "LoaderCounter"}]}]}]},
      {"name": "b1", "components": [{"type": "LoaderProbe", "OnPress": "Panel/Buttons/ctl/LoaderCounter.Press"}]},
      {"name": "b2", "components": [{"type": "LoaderProbe", "OnPress": "ctl/LoaderCounter.Pick(3)"}]},
      {"name": "b3", "components": [{"type": "LoaderProbe", "OnPress": "ctl/LoaderCounter.Pick(-2)"}]},
      {"name": "b4", "components": [{"type": "LoaderProbe", "OnPress": null}]}
    ]})~");
    ASSERT_TRUE(scene);
    LoaderCounter* ctl = Comp<LoaderCounter>(scene->Find("ctl"));
    const BoundHandler& press = Comp<LoaderProbe>(scene->Find("b1"))->OnPress;
    EXPECT_EQ(press.description, "Panel/Buttons/ctl/LoaderCounter.Press");
    EXPECT_TRUE(press.Invoke());
    // Invoking does not use the binding up, so a second call counts again.
    EXPECT_TRUE(press.Invoke());
    EXPECT_EQ(ctl->Presses, 2);
    EXPECT_TRUE(Comp<LoaderProbe>(scene->Find("b2"))->OnPress.Invoke());
    EXPECT_EQ(ctl->LastPick, 3);
    EXPECT_TRUE(Comp<LoaderProbe>(scene->Find("b3"))->OnPress.Invoke());
    EXPECT_EQ(ctl->LastPick, -2);
    // A null handler is valid data and leaves the field unbound; it is not a load error.
    EXPECT_FALSE(Comp<LoaderProbe>(scene->Find("b4"))->OnPress.IsBound());
    // Still the two presses from b1, so the Pick calls went to their own method.
    EXPECT_EQ(ctl->Presses, 2);
}

// Covers the run-time path into a scene that is already awake. New instances must be awake on
// return, and a failed one must leave neither objects nor callbacks behind.
TEST_F(LoaderTest, InstantiateBuildsAwakeInstancesAndDiscardsFailedOnes) {
    auto scene = MustLoad(R"~({"objects": [{"name": "Ground"}]})~");
    ASSERT_TRUE(scene);
    scene->AwakeAll();
    std::string error;
    GameObject* a = SceneLoader::Instantiate(*scene, "Cart", {3, 4}, "spawned", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->name(), "spawned");
    // Instantiate takes only x and y; z stays at the prefab's 2.
    EXPECT_EQ(a->transform().LocalPosition(), Vec3(3, 4, 2));
    EXPECT_TRUE(a->activeInHierarchy());
    // The cart has three probes, one on its root and one on each wheel, so one instance adds three
    // creations and three enables.
    EXPECT_EQ(Calls::created, 3);
    EXPECT_EQ(Calls::enabled, 3);
    EXPECT_EQ(Comp<LoaderProbe>(a)->Target.Get(), a->FindChild("Wheel0"));
    // "Ground" is not in the prefab, so the lookup falls back to the running scene.
    EXPECT_EQ(Comp<LoaderProbe>(a->FindChild("Wheel1"))->Target.Get(), scene->Find("Ground"));

    GameObject* b = SceneLoader::Instantiate(*scene, "Cart", {0, 0}, "", error);
    ASSERT_TRUE(b) << error;
    // An empty name keeps the one the prefab gives.
    EXPECT_EQ(b->name(), "Cart");
    EXPECT_EQ(Comp<LoaderProbe>(b)->Target.Get(), b->FindChild("Wheel0"));  // its own wheel, not a's
    EXPECT_EQ(Calls::created, 6);

    const size_t objects = scene->objects().size();
    EXPECT_FALSE(SceneLoader::Instantiate(*scene, "BadRef", {0, 0}, "bad", error));
    EXPECT_EQ(error, Root() + "/prefabs/BadRef.json: components[0]: field 'Target' of LoaderProbe: no object named "
                              "'Wheel9'");
    EXPECT_EQ(scene->Find("bad"), nullptr);
    // Discarded objects may still be waiting in the scene's destroy queue, so it is flushed before
    // the object count is compared.
    scene->FlushDestroyed();
    EXPECT_EQ(scene->objects().size(), objects);
    EXPECT_EQ(Calls::created, 6);
    // The failed instance was never awakened, so its removal must not report a destruction either.
    EXPECT_EQ(Calls::destroyed, 0);

    EXPECT_FALSE(SceneLoader::Instantiate(*scene, "Nope", {0, 0}, "", error));
    EXPECT_EQ(error, Root() + "/prefabs/Nope.json: prefab 'Nope' not found");
    EXPECT_FALSE(SceneLoader::Instantiate(*scene, "../prefabs/Cart", {0, 0}, "", error));
    EXPECT_EQ(error, "'../prefabs/Cart' is not a valid prefab name");
}

TEST_F(LoaderTest, EditedFilesAreReadAgain) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temp folder apart.
    const fs::path root = fs::temp_directory_path() / ("haulyard-loader-" + std::to_string(::getpid()));
    fs::create_directories(root / "prefabs");
    fs::create_directories(root / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader is called next.
    auto write = [&](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    // Replaces the root chosen by SetUp, as this test has to rewrite its prefab while running.
    SceneLoader::SetDataRoot(root.string());
    auto scene = MustLoad(R"~({"objects": []})~");
    std::string error;
    write(root / "prefabs/P.json", R"~({"components": [{"type": "LoaderProbe", "Count": 1}]})~");
    GameObject* first = SceneLoader::Instantiate(*scene, "P", {0, 0}, "", error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(Comp<LoaderProbe>(first)->Count, 1);
    // The new text is one character longer, so the two versions differ in size even if both writes
    // fall within one tick of the file clock.
    write(root / "prefabs/P.json", R"~({"components": [{"type": "LoaderProbe", "Count": 22}]})~");
    GameObject* second = SceneLoader::Instantiate(*scene, "P", {0, 0}, "", error);
    ASSERT_TRUE(second) << error;
    // The second instance must see the new text although the same prefab was read moments before
    // in the same process.
    EXPECT_EQ(Comp<LoaderProbe>(second)->Count, 22);
    fs::remove_all(root);
}

// Every value of a valid scene, swapped for values of every JSON type, must load or
// fail with a message naming a file; never crash, never run a callback.
TEST_F(LoaderTest, AnyValueAnywhereFailsCleanly) {
    // A valid scene that uses an include, a prefab with overrides, a child, a scene-level set and
    // each probe field kind, so that replacing its parts reaches many branches of the loader.
    const nlohmann::json base = nlohmann::json::parse(R"~({
      "include": ["inc-extra"],
      "objects": [
        {"name": "C", "components": [{"type": "LoaderCounter", "Presses": 1}]},
        {"name": "p", "tag": "t", "layer": "Vehicle", "active": true, "position": [1, 2], "rotation": 3,
         "scale": [1, 1], "persistent": false,
         "components": [{"type": "LoaderProbe", "Flag": true, "Count": 2, "Speed": 1.5, "Label": "x",
           "Offset": [0, 1], "Depth": [0, 1, 2], "Tint": "#ffffff", "Sprite": "s", "Sound": "b",
           "OnPress": "C/LoaderCounter.Pick(2)", "Target": "C", "Ints": [1], "Floats": [1.5], "Words": ["w"],
           "Points": [[1, 2]], "Sprites": ["s"], "Targets": ["C", null], "Peer": "p", "Counter": "C",
           "Peers": ["p/LoaderProbe"]}],
         "children": [{"name": "kid"}]},
        {"prefab": "Cart", "name": "cart", "position": [0, 1],
         "set": {"LoaderProbe": {"Speed": 2}}, "children": [{"name": "extra"}]}
      ],
      "set": {"p/LoaderProbe": {"Count": 5}}
    })~");
    // Apart from the JSON types, some values test ranges: 4294967296 is 2^32 and too big for 32
    // bits, and 1e300 is beyond a float. "C" is the name of a real object, so it is valid for some
    // fields.
    const nlohmann::json replacements[] = {nullptr, true, 0, -1, 2.5, 1e300, 4294967296LL, "", "C", "#zz",
                                           nlohmann::json::array(), nlohmann::json::array({1, 2}),
                                           nlohmann::json::array({nullptr}), nlohmann::json::object(),
                                           nlohmann::json::object({{"type", "LoaderProbe"}})};
    // Flattening gives one JSON pointer per leaf, for example /objects/1/position/0.
    const nlohmann::json flat = base.flatten();
    std::vector<std::string> pointers;
    for (auto it = flat.begin(); it != flat.end(); ++it) {
        // Every leaf and every container on the way to it.
        std::string p = it.key();
        // Cutting at the last slash turns /objects/1/position/0 into /objects/1/position,
        // /objects/1 and /objects, then into an empty string, which ends the loop. The whole
        // document is therefore never a target.
        while (!p.empty()) {
            pointers.push_back(p);
            p = p.substr(0, p.rfind('/'));
        }
    }
    // Siblings share their parents, so the same container is collected many times. Sorting must
    // come first because unique only drops neighbouring duplicates.
    std::sort(pointers.begin(), pointers.end());
    pointers.erase(std::unique(pointers.begin(), pointers.end()), pointers.end());

    int loaded = 0, failed = 0;
    // Either outcome is accepted. A failure only has to start with the scene's label or with the
    // data root, which is how errors from prefab and included files begin.
    auto check = [&](const std::string& text) {
        std::string error;
        auto scene = FromText(text, error);
        if (scene) {
            ++loaded;
        } else {
            ++failed;
            EXPECT_TRUE(error.rfind(kSource, 0) == 0 || error.rfind(Root(), 0) == 0) << error;
        }
    };
    for (const std::string& p : pointers) {
        const nlohmann::json::json_pointer ptr(p);
        for (const nlohmann::json& r : replacements) {
            // A fresh copy for each replacement, so that a document differs from the valid one in
            // a single place.
            nlohmann::json doc = base;
            doc[ptr] = r;
            check(doc.dump());
        }
        nlohmann::json doc = base;
        // The value is also removed altogether. An object is erased by key and an array by index,
        // so "0" has to be converted to a number first. The casts to void are needed because the
        // two erase overloads return different types and a conditional needs a common one.
        doc.at(ptr.parent_pointer()).is_object() ? void(doc.at(ptr.parent_pointer()).erase(ptr.back()))
                                                 : void(doc.at(ptr.parent_pointer()).erase(std::stoul(ptr.back())));
        check(doc.dump());
    }
    const std::string text = base.dump(1);
    // Cuts the text off after every seventh character, starting with an empty text, to cover
    // documents that end in the middle of a string, number or list.
    for (size_t n = 0; n < text.size(); n += 7) check(text.substr(0, n));

    // Deep nesting: in a field value, and as children.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    check(R"~({"objects": [{"components": [{"type": "LoaderProbe", "Points": )~" + deep + "}]}]}");
    check(R"~({"objects": [{"components": [{"type": "LoaderProbe", "Targets": [)~" + deep + "]}]}]}");
    std::string chain = R"~({"name": "leaf"})~";
    for (int i = 0; i < 500; ++i) {
        // Each pass wraps the previous text in one more parent, adding one object level but two
        // JSON levels, the object and its list.
        chain = R"~({"children": [)~" + chain + "]}";
        // Within the JSON nesting limit the object depth is what stops it.
        if (i == 80) {
            std::string error;
            // At i = 80 there are 81 parents and the leaf, so 82 object levels, above the limit of
            // 64. The JSON depth is 2 + 81 * 2 + 1 = 165, still below 200, so the object limit is
            // the one reported.
            EXPECT_FALSE(FromText(R"~({"objects": [)~" + chain + "]}", error));
            EXPECT_NE(error.find("objects nest more than 64 levels deep"), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_FALSE(FromText(R"~({"objects": [)~" + chain + "]}", error));
    // The opening text is 13 characters and 2 levels, and each parent adds 14 characters and 2
    // levels. After 99 parents the depth is exactly 200, so the next brace goes over the limit at
    // column 13 + 99 * 14 + 1 = 1400.
    EXPECT_NE(error.find("t.json: line 1, column 1400: lists and objects nest more than 200 levels deep"),
              std::string::npos)
        << error;
    // Both outcomes must have occurred; otherwise a loader that refused everything, or accepted
    // everything, would pass the sweep.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(failed, 0);
    // No scene in the sweep is awakened, so this also holds for those that loaded and were then
    // destroyed at the end of check.
    EXPECT_EQ(Calls::created + Calls::enabled + Calls::destroyed, 0);
}

}  // namespace
