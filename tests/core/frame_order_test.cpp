// The documented order of callbacks across creation, start, physics steps, contacts,
// frames, destruction and a scene switch (see platform/core/object.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace {

std::vector<std::string> gOrder;

class Recorder : public hy::Behaviour {
    HY_COMPONENT(Recorder)
public:
    void Note(const std::string& what) { gOrder.push_back(gameObject()->name() + "." + what); }
    void OnCreate() override {
        // Every object of the scene exists when the first OnCreate runs.
        Note(std::string("create") + (hy::FindObject("ball") && hy::FindObject("floor") ? "" : "!"));
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override {
        if (steps_++ == 0) Note("step");
    }
    void OnFrame() override {
        if (frames_++ == 0) Note("frame");
    }
    void OnLateFrame() override {
        if (lateFrames_++ == 0) Note("late");
    }
    void OnCollisionEnter(const hy::Collision& c) override { Note("hit:" + c.otherObject->name()); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    int steps_ = 0, frames_ = 0, lateFrames_ = 0;
};

std::unique_ptr<hy::Scene> MakeScene(const char* name) {
    auto scene = std::make_unique<hy::Scene>(name);
    hy::GameObject* floor = scene->CreateObject("floor");
    floor->AddComponent<hy::Rigidbody>()->SetBodyType(hy::BodyType::Static);
    floor->AddComponent<hy::BoxCollider>()->size = {20, 1};
    floor->AddComponent<Recorder>();
    hy::GameObject* ball = scene->CreateObject("ball");
    ball->transform().SetLocalPosition({0, 1.0f, 0});
    ball->AddComponent<hy::Rigidbody>();
    ball->AddComponent<hy::CircleCollider>()->radius = 0.25f;
    ball->AddComponent<Recorder>();
    return scene;
}

TEST(FrameOrder, CallbacksRunInTheDocumentedOrder) {
    hy::Time::Reset();
    gOrder.clear();
    hy::App app;
    app.EnterScene(MakeScene("one"));
    EXPECT_EQ(gOrder, (std::vector<std::string>{"floor.create", "floor.enable", "ball.create", "ball.enable"}));

    gOrder.clear();
    hy::Scheduler::After(0.0f, nullptr, [] { gOrder.push_back("scheduler"); });
    app.RunFrame(1.0f / 30.0f);  // one frame of 1/30 s holds one step of 0.02 s
    EXPECT_EQ(gOrder, (std::vector<std::string>{"floor.start", "ball.start", "floor.step", "ball.step",
                                                "scheduler", "floor.frame", "ball.frame", "floor.late",
                                                "ball.late"}));
    EXPECT_EQ(hy::Time::fixedStepCount, 1);

    // The ball falls 0.25 m onto the floor: one Enter to each side, after a step.
    gOrder.clear();
    for (int i = 0; i < 30; ++i) app.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"floor.hit:ball", "ball.hit:floor"}));

    // A scene switch requested in a frame happens at its end: old scene down, new up.
    gOrder.clear();
    app.EnterScene(MakeScene("two"));
    EXPECT_EQ(gOrder, (std::vector<std::string>{"floor.disable", "floor.destroy", "ball.disable", "ball.destroy",
                                                "floor.create", "floor.enable", "ball.create", "ball.enable"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    hy::Time::Reset();
    hy::App app;
    app.EnterScene(std::make_unique<hy::Scene>("empty"));
    hy::Time::timeScale = 0.8f;
    for (int i = 0; i < 30; ++i) app.RunFrame(1.0f / 30.0f);  // 1 s real = 0.8 s game = 40 steps
    EXPECT_EQ(hy::Time::fixedStepCount, 40);
    EXPECT_NEAR(hy::Time::time, 0.8, 1e-5);
    // A long stall is cut, so it never snowballs.
    app.RunFrame(5.0f);
    EXPECT_LE(hy::Time::fixedStepCount, 40 + 17);
}

}  // namespace
