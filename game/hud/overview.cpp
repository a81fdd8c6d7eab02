/*
 * Frames a whole level in the main camera and builds the overlay that outlines its goal, load,
 * outline and failure areas. OverviewScript does both after each frame's movement: FrameWholeLevel
 * measures the colliders and moves the camera, then OverviewMarkings collects the shapes in world
 * units, and the result replaces the previous overlay. No measurement is kept between frames, so
 * areas that move or switch off are followed. The framing therefore has to stand being repeated on
 * a camera it has already changed.
 */
#include "game/hud/overview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/hud/touch_manager.h"
#include "game/level/check_for_game_over.h"
#include "game/level/goal.h"
#include "game/level/lap_time_manager.h"
#include "game/level/outline.h"
#include "game/scenery/camera_script.h"
#include "game/vehicles/crane.h"
#include "game/vehicles/load_area.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {
namespace {

// Marking colours: line, and a faint fill of the same hue.
constexpr hy::Color kGoal{1.0f, 0.84f, 0.1f, 1.0f}, kLoadArea{0.2f, 0.55f, 1.0f, 1.0f},
    kOutline{0.2f, 0.9f, 0.35f, 1.0f}, kFailure{1.0f, 0.25f, 0.2f, 1.0f}, kCraneFloor{0.75f, 0.35f, 1.0f, 1.0f};

hy::Color Faint(hy::Color c) { return {c.r, c.g, c.b, 0.18f}; }

// The collider's outline in world units: a box's turned corners, else its bounds.
std::vector<hy::Vec2> Outline(hy::Collider& c) {
    if (auto* box = dynamic_cast<hy::BoxCollider*>(&c)) {
        const hy::Vec2 h{box->size.x * 0.5f, box->size.y * 0.5f};
        const float a = box->angle * 3.14159265f / 180.0f;
        std::vector<hy::Vec2> pts;
        for (hy::Vec2 k : {hy::Vec2{-h.x, -h.y}, hy::Vec2{h.x, -h.y}, hy::Vec2{h.x, h.y}, hy::Vec2{-h.x, h.y}}) {
            // The corner turns about the box's own centre before the offset is added, so the
            // offset is not turned by the box's angle. With half size (2, 1) and 90 degrees,
            // corner (2, 1) becomes (-1, 2). The corners go round the edge in order, or the closed
            // shape would cross itself.
            const hy::Vec2 turned{k.x * std::cos(a) - k.y * std::sin(a), k.x * std::sin(a) + k.y * std::cos(a)};
            pts.push_back(c.transform().TransformPoint(box->offset + turned));
        }
        return pts;
    }
    hy::Vec2 lo, hi;
    if (!c.WorldBounds(lo, hi)) return {};
    return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
}

// Collects the enabled components of type T, skipping objects that are inactive through a parent
// or already due for destruction. The pointers belong to the scene, so use them at once and do not
// keep them across frames.
template <class T>
std::vector<T*> Active(hy::Scene& scene) {
    std::vector<T*> out;
    for (hy::GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        std::vector<T*> here;
        o->GetComponents(here);
        for (T* c : here)
            if (c->enabled()) out.push_back(c);
    }
    return out;
}

void MarkColliders(hy::gfx::Overlay& o, hy::GameObject& obj, hy::Color color, const std::string& label, bool triggers) {
    std::vector<hy::Collider*> colliders;
    obj.GetComponents(colliders);
    bool first = true;
    for (hy::Collider* c : colliders) {
        // The trigger flag has to match exactly: areas are marked by their triggers, failure
        // detectors by their solid colliders.
        if (!c->enabled() || c->isTrigger != triggers) continue;
        std::vector<hy::Vec2> pts = Outline(*c);
        if (pts.empty()) continue;
        o.shapes.push_back({std::move(pts), true, Faint(color), color, 2.0f, first ? label : ""});
        first = false;
    }
}

struct Box {
    // Starts inside out, so the first Add sets all four edges and a box without points can be told
    // by x0 > x1.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    bool Empty() const { return x0 > x1; }
    void Add(hy::Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

}  // namespace

void FrameWholeLevel(hy::Scene& scene, float aspect) {
    hy::Camera* cam = hy::gfx::MainCamera(scene);
    if (!cam) return;
    // The ground's points give the level's width; everything that moves or marks an area
    // (and the ground) its height.
    Box ground, all;
    for (hy::ChainCollider* chain : Active<hy::ChainCollider>(scene))
        for (hy::Vec2 p : chain->points) {
            const hy::Vec2 w = chain->transform().TransformPoint(p + chain->offset);
            ground.Add(w);
            all.Add(w);
        }
    for (hy::Collider* c : Active<hy::Collider>(scene)) {
        if (dynamic_cast<hy::ChainCollider*>(c)) continue;
        const hy::Rigidbody* rb = c->attachedRigidbody();
        if (!c->isTrigger && (!rb || rb->bodyType() == hy::BodyType::Static)) continue;  // walls reach far up
        hy::Vec2 lo, hi;
        if (c->WorldBounds(lo, hi)) {
            all.Add(lo);
            all.Add(hi);
        }
    }
    if (ground.Empty()) return;
    const float x0 = ground.x0, x1 = ground.x1;
    const float y0 = ground.y0 - 2.0f, y1 = std::max(all.y1, ground.y1) + 2.0f;
    // The half height is the larger of what the height needs and what the width needs at this
    // aspect, plus 4 percent. For ground from x 0 to 100 with y0 = -2 and y1 = 18 at 16:9, that is
    // max(10, 28.125) * 1.04 = 29.25. The lower limit on aspect keeps a zero from dividing.
    const float half = std::max((y1 - y0) * 0.5f, (x1 - x0) * 0.5f / std::max(aspect, 0.1f)) * 1.04f;
    for (const auto& comp : cam->gameObject()->components())
        if (comp->IsBehaviour()) comp->SetEnabled(false);  // the level camera would follow its vehicle
    // What rides on the camera (far hills, clouds) grows with the view, so it fills the
    // same part of the picture as in play instead of showing as a band with ends.
    if (cam->orthographicSize > 0.0f && std::fabs(half - cam->orthographicSize) > 1e-4f) {
        // k compares with the size now in force, so that size may be replaced only after the
        // children are scaled. Going from 10 to 29.25 gives k = 2.925, which moves a child from x
        // 4 to 11.7. Once the size equals half, later frames leave the children alone.
        const float k = half / cam->orthographicSize;
        for (hy::GameObject* child : cam->gameObject()->children()) {
            hy::Transform& t = child->transform();
            const hy::Vec3 lp = t.LocalPosition();
            t.SetLocalPosition({lp.x * k, lp.y * k, lp.z});
            t.SetLocalScale(t.LocalScale() * k);
        }
    }
    cam->orthographicSize = half;
    const hy::Vec3 p = cam->transform().Position();
    // y0 + half puts the bottom edge of the view at y0, so spare height opens above the level; z
    // stays as it was.
    cam->transform().SetPosition(hy::Vec3{(x0 + x1) * 0.5f, y0 + half, p.z});
}

hy::gfx::Overlay OverviewMarkings(hy::Scene& scene) {
    hy::gfx::Overlay o;
    o.hideUi = true;
    for (GoalScript* g : Active<GoalScript>(scene)) MarkColliders(o, *g->gameObject(), kGoal, "goal", true);
    for (LoadAreaScript* l : Active<LoadAreaScript>(scene)) MarkColliders(o, *l->gameObject(), kLoadArea, "load area", true);
    for (BaseOutlineScript* ol : Active<BaseOutlineScript>(scene)) MarkColliders(o, *ol->gameObject(), kOutline, "outline", true);
    for (GameOverDetector* d : Active<GameOverDetector>(scene)) MarkColliders(o, *d->gameObject(), kFailure, "failure detector", false);
    // The crane camera floor: how low the camera goes while a crane has the controls.
    const std::vector<CraneWithHookBaseScript*> cranes = Active<CraneWithHookBaseScript>(scene);
    hy::GameObject* ltmObj = scene.Find("LapTimeManager");
    const auto* ltm = ltmObj ? ltmObj->GetComponent<LapTimeManagerScript>() : nullptr;
    if (ltm)
        o.title = std::to_string(ltm->WorldNumber) + "-" + std::to_string(ltm->LevelNumber) + "  " +
                  TouchManagerScript::TaskText(ltm->WorldNumber, ltm->LevelNumber);
    if (!cranes.empty() && ltm) {
        const float floor = CameraScript::CraneFloor(ltm->WorldNumber, ltm->LevelNumber);
        Box ground;
        for (hy::ChainCollider* chain : Active<hy::ChainCollider>(scene))
            for (hy::Vec2 p : chain->points) ground.Add(chain->transform().TransformPoint(p + chain->offset));
        // The line spans the ground's width at the exact floor height, while its label is rounded:
        // a floor of -3.6 reads -4.
        if (!ground.Empty())
            o.shapes.push_back({{{ground.x0, floor}, {ground.x1, floor}}, false, {}, kCraneFloor, 2.0f,
                                "crane camera floor " + std::to_string(static_cast<int>(std::lround(floor)))});
    }
    return o;
}

void OverviewScript::OnLateFrame() {
    hy::Scene* scene = gameObject()->scene();
    if (!scene) return;
    FrameWholeLevel(*scene, aspect);
    hy::gfx::SetOverlay(OverviewMarkings(*scene));
}

// The overlay is held outside the scene, so it has to be emptied here or it would stay over
// whatever is shown next.
void OverviewScript::OnDisable() { hy::gfx::SetOverlay({}); }

void AttachOverview(hy::Scene& scene) {
    hy::GameObject* obj = scene.CreateObject("Overview");
    obj->AddComponent<OverviewScript>();
    if (scene.running()) scene.Awake(obj);
}

}  // namespace game
