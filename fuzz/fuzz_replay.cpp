// Fuzz target for the replay reader: the input is a replay file. Parse must accept it
// or say why (file:line: problem); what it accepts must write out as text that reads
// back to the same replay, and write out the same again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/app/replay.h"

namespace {

void Check(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_replay: %s\n", what.c_str());
    std::abort();
}

bool SameEvent(const hy::InputEvent& a, const hy::InputEvent& b) {
    return a.kind == b.kind && a.name == b.name && a.pointer == b.pointer &&
           (a.position.x == b.position.x || (a.position.x != a.position.x && b.position.x != b.position.x)) &&
           (a.position.y == b.position.y || (a.position.y != a.position.y && b.position.y != b.position.y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    hy::Replay first;
    std::string error;
    if (!hy::Replay::Parse(text, "fuzz.replay", first, error)) {
        Check(error.rfind("fuzz.replay", 0) == 0, "the error does not name the file: " + error);
        return 0;
    }
    const std::string written = first.ToText();
    hy::Replay second;
    Check(hy::Replay::Parse(written, "written.replay", second, error), "its own text does not read back: " + error +
                                                                           "\n--- text ---\n" + written);
    Check(second.scene == first.scene && second.seed == first.seed, "scene or seed changed");
    Check(second.events.size() == first.events.size(), "the number of events changed");
    for (size_t i = 0; i < first.events.size(); ++i)
        Check(first.events[i].frame == second.events[i].frame &&
                  SameEvent(first.events[i].event, second.events[i].event),
              "event " + std::to_string(i) + " changed");
    Check(second.frameDt.size() == first.frameDt.size(), "the number of dt lines changed");
    for (const auto& [frame, dt] : first.frameDt) {
        const auto again = second.DtFor(frame);
        Check(again && (*again == dt || (dt != dt && *again != *again)), "the dt of a frame changed");
    }
    Check(second.ToText() == written, "writing it again gives other text");
    return 0;
}
