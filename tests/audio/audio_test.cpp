// Audio sources with and without a sound device; the synthesized clips.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

// The scene belongs to one test, but the clock, the pause state and the device are global. They
// are put back after each test, as the first one relies on no device being open.
struct AudioTest : ::testing::Test {
    hy::Scene scene{"audio"};
    void SetUp() override { hy::Time::Reset(); }
    void TearDown() override {
        hy::audio::CloseDevice();
        hy::Audio::SetPaused(false);
        hy::Time::Reset();
    }
    hy::AudioSource* Source(const char* clip, bool loop = false) {
        // The object is named after its clip. Sources can be set up freely here because nothing
        // wakes until the test calls AwakeAll.
        auto* s = scene.CreateObject(clip)->AddComponent<hy::AudioSource>();
        s->clip.name = clip;
        s->loop = loop;
        return s;
    }
    /// Waits (real time) until `done` or a second has passed.
    template <class F>
    bool WaitFor(F done) {
        // 100 tries 10 ms apart make about one second, and a last look follows the final sleep.
        for (int i = 0; i < 100; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
};

TEST_F(AudioTest, WithoutADeviceSoundsStartAndEndOnTheGameClock) {
    ASSERT_FALSE(hy::audio::HasDevice());
    hy::AudioSource* hit = Source("hit");
    hy::AudioSource* engine = Source("engine", true);
    // No clip has this name, so playing it must have no effect.
    hy::AudioSource* unknown = Source("kazoo");
    scene.AwakeAll();
    hit->Play();
    engine->Play();
    unknown->Play();
    EXPECT_TRUE(hit->IsPlaying());
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_FALSE(unknown->IsPlaying());
    // The clock is moved by hand and no frame runs, so IsPlaying has to work out the end from the
    // time: 0.3 is before 0.35, and 0.4 after the next step is past it.
    hy::Time::time += 0.3;  // the hit lasts 0.35 s
    EXPECT_TRUE(hit->IsPlaying());
    hy::Time::time += 0.1;
    EXPECT_FALSE(hit->IsPlaying());
    hy::Time::time += 10.0;
    EXPECT_TRUE(engine->IsPlaying()) << "a loop plays until stopped";
    engine->Stop();
    EXPECT_FALSE(engine->IsPlaying());
    // Playing again restarts; disabling the object stops it.
    hit->Play();
    EXPECT_TRUE(hit->IsPlaying());
    hit->gameObject()->SetActive(false);
    EXPECT_FALSE(hit->IsPlaying());
}

TEST_F(AudioTest, PlayOnEnableStartsWithTheObject) {
    hy::AudioSource* music = Source("music", true);
    music->playOnEnable = true;
    // Inactive before AwakeAll, so waking the scene must not start the sound; activating the
    // object later does.
    music->gameObject()->SetActive(false);
    scene.AwakeAll();
    EXPECT_FALSE(music->IsPlaying());
    music->gameObject()->SetActive(true);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, DummyDevicePlaysPausesAndEnds) {
    // SDL's dummy driver needs no hardware and still uses up sound in real time. The variable is
    // removed before the assertion, which would leave the test early and keep it set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = hy::audio::OpenDevice();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened) << SDL_GetError();
    hy::AudioSource* click = Source("click");
    scene.AwakeAll();
    // Paused: the sound waits.
    hy::Audio::SetPaused(true);
    EXPECT_TRUE(hy::Audio::Paused());
    click->Play();
    // About three times the click's length, so a pause that did not hold would show as a finished
    // sound.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(click->IsPlaying());
    hy::Audio::SetPaused(false);
    EXPECT_TRUE(WaitFor([&] { return !click->IsPlaying(); })) << "the click (0.08 s) should have ended";
}

TEST_F(AudioTest, ClipsAreMadeToLengthAndLoopsHaveNoSeam) {
    for (const char* name : {"engine", "hit", "explosion", "click", "music"}) {
        SCOPED_TRACE(name);
        const hy::AudioClip* c = hy::audio::FindClip(name);
        ASSERT_NE(c, nullptr);
        // The found clip is const, so the samples are made in a copy.
        hy::AudioClip copy = *c;
        hy::audio::Synthesize(copy);
        ASSERT_EQ(copy.samples.size(), static_cast<size_t>(std::lround(copy.duration * hy::audio::kSampleRate)));
        float peak = 0.0f;
        for (float v : copy.samples) {
            // Checked before the maximum, because std::max(peak, NaN) returns peak and would hide
            // a NaN.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        // The sound must be neither nearly silent nor beyond full scale, where it would be
        // clipped.
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        // step is the largest change between neighbouring samples. A wrap from the last sample to
        // the first that is larger than this could be heard as a click on each round.
        if (copy.loopable) {
            // The jump from the last sample back to the first is no bigger than a usual step.
            float step = 0.0f;
            for (size_t i = 1; i < copy.samples.size(); ++i)
                step = std::max(step, std::fabs(copy.samples[i] - copy.samples[i - 1]));
            EXPECT_LE(std::fabs(copy.samples.front() - copy.samples.back()), step);
        }
    }
    EXPECT_EQ(hy::audio::FindClip("kazoo"), nullptr);
}

}  // namespace
