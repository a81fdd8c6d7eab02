// Recorded input: a versioned text file of input events keyed by frame number.
//
//   haulyard-replay 1
//   scene 1-1
//   seed 7                        (optional; kept for runs that draw random numbers)
//   clock 312.4                   (optional; the game clock at frame 0, else 0)
//   # comment lines and blank lines are skipped
//   120 key-down d
//   180 key-up d
//   200 press BtnGrabItem
//   206 release BtnGrabItem
//   300 pointer-down 0 640 360    (finger id, x, y in reference canvas units)
//   301 pointer-move 0 650 360
//   302 pointer-up 0 650 360
//   400 text 12
//   410 back
//   411 quit
//   17 dt 0.0312                  (that frame's dt in seconds; window recordings only)
//
// A frame number is Time::frameCount at the start of the frame the event belongs to.
// Frame numbers never go down; events of one frame keep their file order. The name
// after key-down, key-up, press and release runs to the end of the line, blanks at
// either end dropped; the text of a text event is the rest of the line as written. In
// both a backslash starts an escape ("\\" or "\xHH"), used for control characters and
// for a space at either end. Numbers are written so that they read back exactly.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace hy {

struct ReplayEvent {
    int64_t frame = 0;
    InputEvent event;
};

struct Replay {
    std::string scene;
    std::optional<uint64_t> seed;
    /// Time::time when frame 0 began (a run recorded in the middle of a session); a
    /// demonstration starts its clock here. None: 0, as a headless run.
    std::optional<double> clock;
    /// In frame order.
    std::vector<ReplayEvent> events;
    /// Frames whose dt was recorded (seconds); other frames run 1/30 s.
    std::map<int64_t, float> frameDt;

    /// This frame's events, appended to `out` in file order.
    void EventsFor(int64_t frame, std::vector<InputEvent>& out) const;
    /// The recorded dt of `frame`, if any.
    std::optional<float> DtFor(int64_t frame) const;
    /// Appends one frame as a recorder sees it (frames must not go down).
    void AddFrame(int64_t frame, const std::vector<InputEvent>& frameEvents, std::optional<float> dt = {});

    /// The file text (the format above).
    std::string ToText() const;
    /// Reads the format above. On failure returns false with `error` as
    /// "<sourceName>:<line>: <problem>" (or "<sourceName>: <problem>").
    static bool Parse(std::string_view text, const std::string& sourceName, Replay& out, std::string& error);
    static bool ReadFile(const std::string& path, Replay& out, std::string& error);
    bool WriteFile(const std::string& path, std::string& error) const;
};

}  // namespace hy
