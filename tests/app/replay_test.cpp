/*
 * Checks the replay text format in both directions. Runs built in memory are written with ToText
 * and parsed back, and must match exactly, down to the bits of their floats; a hand-written text
 * shows how much loose layout the parser accepts; and a table of broken texts fixes the wording
 * and line number of its errors. Ev and ExpectSameEvents build and compare the events for the
 * tests that read text successfully.
 */
#include "platform/app/replay.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

using Kind = hy::InputEvent::Kind;

// The defaults stand for fields that a kind does not use. They must equal what the parser leaves
// there, because ExpectSameEvents compares every field whatever the kind.
hy::ReplayEvent Ev(int64_t frame, Kind kind, std::string name = "", int pointer = 0, hy::Vec2 pos = {}) {
    hy::ReplayEvent e;
    e.frame = frame;
    e.event.kind = kind;
    e.event.name = std::move(name);
    e.event.pointer = pointer;
    e.event.position = pos;
    return e;
}

void ExpectSameEvents(const std::vector<hy::ReplayEvent>& a, const std::vector<hy::ReplayEvent>& b) {
    // A fatal check, since the loop indexes b by the size of a. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(a[i].frame, b[i].frame);
        EXPECT_EQ(a[i].event.kind, b[i].event.kind);
        EXPECT_EQ(a[i].event.name, b[i].event.name);
        EXPECT_EQ(a[i].event.pointer, b[i].event.pointer);
        // Compares bytes, not values, so even 0.0 against -0.0 would fail: a replayed position has
        // to be the recorded one, not a close one.
        EXPECT_EQ(std::memcmp(&a[i].event.position, &b[i].event.position, sizeof(hy::Vec2)), 0)
            << a[i].event.position.x << "," << a[i].event.position.y;
    }
}

TEST(Replay, WrittenTextReadsBackTheSameRun) {
    hy::Replay r;
    r.scene = "1-1";
    r.seed = 12345678901234ull;
    // Frames never go backwards, which the parser requires. The positions include a very small and
    // a very large number, and the texts include an empty one, outer spaces, a '#', a backslash, a
    // line break and non-ASCII letters, each of which a plain line format could lose or misread.
    r.events = {
        Ev(0, Kind::KeyDown, "d"),
        Ev(0, Kind::Press, "BtnGrabItem"),
        Ev(3, Kind::PointerDown, "", 2, {640.0f, 360.0f}),
        Ev(3, Kind::PointerMove, "", 2, {0.1f, -3.25e-5f}),
        Ev(4, Kind::PointerUp, "", 0, {-1e30f, 1279.99f}),
        Ev(9, Kind::Text, "12"),
        Ev(9, Kind::Text, ""),
        Ev(9, Kind::Text, " two  spaces, # not a comment, back\\slash\nnew line\ttab "),
        Ev(9, Kind::Text, "Äö ✓"),
        Ev(10, Kind::Release, "Main Camera"),
        Ev(11, Kind::Back),
        Ev(200, Kind::KeyUp, "d"),
        Ev(200, Kind::Quit),
    };
    // Pairs of frame and seconds. Frames 150 and 400 have no events, and 400 lies after the last
    // one, so a dt must be written and read without an event beside it.
    r.frameDt = {{0, 0.0312f}, {4, 1.0f / 60.0f}, {150, 0.0f}, {400, 0.25f}};

    const std::string text = r.ToText();
    // A find result of 0 means that the text begins with this header. It also fixes the order
    // within a frame: the dt of frame 0 comes before its key-down.
    EXPECT_EQ(text.find("haulyard-replay 1\nscene 1-1\nseed 12345678901234\n0 dt 0.0312\n0 key-down d\n"), 0u) << text;
    hy::Replay back;
    std::string error;
    ASSERT_TRUE(hy::Replay::Parse(text, "mem.replay", back, error)) << error << "\n" << text;
    EXPECT_EQ(back.scene, "1-1");
    EXPECT_EQ(back.seed, r.seed);
    ExpectSameEvents(back.events, r.events);
    EXPECT_EQ(back.frameDt, r.frameDt);
    EXPECT_EQ(back.ToText(), text);

    std::vector<hy::InputEvent> frame9;
    // Picks out the four Text events of frame 9, the empty one included, in recorded order.
    back.EventsFor(9, frame9);
    ASSERT_EQ(frame9.size(), 4u);
    EXPECT_EQ(frame9[0].name, "12");
    std::vector<hy::InputEvent> none;
    back.EventsFor(5, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(back.DtFor(4), 1.0f / 60.0f);
    // Frame 4 has a dt of its own but frame 5 has none, and it does not inherit the earlier value.
    EXPECT_FALSE(back.DtFor(5).has_value());
}

TEST(Replay, TheClockOfARunRecordedMidSessionReadsBackExactly) {
    hy::Replay r;
    r.scene = "1-1";
    // Doubles near 312 are about 5.7e-14 apart, so adding 1e-13 changes only the last bits.
    // Writing the clock with too few digits would drop them and fail the exact comparison below.
    r.clock = 312.4 + 1e-13;
    hy::Replay back;
    std::string error;
    ASSERT_TRUE(hy::Replay::Parse(r.ToText(), "mem.replay", back, error)) << error;
    EXPECT_EQ(back.clock, r.clock);
    // back still holds the clock from the parse above, so this also shows that Parse clears old
    // values.
    ASSERT_TRUE(hy::Replay::Parse("haulyard-replay 1\nscene 1-1\n", "mem.replay", back, error)) << error;
    EXPECT_FALSE(back.clock.has_value());
}

TEST(Replay, ReadsAHandWrittenFile) {
    // Mixes CRLF line ends, a comment, an empty line and extra spaces before, between and after
    // the words; none of them may end up in a name or stop the parse.
    const char* text =
        "haulyard-replay 1\r\n"
        "# solution for the first level\r\n"
        "scene 1-1\r\n"
        "\r\n"
        "120 key-down d\r\n"
        "  180 key-up d   \r\n"
        "200 press BtnGrabItem\r\n"
        "206 release   BtnGrabItem  \r\n"
        "300 pointer-down 0 640 360\r\n"
        "301   pointer-up   0   640.5   -2\r\n"
        "400 text 12\r\n"
        "410 back\r\n";
    hy::Replay r;
    std::string error;
    ASSERT_TRUE(hy::Replay::Parse(text, "1-1.replay", r, error)) << error;
    EXPECT_EQ(r.scene, "1-1");
    EXPECT_FALSE(r.seed.has_value());
    ExpectSameEvents(r.events, {Ev(120, Kind::KeyDown, "d"), Ev(180, Kind::KeyUp, "d"),
                                Ev(200, Kind::Press, "BtnGrabItem"), Ev(206, Kind::Release, "BtnGrabItem"),
                                Ev(300, Kind::PointerDown, "", 0, {640, 360}),
                                Ev(301, Kind::PointerUp, "", 0, {640.5f, -2}), Ev(400, Kind::Text, "12"),
                                Ev(410, Kind::Back)});
}

TEST(Replay, BadLinesAreNamedByFileAndLine) {
    const std::string head = "haulyard-replay 1\nscene A\n";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "r.replay:1: not a haulyard replay (the first line must be 'haulyard-replay 1')"},
        {"scene A\n", "r.replay:1: not a haulyard replay"},
        {"haulyard-replay 2\nscene A\n", "r.replay:1: unknown replay version '2' (this build reads version 1)"},
        {"haulyard-replay one\n", "r.replay:1: unknown replay version 'one'"},
        {"haulyard-replay 1\n10 back\n", "r.replay: no 'scene' line"},
        {"haulyard-replay 1\n", "r.replay: no 'scene' line"},
        {head + "10 jump\n", "r.replay:3: unknown event 'jump'"},
        {head + "jump 10\n", "r.replay:3: expected a frame number, 'scene', 'seed' or 'clock', got 'jump'"},
        {head + "-1 back\n", "r.replay:3: expected a frame number"},
        {head + "10\n", "r.replay:3: unknown event ''"},
        {head + "10 key-down\n", "r.replay:3: key-down needs a name"},
        {head + "10 press   \n", "r.replay:3: press needs a name"},
        {head + "# fine\n\n20 back\n10 back\n", "r.replay:6: frame 10 is before frame 20"},
        {head + "5 pointer-down 0 1\n", "r.replay:3: pointer-down expects a finger id and x y"},
        {head + "5 pointer-move -1 1 1\n", "r.replay:3: pointer-move expects"},
        {head + "5 pointer-up 0 nan 1\n", "r.replay:3: pointer-up expects"},
        {head + "5 pointer-up 0 1 2 3\n", "r.replay:3: pointer-up expects"},
        {head + "5 back now\n", "r.replay:3: back takes nothing after it"},
        {head + "5 dt -0.5\n", "r.replay:3: dt expects one number of seconds"},
        {head + "5 dt 0.1 0.2\n", "r.replay:3: dt expects"},
        {head + "5 dt 0.1\n5 dt 0.2\n", "r.replay:4: a second dt for frame 5"},
        {head + "5 text a\\q\n", "r.replay:3: bad escape"},
        {head + "5 text a\\x4\n", "r.replay:3: bad escape"},
        {head + "scene B\n", "r.replay:3: a second 'scene' line"},
        {head + "10 back\nscene B\n", "r.replay:4: 'scene' must come before the events"},
        {head + "seed x\n", "r.replay:3: seed expects a whole number, got 'x'"},
        {head + "seed 1\nseed 2\n", "r.replay:4: a second 'seed' line"},
        {head + "clock -1\n", "r.replay:3: clock expects a number of seconds, got '-1'"},
        {head + "clock inf\n", "r.replay:3: clock expects a number of seconds, got 'inf'"},
        {head + "clock 1\nclock 2\n", "r.replay:4: a second 'clock' line"},
        {"haulyard-replay 1\nscene\n", "r.replay:2: scene expects one value"},
    };
    for (const auto& c : cases) {
        hy::Replay r;
        std::string error;
        EXPECT_FALSE(hy::Replay::Parse(c.text, "r.replay", r, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "text:\n" << c.text << "\ngot: " << error;
    }
    hy::Replay r;
    std::string error;
    // A file that cannot be opened is reported by its path with no line number, and here the whole
    // message must match, not just a part.
    EXPECT_FALSE(hy::Replay::ReadFile("/nonexistent/x.replay", r, error));
    EXPECT_EQ(error, "/nonexistent/x.replay: cannot open the replay");
}

}  // namespace
