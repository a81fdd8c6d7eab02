/*
 * Records the drawn poses of a level's vehicles, turns them to and from text, and plays them back
 * as tinted copies. GhostParts fixes the order of the parts, and that order is the sole link
 * between a pose and its part, so recording and playback must both follow it. Add appends one row
 * per call, and ToText and Parse carry the rows through a file. GhostScript reads the kept track
 * in OnStart and makes one copy per part; OnLateFrame then moves the copies to the row that fits
 * the game time since OnCreate.
 */
#include "game/level/ghost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/level/best_run.h"
#include "game/level/demo.h"
#include "game/level/lap_time_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render.h"

namespace game {
namespace {

constexpr std::string_view kHeader = "haulyard-ghost 1";
constexpr std::string_view kEnd = "# end";

void Walk(hy::GameObject* go, std::vector<hy::GameObject*>& out) {
    if (!go) return;
    // Depth first, parent before children. The test is for a renderer, not for an active object,
    // so a part hidden at the start still keeps its place in the order.
    if (go->GetComponent<hy::SpriteRenderer>()) out.push_back(go);
    for (hy::GameObject* child : go->children()) Walk(child, out);
}

}  // namespace

std::vector<hy::GameObject*> GhostParts(hy::Scene& scene) {
    std::vector<hy::GameObject*> parts;
    hy::GameObject* controller = scene.Find("LapTimeManager");
    const auto* ltm = controller ? controller->GetComponent<LapTimeManagerScript>() : nullptr;
    if (!ltm) return parts;
    for (const auto& car : ltm->ListOfActiveCarGameObjects) Walk(car.Get(), parts);
    return parts;
}

void GhostTrack::Add(const std::vector<hy::Ref<hy::GameObject>>& partObjects, float seconds) {
    std::vector<Pose> row;
    row.reserve(partObjects.size());
    for (const auto& part : partObjects) {
        const hy::GameObject* go = part.Get();
        // A part that is gone or hidden still gets a pose, since the position in the row is all
        // that tells parts apart.
        if (!go || !go->activeInHierarchy() || go->destroyRequested()) {
            row.push_back({});
            continue;
        }
        const hy::Vec3 p = go->transform().Position();
        row.push_back({p.x, p.y, go->transform().Rotation(), true});
    }
    frames.push_back(std::move(row));
    // Parse refuses a time that goes down, so a smaller one is raised to the last: 1.48 after 1.50
    // is stored as 1.50.
    times.push_back(times.empty() ? seconds : std::max(seconds, times.back()));
}

// Millimetres and tenths of a degree are plenty for a drawing, and keep the file small.
std::string GhostTrack::ToText() const {
    // For two parts, the second hidden, a row reads "0.0267 1.250,-0.500,12.3 -". Add does not set
    // the part count; it must equal the number of poses in a row, or Parse rejects the text.
    std::string text = std::string(kHeader) + "\nparts " + std::to_string(parts) + "\n";
    char buf[64];
    for (size_t f = 0; f < frames.size(); ++f) {
        const auto& row = frames[f];
        std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(f < times.size() ? times[f] : 0.0f));
        text += buf;
        for (size_t i = 0; i < row.size(); ++i) {
            text += ' ';
            if (!row[i].shown) {
                text += '-';
                continue;
            }
            std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.1f", static_cast<double>(row[i].x), static_cast<double>(row[i].y),
                          static_cast<double>(row[i].degrees));
            text += buf;
        }
        text += '\n';
    }
    return text + std::string(kEnd) + "\n";
}

bool GhostTrack::Parse(const std::string& text, GhostTrack& out, std::string& error) {
    // The track is emptied first and filled as lines are read, so after a failure it may hold the
    // rows before the bad one.
    out = {};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    ++lineNo;
    if (!std::getline(in, line) || line != kHeader) return fail("not a ghost track");
    ++lineNo;
    if (!std::getline(in, line) || !line.starts_with("parts ")) return fail("no 'parts' line");
    const char* first = line.data() + 6;
    const char* last = line.data() + line.size();
    if (auto [end, ec] = std::from_chars(first, last, out.parts); ec != std::errc() || end != last || out.parts > 10000)
        return fail("bad part count");
    while (std::getline(in, line)) {
        ++lineNo;
        if (line == kEnd) return true;
        std::vector<Pose> row;
        std::istringstream words(line);
        std::string w;
        float seconds = 0;
        if (!(words >> w) || std::from_chars(w.data(), w.data() + w.size(), seconds).ptr != w.data() + w.size() ||
            !std::isfinite(seconds) || (!out.times.empty() && seconds < out.times.back()))
            return fail("bad time");
        while (words >> w) {
            Pose p;
            if (w != "-") {
                float v[3];
                const char* s = w.data();
                const char* e = w.data() + w.size();
                for (int k = 0; k < 3; ++k) {
                    auto [end, ec] = std::from_chars(s, e, v[k]);
                    // The first two numbers must stop at a comma and the third at the end of the
                    // word: "1.250,-0.500,12.3" passes, "1.250,-0.500" fails at its second number.
                    if (ec != std::errc() || (k < 2 ? (end == e || *end != ',') : end != e)) return fail("bad pose");
                    s = end + 1;
                }
                p = {v[0], v[1], v[2], true};
            }
            row.push_back(p);
        }
        if (row.size() != out.parts) return fail("expected " + std::to_string(out.parts) + " poses");
        out.frames.push_back(std::move(row));
        out.times.push_back(seconds);
    }
    return fail("cut short (no '# end' line)");
}

void GhostScript::Describe(hy::Fields& f) { f.Field("Tint", Tint); }

void GhostScript::OnCreate() { start_ = hy::Time::time; }

void GhostScript::OnStart() {
    hy::Scene* scene = gameObject()->scene();
    if (Demo::Active() || !scene || !BestRun::ReadGhost(scene->name(), track_)) return;
    const std::vector<hy::GameObject*> parts = GhostParts(*scene);
    if (parts.size() != track_.parts) {
        hy::Log::Warn("the ghost of " + scene->name() + " does not fit its vehicles; it is not shown");
        track_ = {};
        return;
    }
    // A copy of each drawn part, see-through and behind the player's own; no body, no collider.
    for (hy::GameObject* part : parts) {
        const auto* source = part->GetComponent<hy::SpriteRenderer>();
        hy::GameObject* copy = scene->CreateObject(part->name() + " (ghost)", gameObject());
        // The copy hangs under this object, not under the part's own parent, so the part's world
        // scale becomes its local scale. The sizes match as long as this object is itself
        // unscaled.
        copy->transform().SetLocalScale(part->transform().LossyScale());
        auto* r = copy->AddComponent<hy::SpriteRenderer>();
        r->SetSprite(source->sprite);
        r->size = source->size;
        r->flipX = source->flipX;
        r->flipY = source->flipY;
        r->renderQueue = source->renderQueue;
        r->sortingOrder = source->sortingOrder - 1;
        // With the default tint an opaque part gets alpha 1 * 0.35 = 0.35, and one already at 0.5
        // gets 0.175.
        r->color = {source->color.r * Tint.r, source->color.g * Tint.g, source->color.b * Tint.b, source->color.a * Tint.a};
        r->SetEnabled(source->enabled());
        scene->Awake(copy);
        copies_.push_back(copy);
    }
}

void GhostScript::OnLateFrame() {
    if (track_.frames.empty()) return;
    // The row of the run at this point of the level; the last pose stays once it has ended.
    const double now = hy::Time::time - start_;
    while (row_ + 1 < track_.times.size() && track_.times[row_ + 1] <= now + 1e-6) ++row_;
    // Several rows may be passed in one frame. With times 0, 0.0267 and 0.0533, a now of 0.04
    // gives row 1. The small margin keeps rounding from holding a row back for a frame.
    const auto& row = track_.frames[row_];
    for (size_t i = 0; i < copies_.size(); ++i) {
        // The index is in range because OnStart wants as many parts as the track names and Parse
        // wants that many poses in each row.
        const GhostTrack::Pose& p = row[i];
        if (copies_[i]->activeSelf() != p.shown) copies_[i]->SetActive(p.shown);
        // A hidden pose carries zeros for its position, so it must not be applied.
        if (!p.shown) continue;
        copies_[i]->transform().SetPosition(hy::Vec2{p.x, p.y});
        copies_[i]->transform().SetRotation(p.degrees);
    }
}

}  // namespace game
