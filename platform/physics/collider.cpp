/*
 * Turns collider components into Box2D fixtures and answers questions about them. Enabling a
 * collider, or changing its fields or transform, only queues it with the physics world;
 * CreateFixtures later finds the body, lets the concrete class build shapes in that body's space
 * and attaches them, and DestroyFixtures undoes this. GeometryProblem maps the same geometry
 * without building anything and returns a message, empty when there is nothing to report. The
 * helpers at the top clean, split and measure outlines for both paths.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_internal.h"

namespace hy {
namespace {

// Serials start at 1 and are not reused, so a contact pair keyed by them cannot be mistaken for a
// later collider at the same address.
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

// Smallest polygon area Box2D's centroid computation accepts with margin, m^2.
constexpr float kMinPolygonArea = 1e-5f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive for a counter-clockwise outline, negative for a clockwise one. The corners (0,0),
// (2,0), (2,1), (0,1) give cross products 0, 2, 2, 0 and so an area of 2.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    return 0.5f * area;
}

/// Drops points closer than `tolerance` to the point before them (and the last one
/// when it closes onto the first, for closed outlines).
std::vector<Vec2> DropClosePoints(const std::vector<Vec2>& in, float tolerance, bool closed) {
    std::vector<Vec2> out;
    out.reserve(in.size());
    const float tol2 = tolerance * tolerance;
    for (Vec2 p : in) {
        if (!out.empty()) {
            // Measured from the last point kept, not the last one read, so a run of close points
            // still advances: with tolerance 1, x values 0, 0.6, 1.2 keep 0 and 1.2.
            const Vec2 d = p - out.back();
            // The comparison includes equality, so a tolerance of 0 still drops exact repeats.
            if (d.x * d.x + d.y * d.y <= tol2) continue;
        }
        out.push_back(p);
    }
    if (closed) {
        // Several points at the end may lie close to the first, so this repeats until one is far
        // enough away.
        while (out.size() > 1) {
            const Vec2 d = out.front() - out.back();
            if (d.x * d.x + d.y * d.y > tol2) break;
            out.pop_back();
        }
    }
    return out;
}

/// Drops corners that lie on the line through their neighbours.
void RemoveCollinear(std::vector<Vec2>& p) {
    for (size_t i = 0; p.size() > 3 && i < p.size();) {
        const size_t n = p.size();
        const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        // After an erase the next corner slides into index i, so i advances only when nothing was
        // removed. The loop stops at three points, leaving at least a triangle's worth.
        if (Cross(b - a, c - b) == 0.0f) p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

// Every corner must turn strictly left. A flat corner fails as well, which is why PolygonCollider
// removes collinear points before asking.
bool IsConvexCcw(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        if (Cross(b - a, c - b) <= 0.0f) return false;
    }
    return true;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so an ear with another
// corner on its border is not clipped.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

/// Ear clipping of a simple counter-clockwise outline into triangles.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
    std::vector<std::array<Vec2, 3>> tris;
    size_t guard = 0;
    // Each pass cuts off one corner or leaves the loop. An L-shaped outline with 6 corners loses 3
    // as triangles and the remaining 3 corners form the fourth.
    while (p.size() > 3 && guard < 10000) {
        ++guard;
        const size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            tris.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase shifted the indices and changed the neighbours, so the search starts again
            // from the first corner.
            break;
        }
        if (!clipped) break;  // not a simple outline: keep what was clipped
    }
    // If clipping stopped early, more than three corners remain and that rest gets no triangle.
    if (p.size() == 3) tris.push_back({p[0], p[1], p[2]});
    return tris;
}


/// Area of a polygon in double, so a huge one does not overflow to infinity.
double AreaOf(const std::vector<Vec2>& p) {
    double area = 0.0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        area += double(a.x) * b.y - double(a.y) * b.x;
    }
    return 0.5 * std::fabs(area);
}

/// The mass and turning inertia Box2D will work out from `density` over this area
/// must stay floats.
std::string MassProblem(float density, bool isTrigger, double area, double reach) {
    // No mass comes from these cases: CreateFixtures also turns a trigger's, a negative or a
    // non-finite density into 0.
    if (isTrigger || !Finite(density) || density <= 0.0f) return "";
    const double mass = double(density) * area;
    // With every point within `reach` of the body's origin, inertia is at most mass times reach
    // squared, so one product bounds both. Density 1000 over 10 m^2 with reach 3 gives 10000 * 10
    // = 1e5, far below the limit, which itself leaves room under the largest float.
    if (mass * (1.0 + reach * reach) < 1e30) return "";
    return "field 'density' " + Number(density) + " over an area of " + Number(area) +
           " m^2 gives a mass Box2D cannot hold";
}

/// The body-space points of a shape: each within reach, else the problem.
std::string PointsProblem(const std::vector<Vec2>& mapped, const char* field) {
    for (Vec2 p : mapped)
        if (!WithinReach(p)) return std::string("field '") + field + "': the point " + PointText(p) + BeyondReach();
    return "";
}

// Distance from the body's origin to the farthest point, in double because squaring large floats
// could overflow.
double ReachOf(const std::vector<Vec2>& pts) {
    double r = 0.0;
    for (Vec2 p : pts) r = std::max(r, std::hypot(double(p.x), double(p.y)));
    return r;
}

/// Adds one convex polygon given in body space, if Box2D can take it.
bool AddPolygon(std::vector<std::unique_ptr<b2Shape>>& out, const std::vector<Vec2>& pts) {
    // A false return leaves `out` unchanged, so callers can count or report rejected pieces.
    if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (Vec2 p : pts)
        if (!WithinReach(p)) return false;
    // Box2D welds points closer than half the linear slop; it needs three after that.
    std::vector<Vec2> welded = DropClosePoints(pts, b2_linearSlop, true);
    // Tested after welding, since dropping points can shrink the outline. The sign is ignored
    // because a mirroring frame reverses the winding, and Set works out the hull from the points
    // in either order.
    if (welded.size() < 3 || std::fabs(SignedArea(welded)) < kMinPolygonArea) return false;
    std::vector<b2Vec2> v;
    v.reserve(welded.size());
    for (Vec2 p : welded) v.push_back(ToB2(p));
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(v.data(), static_cast<int32>(v.size()));
    out.push_back(std::move(shape));
    return true;
}

}  // namespace

// Finds the nearest Rigidbody on the object or its ancestors and returns the mapping onto it;
// without one, the mapping for a body of its own. GetComponent is the fallback for an object that
// does not report its body through rigidbody().
Collider::ShapeFrame PlannedFrame(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent()) {
        const Rigidbody* rb = o->rigidbody() ? o->rigidbody() : o->GetComponent<Rigidbody>();
        if (rb) return PhysicsInternal::FrameOnBody(obj, rb);
    }
    return PhysicsInternal::FrameOnBody(obj, nullptr);
}

std::string Collider::GeometryProblem() const {
    if (!gameObject()) return "";
    const ShapeFrame frame = PlannedFrame(gameObject());
    // The frame and then the offset are tested before the shape, so the message blames the value
    // at fault and not a size or point that was spoiled by it.
    if (!Finite(frame.a) || !Finite(frame.b) || !Finite(frame.c) || !Finite(frame.d) || !Finite(frame.t))
        return "the object's scale and position on its body are not numbers";
    if (!WithinReach(frame.Apply(offset))) return "field 'offset' " + PointText(offset) + BeyondReach();
    return ShapeProblem(frame);
}

// The longer of the frame's two column vectors, (a, c) and (b, d). Plain scaling by 2 and 3 gives
// 3, so a circle of radius 0.5 becomes one of radius 1.5 instead of an ellipse.
float Collider::ShapeFrame::MaxScale() const {
    return std::max(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d));
}

Collider::Collider() : serial_(NextSerial()) {}

Collider::~Collider() {
    destroying_ = true;
    // The fixtures carry a raw pointer to this collider, so they must go before it does, and while
    // world_ is still at hand for DestroyFixtures.
    DestroyFixtures();
    if (world_) world_->Forget(this);
}

// The fields common to all shapes; each derived Describe calls this first and then adds its own.
void Collider::Describe(Fields& f) {
    f.Field("isTrigger", isTrigger);
    f.Field("friction", friction);
    f.Field("bounciness", bounciness);
    f.Field("density", density);
    f.Field("offset", offset);
}

void Collider::OnEnable() {
    Scene* scene = gameObject()->scene();
    if (!scene) return;
    world_ = &scene->physics();
    PhysicsInternal::Register(*world_, this);
    // Only queued here. Queries such as attachedRigidbody and WorldBounds call ApplyPending before
    // they read, so they do not answer from outdated fixtures.
    PhysicsInternal::QueueCollider(*world_, this, true);
}

// Takes effect at once, unlike enabling. world_ stays set, which is why the change handlers below
// also test isActiveAndEnabled.
void Collider::OnDisable() { DestroyFixtures(); }

void Collider::OnTransformChanged() {
    if (world_ && isActiveAndEnabled()) PhysicsInternal::QueueCollider(*world_, this, false);
}

void Collider::MarkDirty() {
    // Passes true, as OnEnable does, where a mere transform change passes false.
    if (world_ && isActiveAndEnabled()) PhysicsInternal::QueueCollider(*world_, this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) world_->ApplyPending();
    return attached_;
}

void Collider::CreateFixtures(PhysicsWorld& world) {
    // Starting from nothing makes this usable for a rebuild too, and a disabled collider simply
    // ends up without fixtures.
    DestroyFixtures();
    world_ = &world;
    PhysicsInternal::Register(world, this);
    if (!isActiveAndEnabled()) return;

    Rigidbody* rb = PhysicsInternal::FindBody(gameObject());
    b2Body* body = nullptr;
    ShapeFrame frame;
    if (rb) {
        body = rb->body_;
        frame = PhysicsInternal::FrameOnBody(gameObject(), rb);
    } else {
        const Transform& t = transform();
        Vec2 pos = t.Position().xy();
        float angle = t.Rotation() * kDegToRad;
        // Box2D asserts that a new body's position and angle are valid numbers, so bad ones fall
        // back to 0.
        if (!Finite(pos)) pos = {};
        if (!Finite(angle)) angle = 0.0f;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pos);
        def.angle = angle;
        // A collider with no Rigidbody above it gets a static body of its own, which
        // DestroyFixtures later removes along with the fixtures.
        implicitStatic_ = world.world().CreateBody(&def);
        body = implicitStatic_;
        frame = PhysicsInternal::FrameOnBody(gameObject(), nullptr);
    }

    std::vector<std::unique_ptr<b2Shape>> shapes;
    // May add nothing when the geometry is unusable. The collider is still attached to its
    // Rigidbody below, just without fixtures.
    BuildShapes(shapes, frame);
    b2FixtureDef fd;
    // Negative and non-finite values become 0 before they reach the solver.
    fd.friction = Finite(friction) && friction > 0.0f ? friction : 0.0f;
    fd.restitution = Finite(bounciness) && bounciness > 0.0f ? bounciness : 0.0f;
    // Created without density so Box2D does not recompute the mass for every
    // fixture; the body's mass is laid out once the batch is built.
    fd.density = 0.0f;
    fd.isSensor = isTrigger;
    category_ = Layers::CategoryBits(gameObject()->layer());
    mask_ = Layers::MaskBits(gameObject()->layer());
    fd.filter.categoryBits = category_;
    fd.filter.maskBits = mask_;
    // Leads from a Box2D contact back to the collider that owns the fixture.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // A trigger adds no mass to its body, whatever its density field says.
    const float shapeDensity = isTrigger || !Finite(density) || density < 0.0f ? 0.0f : density;
    for (auto& s : shapes) {
        fd.shape = s.get();
        b2Fixture* f = body->CreateFixture(&fd);
        // SetDensity only stores the value; the body's mass stays as it was until the work queued
        // by QueueMass below is done.
        if (shapeDensity > 0.0f) f->SetDensity(shapeDensity);
        fixtures_.push_back(f);
    }
    frame_ = frame;
    if (rb) {
        attached_ = rb;
        rb->colliders_.push_back(this);
        // Static and kinematic bodies have no mass to lay out.
        if (body->GetType() == b2_dynamicBody) PhysicsInternal::QueueMass(world, rb);
    }
    // A sleeping body is not simulated, so it is woken to respond to its new shape.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

// Handles the two ways CreateFixtures attaches: a static body of its own, destroyed whole, or a
// Rigidbody's body, from which only this collider's fixtures are removed. With neither, it just
// clears the lists, so repeated calls do no harm.
void Collider::DestroyFixtures() {
    if (implicitStatic_) {
        b2Body* doomed = implicitStatic_;
        // Cleared before DestroyBody, which ends contacts and may call listeners; they then find
        // no pointer to the dying body or its fixtures here.
        implicitStatic_ = nullptr;
        fixtures_.clear();
        // Must come before the destruction, because the contacts that lead to the neighbours
        // disappear with the body.
        WakeTouching(doomed);
        if (world_) world_->world().DestroyBody(doomed);
    } else if (attached_) {
        Rigidbody* rb = attached_;
        auto& list = rb->colliders_;
        // Leaves the Rigidbody's list even when its Box2D body is already gone, so it keeps no
        // pointer to this collider.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (rb->body_) {
            if (!fixtures_.empty()) WakeTouching(rb->body_);
            for (b2Fixture* f : fixtures_) rb->body_->DestroyFixture(f);
            // Losing a shape changes a dynamic body's mass, so that is queued again; a kinematic
            // one is only woken.
            if (rb->body_->GetType() == b2_dynamicBody && world_) PhysicsInternal::QueueMass(*world_, rb);
            else if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
        }
    }
    fixtures_.clear();
    attached_ = nullptr;
}

// The union of the boxes around all fixtures. Returns false and leaves min and max untouched when
// there are none.
bool Collider::WorldBounds(Vec2& min, Vec2& max) const {
    if (world_) world_->ApplyPending();
    bool any = false;
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        // A chain shape has one child per edge, each with its own box; the other shapes built here
        // have one child.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, i);
            // The first box replaces the zeroed start value. Combining with it would pull in the
            // origin: a box from (5,5) to (6,6) would grow to reach from (0,0).
            if (any) box.Combine(a);
            else box = a;
            any = true;
        }
    }
    if (any) {
        min = FromB2(box.lowerBound);
        max = FromB2(box.upperBound);
    }
    return any;
}

// Edges and chains enclose nothing for Box2D's TestPoint, so a ChainCollider answers false for
// every point.
bool Collider::OverlapPoint(Vec2 worldPoint) const {
    if (world_) world_->ApplyPending();
    if (!Finite(worldPoint)) return false;
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

bool Collider::IsTouching(const Collider& other) const {
    if (!world_ || &other == this) return false;
    auto& pairs = PhysicsInternal::ImplOf(*world_).pairs;
    // The smaller serial goes first, so both colliders look up the same entry: serials 7 and 3
    // give (3, 7) from either side.
    const auto key = serial_ < other.serial_ ? std::make_pair(serial_, other.serial_)
                                             : std::make_pair(other.serial_, serial_);
    auto it = pairs.find(key);
    return it != pairs.end() && it->second.touching > 0;
}

// The deepest penetration over all contact points shared with `other`, or 0 when there is none.
// Triggers also give 0, because Box2D computes no contact points for sensors.
float Collider::OverlapDepth(const Collider& other) const {
    float deepest = 0.0f;
    for (b2Fixture* mine : fixtures_) {
        for (b2ContactEdge* e = mine->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching()) continue;
            b2Fixture* a = c->GetFixtureA();
            b2Fixture* b = c->GetFixtureB();
            // The list belongs to the whole body, so it also holds contacts of its other
            // colliders; those have neither side equal to `mine` and are skipped.
            b2Fixture* theirs = a == mine ? b : b == mine ? a : nullptr;
            if (!theirs || std::find(other.fixtures_.begin(), other.fixtures_.end(), theirs) == other.fixtures_.end())
                continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Separation is negative when shapes overlap. Points at -0.02 and 0.01 give a depth of
            // 0.02.
            for (int32 i = 0; i < c->GetManifold()->pointCount; ++i) deepest = std::max(deepest, -wm.separations[i]);
        }
    }
    return deepest;
}

// Shapes ---------------------------------------------------------------------

void BoxCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f.Field("size", size);
    f.Field("angle", angle);
}

void BoxCollider::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const {
    const Vec2 h{size.x * 0.5f, size.y * 0.5f};
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    std::vector<Vec2> pts;
    // The box turns about its own centre before the offset moves it. With size (2, 1) and angle
    // 90, the corner (1, 0.5) becomes (-0.5, 1), and then offset and frame apply.
    for (Vec2 c : corners) pts.push_back(frame.Apply(offset + (angle != 0.0f ? Rotate(c, angle) : c)));
    if (!AddPolygon(out, pts))
        WarnOnce(hy::Describe(*this) + ": BoxCollider size " + PointText(size) +
                 " is too small, too large or not a number; it has no shape");
}

// Maps the same corners as BuildShapes but reports only values out of range. A box that is too
// small passes here and gets the warning there.
std::string BoxCollider::ShapeProblem(const ShapeFrame& frame) const {
    const Vec2 h{size.x * 0.5f, size.y * 0.5f};
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    std::vector<Vec2> pts;
    for (Vec2 c : corners) pts.push_back(frame.Apply(offset + (angle != 0.0f ? Rotate(c, angle) : c)));
    if (!Finite(size) || !Finite(angle) || !PointsProblem(pts, "size").empty())
        return "field 'size' " + PointText(size) + BeyondReach();
    return MassProblem(density, isTrigger, AreaOf(pts), ReachOf(pts));
}

void CircleCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f.Field("radius", radius);
}

void CircleCollider::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const {
    // A circle cannot be stretched, so the larger scale of the frame decides its radius.
    const float r = radius * frame.MaxScale();
    const Vec2 c = frame.Apply(offset);
    if (!Finite(r) || r <= 0.0f || r > kMaxBodyExtent || !WithinReach(c)) {
        WarnOnce(hy::Describe(*this) + ": CircleCollider radius " + Number(radius) +
                 " is not above 0, not a number or too large; it has no shape");
        return;
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = ToB2(c);
    shape->m_radius = r;
    out.push_back(std::move(shape));
}

std::string CircleCollider::ShapeProblem(const ShapeFrame& frame) const {
    // Worked out in double so that a large radius times a large scale is still a number to
    // compare. A radius of 0 or less passes this check and is left to the warning in BuildShapes.
    const double r = double(radius) * std::max(std::hypot(double(frame.a), double(frame.c)),
                                               std::hypot(double(frame.b), double(frame.d)));
    const Vec2 c = frame.Apply(offset);
    if (!Finite(radius) || !std::isfinite(r) || r > kMaxBodyExtent || !WithinReach(c))
        return "field 'radius' " + Number(radius) + BeyondReach();
    // The reach is the far side of the circle: radius 2 with its centre at (3, 4) gives 2 + 5 = 7.
    return MassProblem(density, isTrigger, 3.14159265358979 * r * r, r + std::hypot(double(c.x), double(c.y)));
}

void PolygonCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f.Field("points", points);
}

void PolygonCollider::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const {
    // Split in the object's own space, then map each piece to the body.
    std::vector<Vec2> outline = DropClosePoints(points, 0.0f, true);
    bool ok = outline.size() >= 3 && std::all_of(outline.begin(), outline.end(), [](Vec2 p) { return Finite(p); });
    if (ok) {
        // The convexity test and the ear clipping both expect counter-clockwise order, so a
        // clockwise outline is turned round first.
        if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
        RemoveCollinear(outline);
        std::vector<std::vector<Vec2>> pieces;
        // A convex outline within Box2D's vertex limit stays whole. Anything else becomes
        // triangles, which fit the limit however many points the outline has.
        if (outline.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvexCcw(outline)) {
            pieces.push_back(outline);
        } else {
            for (const auto& t : Triangulate(outline)) pieces.push_back({t[0], t[1], t[2]});
        }
        size_t added = 0;
        for (auto& piece : pieces) {
            for (Vec2& p : piece) p = frame.Apply(p + offset);
            if (AddPolygon(out, piece)) ++added;
        }
        // One accepted piece is enough; slivers that AddPolygon rejects are left out without a
        // warning.
        ok = added > 0;
    }
    if (!ok)
        WarnOnce(hy::Describe(*this) + ": PolygonCollider needs at least 3 points enclosing an area; it has no shape");
}

std::string PolygonCollider::ShapeProblem(const ShapeFrame& frame) const {
    std::vector<Vec2> mapped;
    // Uses the points as given, without cleaning or splitting. An empty list yields area 0 and no
    // problem.
    for (Vec2 p : points) mapped.push_back(frame.Apply(p + offset));
    if (std::string problem = PointsProblem(mapped, "points"); !problem.empty()) return problem;
    return MassProblem(density, isTrigger, AreaOf(mapped), ReachOf(mapped));
}

void ChainCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f.Field("points", points);
    f.Field("loop", loop);
    f.Field("twoSided", twoSided);
}

std::string ChainCollider::ShapeProblem(const ShapeFrame& frame) const {
    std::vector<Vec2> mapped;
    for (Vec2 p : points) mapped.push_back(frame.Apply(p + offset));
    return PointsProblem(mapped, "points");  // edges have no mass
}

void ChainCollider::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points.size());
    for (Vec2 p : points) {
        const Vec2 q = frame.Apply(p + offset);
        // Points out of reach are left out and their neighbours are joined directly, whereas
        // ShapeProblem reports them.
        if (WithinReach(q)) mapped.push_back(q);
    }
    // Box2D asserts on vertices closer than the linear slop.
    std::vector<Vec2> pts = DropClosePoints(mapped, 1.5f * b2_linearSlop, loop);
    const size_t need = loop ? 3 : 2;
    if (pts.size() < need) {
        WarnOnce(hy::Describe(*this) + ": ChainCollider needs at least " + std::to_string(need) +
                 " distinct points; it has no shape");
        return;
    }
    if (loop || twoSided) {
        // Four points make four edges when looped, the last one running back to the first through
        // the modulo below, and three when open.
        const size_t segments = loop ? pts.size() : pts.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            auto edge = std::make_unique<b2EdgeShape>();
            edge->SetTwoSided(ToB2(pts[i]), ToB2(pts[(i + 1) % pts.size()]));
            out.push_back(std::move(edge));
        }
        return;
    }
    // One-sided and smooth: Box2D collides on the right of each edge, so walk from
    // right to left to face up.
    if (pts.front().x < pts.back().x) std::reverse(pts.begin(), pts.end());
    std::vector<b2Vec2> v;
    v.reserve(pts.size());
    for (Vec2 p : pts) v.push_back(ToB2(p));
    // Ghost points extend the first and last edge in a straight line, so the ends collide as if
    // the surface went on. With v[0] = (10, 0) and v[1] = (8, 0), prev is (12, 0).
    const b2Vec2 prev = v[0] + (v[0] - v[1]);
    const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
    auto chain = std::make_unique<b2ChainShape>();
    // CreateChain copies the vertices, so the local vector may go out of scope.
    chain->CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
    out.push_back(std::move(chain));
}

}  // namespace hy
