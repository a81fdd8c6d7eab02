// Objects, handles, activation, deferred destruction, the scheduler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace {

// Exercises scenes directly and through App, checking callback order, handle validity, parent
// transforms, scheduled tasks and scene switches. Probe components write each lifecycle callback
// into the running test's log through this pointer, so a test drives the scene, then compares the
// log with the expected sequence. Clearing the log midway limits the comparison to the later
// steps. Destroy only marks its target; FlushDestroyed, or a scene switch for what the old scene
// keeps, does the teardown.
std::vector<std::string>* gLog = nullptr;

class Probe : public hy::Behaviour {
    HY_COMPONENT(Probe)
public:
    void Note(const char* what) {
        // Entries read like "child.enable". They name the object and not the component, so two
        // probes on one object write identical lines. With no log set, the note is dropped.
        if (gLog) gLog->push_back(gameObject()->name() + "." + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnStart() override { Note("start"); }
};

// GoogleTest builds a new fixture for each test, so the log starts empty every time.
struct CoreTest : ::testing::Test {
    std::vector<std::string> log;
    void SetUp() override {
        // Time is global state. Without the reset, the time scale of 0.5 set by the scheduler test
        // would carry over into later tests.
        hy::Time::Reset();
        gLog = &log;
    }
    // The log dies with the fixture, so the global pointer must let go of it first.
    void TearDown() override { gLog = nullptr; }
};

TEST_F(CoreTest, RefReadsNullOnceTargetIsFreed) {
    auto scene = std::make_unique<hy::Scene>("s");
    hy::GameObject* a = scene->CreateObject("a");
    Probe* p = a->AddComponent<Probe>();
    hy::Ref<hy::GameObject> ra(a);
    hy::Ref<Probe> rp(p);
    scene->AwakeAll();
    EXPECT_EQ(ra.Get(), a);
    EXPECT_EQ(rp.Get(), p);
    scene->Destroy(a);
    EXPECT_EQ(ra.Get(), a) << "destruction waits for the end of the frame";
    EXPECT_EQ(scene->Find("a"), nullptr) << "a doomed object is no longer found";
    scene->FlushDestroyed();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rp);
    // A new object reusing the slot is not reached through the old handle.
    hy::GameObject* b = scene->CreateObject("b");
    EXPECT_FALSE(ra);
    EXPECT_EQ(hy::Ref<hy::GameObject>(b).Get(), b);
}

TEST_F(CoreTest, ActivationRunsEnableDisableAndLateCreate) {
    auto scene = std::make_unique<hy::Scene>("s");
    hy::GameObject* root = scene->CreateObject("root");
    hy::GameObject* child = scene->CreateObject("child", root);
    child->AddComponent<Probe>();
    hy::GameObject* sleeper = scene->CreateObject("sleeper");
    // Inactive before the wake-up, so AwakeAll passes this probe over and its create is still
    // owed.
    sleeper->SetActive(false);
    sleeper->AddComponent<Probe>();
    scene->AwakeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"child.create", "child.enable"}));

    log.clear();
    // The child's own active flag is untouched; it goes inactive only because its parent did.
    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    root->SetActive(true);
    // The first activation pays the owed create, and does so before enable.
    sleeper->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child.disable", "child.enable", "sleeper.create",
                                             "sleeper.enable"}));

    log.clear();
    child->GetComponent<Probe>()->SetEnabled(false);
    // Repeating the same state is no transition, so only one disable is logged.
    child->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"child.disable"}));
}

TEST_F(CoreTest, DestroyRunsChildrenFirstAndOnlyOnce) {
    auto scene = std::make_unique<hy::Scene>("s");
    hy::GameObject* root = scene->CreateObject("root");
    root->AddComponent<Probe>();
    scene->CreateObject("kid", root)->AddComponent<Probe>();
    scene->AwakeAll();
    log.clear();
    scene->Destroy(root);
    // The second request for an already doomed object must add no second round of callbacks.
    scene->Destroy(root);
    scene->FlushDestroyed();
    EXPECT_EQ(log, (std::vector<std::string>{"kid.disable", "kid.destroy", "root.disable", "root.destroy"}));
    EXPECT_TRUE(scene->objects().empty());
}

TEST_F(CoreTest, TransformHierarchyComposesAndInverts) {
    auto scene = std::make_unique<hy::Scene>("s");
    hy::GameObject* parent = scene->CreateObject("p");
    hy::GameObject* child = scene->CreateObject("c", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(90);
    child->transform().SetLocalPosition({2, 0, 0});
    // The parent's 90 degree turn takes the local (2, 0) to (0, 2), and its position then adds
    // (10, 0), giving (10, 2).
    const hy::Vec3 w = child->transform().Position();
    EXPECT_NEAR(w.x, 10.0f, 1e-5f);
    EXPECT_NEAR(w.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform().Rotation(), 90.0f);
    // The inverse path: (10, 5) minus the parent's (10, 0) is (0, 5), and turning that back by 90
    // degrees gives the local (5, 0).
    child->transform().SetPosition(hy::Vec2{10, 5});
    EXPECT_NEAR(child->transform().LocalPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child->transform().LocalPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(parent->FindChild("c"), child);
}

TEST_F(CoreTest, SchedulerRunsInGameTimeAndDropsTasksOfDestroyedOwners) {
    hy::App app;
    auto scene = std::make_unique<hy::Scene>("s");
    hy::GameObject* keeper = scene->CreateObject("keeper");
    hy::GameObject* doomed = scene->CreateObject("doomed");
    app.EnterScene(std::move(scene));
    std::vector<std::string> ran;
    hy::Scheduler::After(0.3f, keeper, [&] { ran.push_back("keeper"); });
    hy::Scheduler::After(0.1f, doomed, [&] { ran.push_back("doomed"); });
    // The scene was moved into the app, so it is reached through app from here on. The doomed task
    // would come due at 0.1 s, well within the frames run below.
    app.scene()->Destroy(doomed);
    hy::Time::timeScale = 0.5f;  // 0.3 s of game time takes 0.6 s
    // Each frame adds 1/60 s of game time, so 17 frames reach about 0.283 s, just short of 0.3.
    for (int i = 0; i < 17; ++i) app.RunFrame(1.0f / 30.0f);
    EXPECT_TRUE(ran.empty());
    // Frame 18 lands on 0.3 s exactly; frame 19 leaves room for float rounding.
    for (int i = 0; i < 2; ++i) app.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"keeper"});
    // The doomed owner's task has left the queue, rather than being skipped while still pending.
    EXPECT_EQ(hy::Scheduler::Pending(), 0u);
}

TEST_F(CoreTest, PersistentObjectSurvivesSceneSwitch) {
    hy::App app;
    auto first = std::make_unique<hy::Scene>("first");
    hy::GameObject* music = first->CreateObject("music");
    music->AddComponent<Probe>();
    first->CreateObject("level")->AddComponent<Probe>();
    first->DontDestroyOnLoad(music);
    app.EnterScene(std::move(first));
    app.RunFrame(1.0f / 30.0f);
    log.clear();
    app.EnterScene(std::make_unique<hy::Scene>("second"));
    // Nothing from music appears: the switch neither tears it down nor creates or enables it
    // again.
    EXPECT_EQ(log, (std::vector<std::string>{"level.disable", "level.destroy"}));
    EXPECT_EQ(app.scene()->Find("music"), music);
    EXPECT_EQ(app.scene()->Find("level"), nullptr);
}

TEST_F(CoreTest, PersistentObjectMadeJustBeforeASwitchStartsInTheNextScene) {
    hy::App app;
    app.EnterScene(std::make_unique<hy::Scene>("first"));
    // Made while the scene runs, carried over before its first frame.
    hy::GameObject* manager = app.scene()->CreateObject("manager");
    manager->AddComponent<Probe>();
    // EnterScene has already woken the first scene, so an object added afterwards is woken by
    // hand.
    app.scene()->Awake(manager);
    app.scene()->DontDestroyOnLoad(manager);
    app.EnterScene(std::make_unique<hy::Scene>("second"));
    // Drops the create and enable entries, leaving only what the next scene's first frame adds.
    log.clear();
    app.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"manager.start"}));
}

}  // namespace

namespace {

TEST_F(CoreTest, DestroyingOneComponentKeepsItsObject) {
    auto scene = std::make_unique<hy::Scene>("s");
    hy::GameObject* a = scene->CreateObject("a");
    Probe* first = a->AddComponent<Probe>();
    Probe* second = a->AddComponent<Probe>();
    scene->AwakeAll();
    hy::Ref<Probe> ref(first);
    log.clear();
    scene->Destroy(first);
    // Both components have the same type, so the lookup has to skip the doomed first one to reach
    // the second.
    EXPECT_EQ(a->GetComponent<Probe>(), second) << "a doomed component is no longer found";
    scene->FlushDestroyed();
    // Just one disable and destroy pair shows that the second probe was left alone.
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "a.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->components().size(), 1u);
    EXPECT_EQ(scene->Find("a"), a);
}

}  // namespace
