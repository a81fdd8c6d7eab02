/*
 * Plays a parsed script against a live game and records the input as a replay. Steps queue input
 * events and run frames; Frame stores the queue in the replay, lets the app fetch the same events
 * through its event source, then empties the queue. Between frames the closed-loop steps read
 * object values and decide how long to hold a key. Steps report trouble as a returned text or a
 * thrown ScriptError, and the pilot turns both into one failure line. The app has to outlive the
 * pilot that drives it.
 */
#include "tools/pilot_fly.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "game/hud/touch_manager.h"
#include "game/level/lap_time_manager.h"
#include "game/vehicles/base_car.h"
#include "game/vehicles/crane.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "tools/tool_common.h"

namespace pilot {
namespace {

using hy::InputEvent;

InputEvent Key(bool down, const std::string& name) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.name = name;
    return e;
}

// A player's imprecision; without noise every draw is 0.
class Noise {
public:
    explicit Noise(const std::optional<HumanNoise>& n) : on_(n.has_value()), rng_(n ? n->seed : 0) {}
    /// Frames from seeing something to acting on it.
    int Reaction() { return on_ ? Uniform(HumanNoise::kReactionMin, HumanNoise::kReactionMax) : 0; }
    /// Frames a key is let go late (> 0) or early (< 0).
    int Release() { return on_ ? Uniform(-HumanNoise::kReleaseSpread, HumanNoise::kReleaseSpread) : 0; }

private:
    // Both ends can come up. Each draw moves the one generator on, so a seed repeats a flight only
    // while the steps draw in the same order.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool on_;
    std::mt19937_64 rng_;
};

class Pilot {
public:
    // The event source hands out copies and leaves pending_ as it is, since Frame does the
    // clearing. It captures this, so the destructor has to take it back.
    Pilot(hy::App& app, const FlyOptions& options) : app_(app), options_(options), noise_(options.noise) {
        app_.SetEventSource([this](int64_t, std::vector<InputEvent>& out) {
            out.insert(out.end(), pending_.begin(), pending_.end());
        });
    }
    ~Pilot() { app_.SetEventSource({}); }

    hy::Replay replay;

    /// Runs the steps; returns an error message, or "" when every step succeeded.
    std::string Run(const Script& script) {
        // Starts at 1: ParseScript makes sure that step 0 is the scene, and Fly has entered it
        // already.
        for (size_t i = 1; i < script.steps.size(); ++i) {
            const Step& s = script.steps[i];
            const std::string where = script.file + ":" + std::to_string(s.line) + ": ";
            if (options_.verbose)
                std::fprintf(stderr, "frame %lld: %s\n", static_cast<long long>(hy::Time::frameCount), s.text.c_str());
            // A goal reached before the last step is still the goal; any other end is not.
            if (Ended() && app_.result().kind == hy::RunResult::Kind::Goal) return "";
            if (Ended() && s.kind != Step::Kind::Show) return where + "the run has already ended";
            try {
                if (std::string e = RunStep(s); !e.empty()) return where + e;
            } catch (const ScriptError& e) {
                return where + e.message;
            }
        }
        // Events queued by a last 'up' still belong in the replay.
        if (!Ended()) Frame();
        return "";
    }

private:
    // The order matters: the replay takes the queue under the number the frame starts with, the
    // app then fetches the events, and after that the queue is emptied, so no event reaches a
    // second frame.
    void Frame() {
        const int64_t frame = hy::Time::frameCount;
        if (!pending_.empty()) replay.AddFrame(frame, pending_);
        app_.RunFrame(tools::kFrameDt);
        pending_.clear();
    }
    void Frames(int n) {
        for (int f = 0; f < n && !Ended(); ++f) Frame();
    }
    void Queue(InputEvent e) { pending_.push_back(std::move(e)); }
    bool Ended() const { return app_.result().kind != hy::RunResult::Kind::None; }

    hy::GameObject& Object(const std::string& path) const {
        hy::GameObject* obj = tools::FindPath(path);
        if (!obj) throw ScriptError{"no object '" + path + "'"};
        return *obj;
    }
    double Value(const std::string& path, const std::string& property) const {
        std::string error;
        const std::optional<double> v = tools::ReadValue(Object(path), property, error);
        if (!v) throw ScriptError{error};
        return *v;
    }

    // A value term, `lookahead` frames ahead along its change over the last frame.
    double Extrapolated(const Condition& c, int lookahead) {
        // With 4.0 read last frame and 4.5 now, the rate is 0.5 and a lookahead of 3 gives 6.0. A
        // first reading has rate 0 and gives the plain value.
        const double v = Value(c.object, c.property);
        Trend& t = trends_[&c];
        const int64_t now = hy::Time::frameCount;
        // The rate needs readings from two frames in a row; after a gap the old rate stays. It
        // must be taken before t.value is overwritten.
        if (t.frame == now - 1) t.rate = v - t.value;
        if (t.frame != now) {
            t.frame = now;
            t.value = v;
        }
        return v + t.rate * lookahead;
    }

    // The lookahead affects value terms only; the others are judged as they are now. The right
    // side is skipped when the left decides, so a value term there starts its trend later.
    bool Holds(const Condition& c, int lookahead = 0) {
        switch (c.kind) {
            case Condition::Kind::Goal: return app_.result().kind == hy::RunResult::Kind::Goal;
            case Condition::Kind::Fail: return app_.result().kind == hy::RunResult::Kind::Fail;
            case Condition::Kind::And: return Holds(*c.left, lookahead) && Holds(*c.right, lookahead);
            case Condition::Kind::Or: return Holds(*c.left, lookahead) || Holds(*c.right, lookahead);
            case Condition::Kind::Still: {
                if (c.objects.empty()) return tools::IsStill(nullptr);
                for (const std::string& o : c.objects)
                    if (!tools::IsStill(&Object(o))) return false;
                return true;
            }
            case Condition::Kind::Touching: return tools::AreTouching(Object(c.object), Object(c.objects[0]));
            case Condition::Kind::Value: break;
        }
        const double v = Extrapolated(c, lookahead);
        if (c.op == "<") return v < c.value;
        if (c.op == ">") return v > c.value;
        if (c.op == "<=") return v <= c.value;
        if (c.op == ">=") return v >= c.value;
        // Equality allows for rounding: 2.0000005 passes for 2. The return below is the exact
        // opposite and serves '!=', the one operator left after the parser's check.
        if (c.op == "==") return std::fabs(v - c.value) < 1e-6;
        return std::fabs(v - c.value) >= 1e-6;
    }
    // Tells whether waiting can still pay off after the run has ended: goal and fail are settled
    // by then, so one other term in the tree is needed.
    static bool WaitsOnValues(const Condition& c) {
        if (c.kind == Condition::Kind::And || c.kind == Condition::Kind::Or)
            return WaitsOnValues(*c.left) || WaitsOnValues(*c.right);
        return c.kind != Condition::Kind::Goal && c.kind != Condition::Kind::Fail;
    }

    // Runs frames until `c` holds (seen `lookahead` frames early). Error text or "".
    std::string RunUntil(const Condition& c, int within, int lookahead) {
        int f = 0;
        do {
            // At least one frame runs before the first check, even if the condition held already.
            // With `within` at 3, three frames run and the fourth pass gives up.
            if (f++ >= within) return "the condition did not hold within " + std::to_string(within) + " frames";
            Frame();
        } while (!Holds(c, lookahead) && (!Ended() || WaitsOnValues(c)));
        if (!Holds(c, lookahead)) return "the run ended before the condition held";
        return "";
    }

    void PressButton(const std::string& name, int frames) {
        Frames(std::max(0, noise_.Release()));
        Queue({InputEvent::Kind::Press, name});
        // At least one frame lies between press and release, so the two do not share a frame even
        // when the script asks for 0.
        for (int f = 0; f < std::max(1, frames); ++f) Frame();
        Queue({InputEvent::Kind::Release, name});
        Frame();
    }

    std::string RunStep(const Step& s) {
        switch (s.kind) {
            case Step::Kind::Scene: return "'scene' may only be the first step";
            case Step::Kind::Click: {
                Queue({InputEvent::Kind::PointerDown, "", 0, s.position});
                Frame();
                Queue({InputEvent::Kind::PointerUp, "", 0, s.position});
                Frame();
                return "";
            }
            case Step::Kind::Press: PressButton(s.names[0], s.frames); return "";
            case Step::Kind::Down:
            case Step::Kind::Up:
                // Only queued, with no frame run: the keys go out with the next frame, so 'down'
                // steps in a row take effect together.
                for (const std::string& k : s.names) Queue(Key(s.kind == Step::Kind::Down, k));
                return "";
            case Step::Kind::Hold:
            case Step::Kind::Wait: return HoldOrWait(s);
            case Step::Kind::Show: Show(s); return "";
            case Step::Kind::Drive: return Drive(s);
            case Step::Kind::Lift:
                return Steer([&] { return Value(s.names[0], "y"); }, s.target, s.keyUp, s.keyDown, s.tolerance, s.within);
            case Step::Kind::Steer:
                return Steer([&] { return Value(s.names[0], s.property); }, s.target, s.keyUp, s.keyDown, s.tolerance,
                             s.within);
            case Step::Kind::Crane: return Crane(s);
        }
        return "";
    }

    std::string HoldOrWait(const Step& s) {
        const bool hold = s.kind == Step::Kind::Hold;
        if (hold)
            for (const std::string& k : s.names) Queue(Key(true, k));
        if (s.until) {
            // Holding, a player lets go a little early or late; waiting, they act a little late.
            const int offset = hold ? noise_.Release() : noise_.Reaction();
            // A draw of -2 becomes a lookahead of 2 and no extra frames; 2 becomes no lookahead
            // and two extra frames. Reaction draws are not negative, so a wait has no lookahead.
            if (std::string e = RunUntil(*s.until, s.within, std::max(0, -offset)); !e.empty()) return e;
            Frames(std::max(0, offset));
        } else {
            // A fixed hold ends a little early or late; a fixed wait (for something to show
            // or settle) only ever runs a little long.
            const int offset = noise_.Release();
            // For 10 frames and a draw of -3, a hold lasts 7 and a wait 13. A hold keeps at least
            // one frame, or down and up would arrive together.
            Frames(hold ? std::max(1, s.frames + offset) : s.frames + std::abs(offset));
        }
        if (hold && !Ended())
            for (const std::string& k : s.names) Queue(Key(false, k));
        return "";
    }

    void Show(const Step& s) {
        std::string out = "frame " + std::to_string(hy::Time::frameCount) + ":";
        for (const std::string& item : s.names) {
            const size_t dot = item.find('.');
            std::optional<double> v;
            std::string error;
            // An item without a dot, an unknown object or an unreadable value prints as '?' and
            // the flight goes on; the error text is dropped.
            if (dot != std::string::npos)
                if (hy::GameObject* obj = tools::FindPath(item.substr(0, dot)))
                    v = tools::ReadValue(*obj, item.substr(dot + 1), error);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.3f", v ? *v : 0.0);
            out += " " + item + "=" + (v ? std::string(buf) : std::string("?"));
        }
        if (options_.showValues || options_.verbose) std::fprintf(stderr, "%s\n", out.c_str());
    }

    // Brings a value to `target` with two keys, as a player does: hold the key that moves
    // it the right way, let go early enough for it to come to rest near the target (the
    // run-out learnt from each try), wait until it rests, and correct with shorter holds.
    // Which key raises the value is learnt from how it moves.
    template <class Read>
    std::string Steer(Read read, double target, std::string up, std::string down, double tol, int within) {
        // Frames spent holding and settling add up over all attempts; the noise delays are not
        // counted. The limit is tested while a key is held.
        int used = 0;
        double lead = 45.0;  // frames of run-out after letting go, learnt from each try
        double lastMove = 0.0;  // how far the last (shortest) correction moved it
        for (int attempt = 0; attempt < 12; ++attempt) {
            const double start = read();
            const double error = target - start;
            // Judged between attempts, after the settling loop, so sweeping past the target does
            // not count as reaching it.
            if (std::fabs(error) <= tol) return "";
            // Where one frame of a key moves it farther than the tolerance, the nearest a
            // player gets is half the shortest correction.
            if (attempt >= 3 && std::fabs(error) <= 0.6 * lastMove) return "";
            const double dir = error > 0 ? 1.0 : -1.0;
            const std::string key = dir > 0 ? up : down;
            Queue(Key(true, key));
            double prev = start, rate = 0.0;
            int held = 0, stalled = 0;
            bool swapped = false;
            const int offset = noise_.Release();
            for (;;) {
                if (used++ >= within) {
                    Queue(Key(false, key));
                    return "did not reach " + std::to_string(target) + " within " + std::to_string(within) +
                           " frames (at " + std::to_string(read()) + ")";
                }
                Frame();
                if (Ended()) return "";
                ++held;
                const double v = read();
                rate = v - prev;
                prev = v;
                stalled = std::fabs(rate) < 1e-3 ? stalled + 1 : 0;
                if (stalled > 30) break;  // blocked: let go and see
                // Ten frames and 0.15 of movement keep a small sway from passing for a reversed
                // key. From 2 towards 5, a value of 1.8 after ten frames gives -0.2 and swaps.
                if (held >= 10 && (v - start) * dir < -0.15) {
                    swapped = true;  // this key moves it the other way
                    break;
                }
                const double remaining = (target - v) * dir;
                // Lets go when the expected run-out covers the rest of the way: at 0.05 a frame
                // and a lead of 20 that is 1.0 before the target, or 1.15 with an early draw of
                // -3. An overshoot makes remaining negative and ends the hold too.
                if (remaining <= std::max(tol * 0.3, std::fabs(rate) * (lead + std::max(0, -offset)))) break;
            }
            Frames(std::max(0, offset));
            Queue(Key(false, key));
            // up and down are this call's own copies, so the swap lasts for its later attempts and
            // the step keeps its keys as written.
            if (swapped) std::swap(up, down);
            // Let it come to rest, then learn the run-out from how far it went on.
            const double atRelease = read();
            const double rateAtRelease = std::fabs(rate);
            double last = atRelease;
            int quiet = 0;
            // Rest means five frames in a row with less than 0.003 of movement; 150 frames bound
            // the wait for a value that keeps swinging.
            for (int f = 0; f < 150 && quiet < 5; ++f, ++used) {
                Frame();
                if (Ended()) return "";
                const double v = read();
                quiet = std::fabs(v - last) < 0.003 ? quiet + 1 : 0;
                last = v;
            }
            if (options_.verbose)
                std::fprintf(stderr, "  steer: held %s %d frames, %.3f at release, rests at %.3f (target %.3f)%s\n",
                             key.c_str(), held, atRelease, last, target, swapped ? ", keys swapped" : "");
            // Set only after a hold of one or two frames, else 0, which switches off the early
            // acceptance above. If such a hold moved the value by 0.5, an error of 0.28 is
            // accepted from the fourth attempt on.
            lastMove = held <= 2 ? std::fabs(last - start) : 0.0;
            // Running on by 0.8 after a release at 0.04 a frame gives a lead of 20. A swapped try
            // went the wrong way and teaches nothing, and a near-zero rate would blow up the
            // quotient.
            if (!swapped && rateAtRelease > 1e-3) lead = std::clamp(std::fabs(last - atRelease) / rateAtRelease, 0.0, 30.0);
            if (stalled > 30 && std::fabs(target - read()) > tol)
                return "stalled at " + std::to_string(read()) + " short of " + std::to_string(target);
            Frames(noise_.Reaction());
        }
        return "did not settle within " + std::to_string(tol) + " of " + std::to_string(target) + " (at " +
               std::to_string(read()) + ")";
    }

    // Gives the controls to a vehicle by its car button, unless it has them.
    std::string Select(hy::GameObject& vehicle) {
        auto* car = vehicle.GetComponent<game::BaseCarScript>();
        if (!car) return "'" + vehicle.name() + "' is no vehicle";
        if (car->InputEnabled) return "";
        const game::Controls* touch = car->TouchManager();
        const hy::GameObject* button = touch ? touch->CarButton(car->Id) : nullptr;
        if (!button) return "'" + vehicle.name() + "' has no car button";
        PressButton(button->name(), kDefaultPressFrames);
        // Gives the change of controls a few frames before InputEnabled is asked again.
        Frames(5);
        return car->InputEnabled ? "" : "'" + vehicle.name() + "' did not take the controls";
    }

    std::string Drive(const Step& s) {
        hy::GameObject& vehicle = Object(s.names[0]);
        if (std::string e = Select(vehicle); !e.empty()) return e;
        auto* car = vehicle.GetComponent<game::BaseCarScript>();
        hy::GameObject* body = car->Car ? car->Car.Get() : &vehicle;
        return Steer([&] { return static_cast<double>(body->transform().Position().x); }, s.target, s.keyUp, s.keyDown,
                     s.tolerance, s.within);
    }

    std::string Crane(const Step& s) {
        hy::GameObject& crane = Object(s.names[0]);
        hy::GameObject& item = Object(s.names[1]);
        if (std::string e = Select(crane); !e.empty()) return e;
        auto* script = dynamic_cast<game::CraneWithHookBaseScript*>(crane.GetComponent<game::BaseCarScript>());
        if (!script || !script->Arm3) return "'" + crane.name() + "' is no crane with a trolley";
        hy::GameObject* trolley = script->Arm3.Get();
        auto trolleyX = [&] { return static_cast<double>(trolley->transform().Position().x); };
        auto itemX = [&] { return static_cast<double>(item.transform().Position().x); };
        // The item hangs a little off the trolley; steer the trolley, then correct by where
        // the item swings about (the middle of its swing over four seconds, as a player
        // judges a swinging load).
        auto swingCentre = [&] {
            double lo = itemX(), hi = lo;
            for (int f = 0; f < 120 && !Ended(); ++f) {
                // The first 20 frames are sampled regardless, so that a brief pause is not taken
                // for rest.
                if (f >= 20 && tools::IsStill(&item)) break;
                Frame();
                lo = std::min(lo, itemX());
                hi = std::max(hi, itemX());
            }
            return (lo + hi) / 2;
        };
        // Starts from the present offset: trolley at 10.0, item at 9.8 and target 15 give an aim
        // of 15.2.
        double aim = s.target + (trolleyX() - itemX());
        double centre = itemX();
        for (int round = 0; round < 5; ++round) {
            // The tighter tolerance leaves part of the step's own for the item's swing. Each call
            // has the whole frame limit to itself.
            if (std::string e = Steer(trolleyX, aim, s.keyUp, s.keyDown, s.tolerance * 0.8, s.within); !e.empty())
                return e;
            centre = swingCentre();
            if (Ended()) return "";
            const double miss = s.target - centre;
            if (std::fabs(miss) <= s.tolerance) break;
            // Corrections add up on the aim: an item centred on 14.7 for target 15 moves an aim of
            // 15.2 to 15.5.
            aim += miss;
        }
        if (std::fabs(s.target - centre) > s.tolerance)
            return "the item swings about x " + std::to_string(centre) + ", not over " + std::to_string(s.target);
        // Let it come to rest over the mark before it goes down.
        for (int f = 0; f < 150 && !Ended() && !tools::IsStill(&item); ++f) Frame();
        if (!s.lowerTo) return "";
        // Lowering uses its own keys and a tolerance of 0.1; the step's 'with' and 'tolerance'
        // apply to the trolley.
        return Steer([&] { return static_cast<double>(item.transform().Position().y); }, *s.lowerTo, "w", "s", 0.1,
                     s.within);
    }

    struct Trend {
        // Not -1: at frame 0 that would count as the frame before and make a rate out of an unread
        // value.
        int64_t frame = -2;
        double value = 0, rate = 0;
    };

    hy::App& app_;
    const FlyOptions& options_;
    Noise noise_;
    std::vector<InputEvent> pending_;
    // Keyed by address: the conditions belong to the script's steps, which must stay in place
    // during the run.
    std::map<const Condition*, Trend> trends_;
};

}  // namespace

Flight Fly(const Script& script, const FlyOptions& options) {
    hy::Log::SetQuiet(!options.verbose);
    tools::BeginRun(options.touch, options.tag, options.prefs);
    Flight flight;
    {
        // The inner scope destroys the pilot and then the app before the EndRun below; what the
        // caller needs is copied out first.
        hy::App app;
        std::string error;
        if (!app.EnterScene(script.scene, error)) {
            // The throw skips the EndRun at the bottom, so this path has to close the run itself.
            tools::EndRun();
            throw ScriptError{error};
        }
        Pilot pilot(app, options);
        pilot.replay.scene = script.scene;
        flight.failure = pilot.Run(script);
        flight.result = app.result();
        flight.replay = pilot.replay;
    }
    tools::EndRun();
    return flight;
}

std::string Describe(const Flight& flight) {
    if (!flight.failure.empty()) return flight.failure;
    char buf[64];
    switch (flight.result.kind) {
        case hy::RunResult::Kind::Goal:
            std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(flight.result.time));
            return "goal " + flight.result.scene + " time " + buf;
        case hy::RunResult::Kind::Fail: return "fail " + flight.result.scene + " " + flight.result.reason;
        // The count is read from the game clock now, not stored in the flight, so it fits only
        // until another run moves the clock.
        default: return "no result after " + std::to_string(hy::Time::frameCount) + " frames";
    }
}

}  // namespace pilot
