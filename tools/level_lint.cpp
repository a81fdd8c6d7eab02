/*
 * Starts a game level in an app of its own and turns broken rules into findings made of level
 * name, rule and message. LintLevel builds a Linter, whose Run parses the name and then starts the
 * level up to three times: for one frame to check the scene as it stands, for a longer stretch
 * without input, and to play a solution replay. Each start is a Level object that lives only
 * within its block, while the findings gather in one vector of the Linter. Manifest facts come in
 * through Options; the allow-list is only read here, not applied to the findings.
 */
#include "tools/level_lint.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/hud/touch_manager.h"
#include "game/level/base_item.h"
#include "game/level/goal.h"
#include "game/level/lap_time_manager.h"
#include "game/level/outline.h"
#include "game/level_tables.h"
#include "game/vehicles/base_car.h"
#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tools/tool_common.h"

namespace lint {
namespace {

using game::vehicle_id::kCraneWithHook;
using game::vehicle_id::kFlippedOffset;

// Prints three decimals, then strips trailing zeros and a bare point, so 12.5 gives "12.5" and 3
// gives "3". The fixed format guarantees a point, so the stripping stops there and 100 keeps its
// own zeros.
std::string Num(double v) {
    std::ostringstream s;
    s.precision(3);
    s << std::fixed << v;
    std::string t = s.str();
    while (t.size() > 1 && t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

std::string Join(const std::vector<std::string>& parts, const char* sep = ", ") {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Collects the enabled components of type T on active objects, in the scene's object order. A base
// class works for T: CheckWorldEdges asks for hy::Collider and sorts out the chains by cast. The
// pointers are borrowed, so they must not be used after the Level that holds the scene is gone.
template <class T>
std::vector<T*> All(hy::Scene& scene) {
    std::vector<T*> out;
    for (hy::GameObject* obj : scene.objects()) {
        if (!obj->activeInHierarchy()) continue;
        std::vector<T*> here;
        obj->GetComponents(here);
        for (T* c : here)
            if (c->enabled()) out.push_back(c);
    }
    return out;
}

// Takes obj itself first, then its children depth first. Inactive objects are included, so
// CheckIdle has to filter the bodies it gets.
void BodiesBelow(hy::GameObject& obj, std::vector<hy::Rigidbody*>& out) {
    if (auto* rb = obj.GetComponent<hy::Rigidbody>()) out.push_back(rb);
    for (hy::GameObject* c : obj.children()) BodiesBelow(*c, out);
}

std::string PathOf(const hy::GameObject* obj) {
    std::string path = obj->name();
    for (const hy::GameObject* p = obj->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool IsStaticCollider(const hy::Collider& c) {
    const hy::Rigidbody* rb = c.attachedRigidbody();
    return !rb || rb->bodyType() == hy::BodyType::Static;
}

// The level's extent: the leftmost and rightmost ground point and the lowest one.
struct Extent {
    // While this is false the other fields still hold their starting limits and must not be used
    // as positions.
    bool found = false;
    // The limits are reversed so that the first point replaces both ends. The right end needs
    // lowest(), because min() of a float is the smallest positive value and would beat points at
    // negative x.
    hy::Vec2 left{std::numeric_limits<float>::max(), 0}, right{std::numeric_limits<float>::lowest(), 0};
    float bottom = std::numeric_limits<float>::max();
};

// Ground means static chains that are not triggers; boxes and moving chains do not widen the
// extent. The chain's offset is added before the transform because it is in local space.
Extent GroundExtent(hy::Scene& scene) {
    Extent e;
    for (hy::ChainCollider* chain : All<hy::ChainCollider>(scene)) {
        if (!IsStaticCollider(*chain) || chain->isTrigger) continue;
        for (hy::Vec2 p : chain->points) {
            const hy::Vec2 w = chain->transform().TransformPoint(p + chain->offset);
            e.found = true;
            if (w.x < e.left.x) e.left = w;
            if (w.x > e.right.x) e.right = w;
            e.bottom = std::min(e.bottom, w.y);
        }
    }
    return e;
}

// A started level in an app of its own, with the handles the rules read.
class Level {
public:
    // Given text is loaded instead of the level found by name. On a failed load ok() stays false
    // and error goes to the caller; scene() must not be called then, as no scene was entered.
    Level(const std::string& name, const std::optional<std::string>& text, std::string& error) {
        tools::BeginRun(false, "lint");
        std::unique_ptr<hy::Scene> scene =
            text ? hy::SceneLoader::LoadFromText(*text, name + ".json", error) : hy::SceneLoader::Load(name, error);
        if (!scene) return;
        app_.EnterScene(std::move(scene));
        ok_ = true;
    }
    // Runs after a failed load too, so each BeginRun gets its EndRun. The body runs before app_ is
    // destroyed, so the event source is dropped while the app still exists.
    ~Level() {
        app_.SetEventSource({});
        tools::EndRun();
    }
    bool ok() const { return ok_; }
    hy::App& app() { return app_; }
    hy::Scene& scene() { return *app_.scene(); }
    // Stops as soon as the run has a result, so fewer than n frames may be played. CheckIdle
    // therefore sees the positions as they were when the level ended.
    void Frames(int n) {
        for (int i = 0; i < n && app_.result().kind == hy::RunResult::Kind::None; ++i) app_.RunFrame(tools::kFrameDt);
    }
    game::LapTimeManagerScript* ltm() {
        hy::GameObject* o = scene().Find("LapTimeManager");
        return o ? o->GetComponent<game::LapTimeManagerScript>() : nullptr;
    }
    game::TouchManagerScript* touch() {
        hy::GameObject* o = scene().Find("TouchManager");
        return o ? o->GetComponent<game::TouchManagerScript>() : nullptr;
    }

private:
    hy::App app_;
    bool ok_ = false;
};

class Linter {
public:
    // options and text are kept as references, so they must outlive the Linter; LintLevel runs it
    // in the same expression that creates it.
    Linter(std::string name, const Options& options, const std::optional<std::string>& text)
        : name_(std::move(name)), options_(options), text_(text) {}

    // A name that cannot be parsed ends the run, because later checks need the world and level
    // numbers. Numbers outside the game's range are only noted, and the level is still loaded and
    // checked. The idle and replay runs start only after a level that loaded and has a
    // LapTimeManager.
    std::vector<Finding> Run() {
        if (!tools::ParseLevelName(name_, world_, level_)) {
            Add("file-name", "'" + name_ + "' is not a level name (WORLD-LEVEL)");
            return findings_;
        }
        // The world is tested first, so short-circuiting lets only indexes 0 to 8 reach the table.
        if (world_ < 1 || world_ > 9 ||
            level_ < 1 || level_ > game::LapTimeManagerScript::kLevelsPerWorld[static_cast<size_t>(world_ - 1)])
            Add("file-name", "there is no world " + std::to_string(world_) + " level " + std::to_string(level_));

        {
            // One app at a time: each check that plays the level starts it afresh.
            std::string error;
            Level lv(name_, text_, error);
            if (!lv.ok()) {
                Add("load", error);
                return findings_;
            }
            lv.Frames(1);  // level start: registries filled, contacts known
            CheckStart(lv);
            // CheckStart returns right after adding "load", so that finding is the last one if it
            // is there at all. An earlier "file-name" finding does not stop the run.
            if (!findings_.empty() && findings_.back().rule == "load") return findings_;
        }
        CheckIdle();
        CheckReplay();
        return findings_;
    }

private:
    void Add(const std::string& rule, const std::string& message) { findings_.push_back({name_, rule, message}); }

    void CheckStart(Level& lv) {
        game::LapTimeManagerScript* ltm = lv.ltm();
        if (!ltm) {
            Add("load", "no LapTimeManager (is level-base included?)");
            return;
        }
        if (ltm->WorldNumber != world_ || ltm->LevelNumber != level_)
            Add("file-name", "the file is " + name_ + ".json but the scene says world " + std::to_string(ltm->WorldNumber) +
                                 " level " + std::to_string(ltm->LevelNumber));
        // Stays null without a manifest or without an entry for this level; the comparisons with
        // its goal, task and vehicles are then left out.
        const Manifest::Level* facts = nullptr;
        if (options_.manifest)
            if (auto it = options_.manifest->levels.find(name_); it != options_.manifest->levels.end()) facts = &it->second;
        const std::vector<game::TableMention> mentions = game::VehiclesNamedByTables(world_, level_);
        CheckGoal(lv, *ltm, facts);
        CheckOutlines(lv, *ltm);
        CheckVehicles(lv, *ltm, mentions, facts);
        CheckDestroyButton(lv, mentions);
        CheckWorldEdges(lv);
        CheckOverlaps(lv);
    }

    // Compares the goal kind and task text that the game computes with the manifest, then inspects
    // the goal area. Unless there is exactly one GoalScript it returns early, since the remaining
    // tests read its fields.
    void CheckGoal(Level& lv, game::LapTimeManagerScript& ltm, const Manifest::Level* facts) {
        const game::GoalKind kind = game::GoalKindOf(world_, level_);
        const char* kindName = kind == game::GoalKind::A   ? "A"
                               : kind == game::GoalKind::B ? "B"
                               : kind == game::GoalKind::C ? "C"
                               : kind == game::GoalKind::D ? "D"
                                                           : "none";
        if (facts && facts->goal != kindName)
            Add("goal-kind", std::string("the game's goal kind is ") + kindName + ", the manifest says " + facts->goal);
        if (facts && facts->task != game::TouchManagerScript::TaskText(world_, level_))
            Add("task-text", "the game's task text \"" + game::TouchManagerScript::TaskText(world_, level_) +
                                 "\" is not the manifest's \"" + facts->task + "\"");
        const std::vector<game::GoalScript*> goals = All<game::GoalScript>(lv.scene());
        if (goals.size() != 1) {
            Add("goal-kind", "the level has " + std::to_string(goals.size()) + " goal areas (GoalScript); it needs one");
            return;
        }
        const game::GoalScript& g = *goals[0];
        auto registered = [&](game::Vehicle* car) {
            if (!car) return false;
            for (const auto& o : ltm.ListOfActiveCarGameObjects)
                if (o.Get() == car->gameObject()) return true;
            return car->Id == game::vehicle_id::kTrailer;  // trailers have no button and need none
        };
        // One vehicle (GO), or two or three (GO1..GO3) where the manifest says so.
        int vehicles = kind == game::GoalKind::D ? 2 : 1;
        // A count from the manifest replaces the default of two for kind D and one for the other
        // kinds.
        if (options_.manifest)
            if (auto it = options_.manifest->goalVehicles.find(name_); it != options_.manifest->goalVehicles.end())
                vehicles = it->second;
        std::vector<std::pair<const char*, game::Vehicle*>> need;
        const std::pair<const char*, game::Vehicle*> numbered[] = {
            {"scriptForGoalTriggerGO1", g.scriptForGoalTriggerGO1.Get()},
            {"scriptForGoalTriggerGO2", g.scriptForGoalTriggerGO2.Get()},
            {"scriptForGoalTriggerGO3", g.scriptForGoalTriggerGO3.Get()}};
        if (vehicles <= 1) need = {{"scriptForGoalTriggerGO", g.scriptForGoalTriggerGO.Get()}};
        // Above one vehicle, only the numbered fields are required and the plain GO field is
        // ignored: a count of 2 asks for GO1 and GO2. min keeps the index within the three
        // entries.
        for (int i = 0; i < std::min(vehicles, 3) && vehicles > 1; ++i) need.push_back(numbered[i]);
        for (const auto& [field, car] : need) {
            if (!car) Add("goal-kind", std::string("goal kind ") + kindName + " needs GoalScript." + field + ", which is unset");
            else if (!registered(car))
                Add("goal-kind", std::string("GoalScript.") + field + " is '" + car->gameObject()->name() +
                                     "', which is not in ListOfActiveCarGameObjects");
        }
        if (kind == game::GoalKind::A) {
            const hy::Collider* trigger = g.gameObject()->GetComponent<hy::Collider>();
            if (!trigger || !trigger->isTrigger)
                Add("goal-kind", "goal kind A needs a trigger collider on the goal area '" + g.gameObject()->name() + "'");
        } else if (kind != game::GoalKind::None && ltm.ListOfActiveItemGameObjects.empty()) {
            Add("goal-kind", std::string("goal kind ") + kindName + " needs items in ListOfActiveItemGameObjects");
        }
    }

    void CheckOutlines(Level& lv, game::LapTimeManagerScript& ltm) {
        const game::GoalKind kind = game::GoalKindOf(world_, level_);
        const std::vector<game::BaseOutlineScript*> outlines = All<game::BaseOutlineScript>(lv.scene());
        for (const game::BaseOutlineScript* o : outlines) {
            const int only = o->variant().onlyLevelNumber;
            if (only != 0 && only != level_)
                Add("outline-variant", std::string(o->TypeName()) + " on '" + PathOf(o->gameObject()) +
                                           "' acts only in levels numbered " + std::to_string(only));
        }
        if (kind != game::GoalKind::B && kind != game::GoalKind::C && kind != game::GoalKind::D) return;
        for (const auto& item : ltm.ListOfActiveItemScripts) {
            if (!item) continue;
            // An outline is matched by the item script it points to, not by name or place. The
            // list holds only enabled outlines on active objects, so a switched-off outline counts
            // as missing.
            const bool has = std::any_of(outlines.begin(), outlines.end(), [&](const game::BaseOutlineScript* o) {
                return o->CorrespondingItemScript.Get() == item.Get();
            });
            if (!has) Add("outline", "item '" + item->gameObject()->name() + "' has no outline (its goal kind needs one for every item)");
        }
    }

    void CheckVehicles(Level& lv, game::LapTimeManagerScript& ltm, const std::vector<game::TableMention>& mentions,
                       const Manifest::Level* facts) {
        // Standing in the level is enough here; whether it has its button is car-buttons'.
        std::vector<int32_t> ids;
        for (game::BaseCarScript* car : All<game::BaseCarScript>(lv.scene())) ids.push_back(car->Id);
        auto stands = [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
        // The vehicles the tables (and the manifest) name, with the tables that name them.
        std::map<std::string, std::vector<std::string>> named;
        // Both sources are merged under the vehicle's name with each table listed once, so a
        // vehicle named by several tables gives one finding that lists them.
        for (const game::TableMention& m : mentions) {
            auto& tables = named[game::VehicleName(m.id)];
            if (std::find(tables.begin(), tables.end(), m.table) == tables.end()) tables.push_back(m.table);
        }
        if (facts)
            for (const auto& [vehicle, tables] : facts->vehicles)
                for (const std::string& t : tables) {
                    auto& list = named[vehicle];
                    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
                }
        for (const auto& [vehicle, tables] : named) {
            int32_t id = -1;
            for (int32_t i = 0; i <= game::vehicle_id::kTrailer; ++i)
                if (game::VehicleName(i) == vehicle) id = i;
            // A vehicle named by the camera floor table alone is accepted when a crane with hook
            // stands in the level, under its plain or flipped id. Once a second table names it,
            // the vehicle's own id has to be there.
            const bool floorOnly = tables.size() == 1 && tables[0] == "camera floor";
            const bool ok = floorOnly ? stands(kCraneWithHook) || stands(kCraneWithHook + kFlippedOffset) : stands(id);
            if (!ok)
                Add("table-vehicle", vehicle + " (" + Join(tables) + ") is named by the tables for " + name_ +
                                         " but does not stand in the level");
        }
        // Car buttons: one per registered vehicle, four slots.
        game::TouchManagerScript* touch = lv.touch();
        int withButton = 0;
        std::map<int32_t, std::vector<std::string>> byId;
        for (const auto& car : ltm.ListOfActiveCarScripts) {
            if (!car) continue;
            byId[car->Id].push_back(car->gameObject()->name());
            // The id is checked against the size of the list before it is used as an index. A car
            // with no button at its place does not count towards the limit.
            if (touch && car->Id >= 0 && car->Id < static_cast<int32_t>(touch->ListOfCarBtns.size()) &&
                touch->ListOfCarBtns[static_cast<size_t>(car->Id)])
                ++withButton;
        }
        const int most = options_.manifest ? options_.manifest->maxCarButtons : 4;
        if (withButton > most)
            Add("car-buttons", std::to_string(withButton) + " vehicles have car buttons; there are " + std::to_string(most) + " slots");
        for (const auto& [id, names] : byId)
            if (names.size() > 1)
                Add("car-buttons", Join(names, " and ") + " are both " + game::VehicleName(id) + " and would share one car button");
        // Goes the other way, from the cars in the scene to the registered list, to find cars that
        // were placed but not listed. Negative ids and trailers are skipped.
        for (game::BaseCarScript* car : All<game::BaseCarScript>(lv.scene())) {
            if (car->Id < 0 || car->Id == game::vehicle_id::kTrailer) continue;
            const bool listed = std::any_of(ltm.ListOfActiveCarGameObjects.begin(), ltm.ListOfActiveCarGameObjects.end(),
                                            [&](const auto& o) { return o.Get() == car->gameObject(); });
            if (!listed)
                Add("car-buttons", "'" + car->gameObject()->name() + "' (" + game::VehicleName(car->Id) +
                                       ") stands in the level but is not in ListOfActiveCarGameObjects, so it gets no button");
        }
    }

    // The button is required only if a text mentions it; texts are compared in lower case, so "Red
    // Button" matches too. A missing TouchManager, a missing button and a hidden one give the same
    // finding.
    void CheckDestroyButton(Level& lv, const std::vector<game::TableMention>& mentions) {
        std::vector<std::string> texts = {game::TouchManagerScript::TaskText(world_, level_)};
        for (const game::TableMention& m : mentions)
            if (!m.text.empty()) texts.push_back(m.text);
        const bool mentioned = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return Lower(t).find("red button") != std::string::npos;
        });
        if (!mentioned) return;
        game::TouchManagerScript* touch = lv.touch();
        if (!touch || !touch->BtnDestroy || !touch->BtnDestroy->activeInHierarchy())
            Add("destroy-button", "a text of the level tells the player to use the red button, but BtnDestroy is not shown");
    }

    void CheckWorldEdges(Level& lv) {
        const Extent e = GroundExtent(lv.scene());
        if (!e.found) {
            Add("world-edges", "the level has no ground (a static ChainCollider)");
            return;
        }
        std::vector<std::pair<hy::Vec2, hy::Vec2>> walls;
        for (hy::Collider* c : All<hy::Collider>(lv.scene())) {
            // Chains are left out so that the ground cannot count as its own end wall.
            if (c->isTrigger || !IsStaticCollider(*c) || dynamic_cast<hy::ChainCollider*>(c)) continue;
            hy::Vec2 lo, hi;
            if (c->WorldBounds(lo, hi)) walls.push_back({lo, hi});
        }
        // Tests bounding boxes, not exact shapes. For a left end at (-10, 2) a box has to reach
        // into x -13 to -9, begin at y 3 or lower and go up to y 10 or higher. At the right end
        // the x range is mirrored: 1 m inward, 3 m outward.
        auto walled = [&](hy::Vec2 end, bool left) {
            return std::any_of(walls.begin(), walls.end(), [&](const auto& w) {
                const bool beside = left ? w.first.x <= end.x + 1.0f && w.second.x >= end.x - 3.0f
                                         : w.second.x >= end.x - 1.0f && w.first.x <= end.x + 3.0f;
                return beside && w.first.y <= end.y + 1.0f && w.second.y >= end.y + 8.0f;
            });
        };
        if (!walled(e.left, true))
            Add("world-edges", "no wall at the left end of the ground (x " + Num(e.left.x) + ", y " + Num(e.left.y) + ")");
        if (!walled(e.right, false))
            Add("world-edges", "no wall at the right end of the ground (x " + Num(e.right.x) + ", y " + Num(e.right.y) + ")");
    }

    // Needs the frame that Run plays before CheckStart, since IsTouching depends on known
    // contacts. Pairs of two static colliders are skipped, so ground and walls may overlap freely.
    // Both loops end at five findings per level.
    void CheckOverlaps(Level& lv) {
        std::vector<hy::Collider*> solid;
        for (hy::Collider* c : All<hy::Collider>(lv.scene()))
            if (!c->isTrigger) solid.push_back(c);
        int reported = 0;
        for (size_t i = 0; i < solid.size() && reported < 5; ++i)
            for (size_t j = i + 1; j < solid.size() && reported < 5; ++j) {
                hy::Collider& a = *solid[i];
                hy::Collider& b = *solid[j];
                if (IsStaticCollider(a) && IsStaticCollider(b)) continue;
                if (!a.IsTouching(b)) continue;
                // The depth is measured from both sides and the larger value is used, so the order
                // of the pair does not matter. Contacts under 0.1 m are ignored, which leaves out
                // bodies that merely rest on something.
                const float depth = std::max(a.OverlapDepth(b), b.OverlapDepth(a));
                if (depth < 0.1f) continue;
                Add("overlap", "'" + PathOf(a.gameObject()) + "' and '" + PathOf(b.gameObject()) + "' overlap by " +
                                   Num(depth) + " m at the start");
                ++reported;
            }
    }

    // Records the ground extent and the listed cars and items after one frame, then plays
    // idleFrames - 1 more, so the total is idleFrames. The extent has to be taken at the start, as
    // the comparison is with the level before anything moved. Both a fail and a goal reached
    // without input are findings.
    void CheckIdle() {
        std::string error;
        Level lv(name_, text_, error);
        if (!lv.ok()) return;
        lv.Frames(1);
        const Extent e = GroundExtent(lv.scene());
        game::LapTimeManagerScript* ltm = lv.ltm();
        if (!ltm) return;
        std::vector<hy::GameObject*> watched;
        for (const auto& o : ltm->ListOfActiveCarGameObjects)
            if (o) watched.push_back(o.Get());
        for (const auto& o : ltm->ListOfActiveItemGameObjects)
            if (o) watched.push_back(o.Get());
        lv.Frames(options_.idleFrames - 1);
        const std::string minute = Num(options_.idleFrames * tools::kFrameDt) + " s";
        const hy::RunResult& r = lv.app().result();
        if (r.kind == hy::RunResult::Kind::Fail) Add("idle", "the level fails when left idle for " + minute + " (" + r.reason + ")");
        if (r.kind == hy::RunResult::Kind::Goal) Add("idle", "the level reaches its goal when left idle");
        if (!e.found) return;
        for (hy::GameObject* root : watched) {
            std::vector<hy::Rigidbody*> bodies;
            BodiesBelow(*root, bodies);
            for (hy::Rigidbody* rb : bodies) {
                if (rb->bodyType() != hy::BodyType::Dynamic || !rb->gameObject()->activeInHierarchy()) continue;
                const hy::Vec2 p = rb->position();
                // The margin is 3 m: with the lowest ground point at y -5, a body counts as fallen
                // below y -8. There is no upper limit. One such body is enough for its car or
                // item, so the rest are skipped.
                if (p.y < e.bottom - 3.0f || p.x < e.left.x - 3.0f || p.x > e.right.x + 3.0f) {
                    Add("idle", "'" + PathOf(rb->gameObject()) + "' falls out of the world when the level is left idle for " +
                                    minute + " (at x " + Num(p.x) + ", y " + Num(p.y) + ")");
                    break;
                }
            }
        }
    }

    // An empty replaysDir turns this check off. Otherwise the file's presence, its content and its
    // scene name are tested in that order, each with its own message and return, so the level is
    // started only for a readable replay of this level.
    void CheckReplay() {
        if (options_.replaysDir.empty()) return;
        const std::string path = options_.replaysDir + "/" + name_ + ".replay";
        hy::Replay replay;
        std::string error;
        if (!std::ifstream(path)) {
            Add("replay", "no solution replay " + path);
            return;
        }
        if (!hy::Replay::ReadFile(path, replay, error)) {
            Add("replay", error);
            return;
        }
        if (replay.scene != name_) {
            Add("replay", path + " plays scene '" + replay.scene + "'");
            return;
        }
        Level lv(name_, text_, error);
        if (!lv.ok()) return;
        // Only a Goal result counts as solved. A Fail is reported with its reason, and a run that
        // ends with neither reads "no result".
        const hy::RunResult r = tools::PlayReplay(lv.app(), replay, 30 * 600);
        if (r.kind != hy::RunResult::Kind::Goal)
            Add("replay", path + " does not solve the level (" +
                              (r.kind == hy::RunResult::Kind::Fail ? "fail " + r.reason : std::string("no result")) + ")");
    }

    std::string name_;
    const Options& options_;
    const std::optional<std::string>& text_;
    int world_ = 0, level_ = 0;
    std::vector<Finding> findings_;
};

}  // namespace

// LoadAllowList accepts only these names and "*", so a new rule passed to Add has to be listed
// here too, or allow-list lines naming it are rejected.
const std::vector<std::string>& Rules() {
    static const std::vector<std::string> rules = {
        "load",        "file-name",      "goal-kind",     "task-text",   "outline", "outline-variant", "table-vehicle",
        "car-buttons", "destroy-button", "world-edges",   "overlap",     "idle",    "replay"};
    return rules;
}

// The "levels" object and each entry's goal, task and vehicles are required, since at() throws on
// an absent key; maxCarButtons falls back to 4 and goalVehicles may be missing. Parse and type
// errors end in the same catch. Entries read before a failure stay in the maps, so the contents
// count only after true.
bool Manifest::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the level manifest";
        return false;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        maxCarButtons = j.value("maxCarButtons", 4);
        if (j.contains("goalVehicles"))
            for (const auto& [name, n] : j.at("goalVehicles").items()) goalVehicles[name] = n.get<int>();
        for (const auto& [name, facts] : j.at("levels").items()) {
            Level l;
            l.goal = facts.at("goal").get<std::string>();
            l.task = facts.at("task").get<std::string>();
            for (const auto& [vehicle, tables] : facts.at("vehicles").items())
                l.vehicles[vehicle] = tables.get<std::vector<std::string>>();
            levels[name] = std::move(l);
        }
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

std::vector<Finding> LintLevel(const std::string& name, const Options& options, const std::optional<std::string>& sceneText) {
    return Linter(name, options, sceneText).Run();
}

// A line such as "3-2 idle # note" adds the pair {"3-2", "idle"}. Text from # on is cut first, so
// comment and blank lines have no first word and are skipped, though still counted for the
// message. The first bad line ends the reading, with earlier pairs already in out.
bool LoadAllowList(const std::string& path, std::set<std::pair<std::string, std::string>>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the allow-list";
        return false;
    }
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string level, rule, extra;
        if (!(words >> level)) continue;
        const auto& rules = Rules();
        // Exactly two words are allowed: a missing rule, a third word or an unknown rule name is
        // an error. The level name itself is not checked.
        if (!(words >> rule) || (words >> extra) ||
            (rule != "*" && std::find(rules.begin(), rules.end(), rule) == rules.end())) {
            error = path + ":" + std::to_string(lineNo) + ": a line reads 'LEVEL RULE' with RULE one of " + Join(rules) + " or *";
            return false;
        }
        out.insert({level, rule});
    }
    return true;
}

}  // namespace lint
