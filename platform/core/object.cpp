/*
 * Computes world poses on demand from the chain of local ones and runs the lifecycle callbacks of
 * the scene tree. Transform setters store local values and then notify the subtree, except for the
 * physics one. Activation, enabling and attaching all go through CreateAndEnable or Disable, whose
 * flags keep callbacks paired, and they do so only in a running scene; before that they just
 * record state.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace hy {

// Transform ------------------------------------------------------------------

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Changed();
}

void Transform::SetLocalScale(Vec2 s) {
    localScale_ = s;
    Changed();
}

Vec3 Transform::Position() const {
    const GameObject* parent = owner_->parent();
    if (!parent) return localPosition_;
    const Transform& pt = parent->transform();
    Vec2 p = pt.TransformPoint(localPosition_.xy());
    // Depth is a plain sum along the chain, untouched by rotation or scale: parent 2 and local -1
    // give 1.
    return {p, pt.Position().z + localPosition_.z};
}

// The sum is not wrapped to one turn: 270 under a parent at 180 gives 450.
float Transform::Rotation() const {
    float r = localRotation_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().localRotation_;
    return r;
}

Vec2 Transform::LossyScale() const {
    Vec2 s = localScale_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) {
        s.x *= p->transform().localScale_.x;
        s.y *= p->transform().localScale_.y;
    }
    return s;
}

// Scale, then rotate, then move, then the same for each ancestor. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
    p = Rotate(p, localRotation_) + localPosition_.xy();
    const GameObject* parent = owner_->parent();
    return parent ? parent->transform().TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const GameObject* parent = owner_->parent();
    // Ancestors are undone first, from the root down, and then this object's steps in reverse
    // order.
    Vec2 p = parent ? parent->transform().InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_.xy(), -localRotation_);
    // A zero scale flattens its axis and has no inverse, so that coordinate becomes 0 instead of
    // infinity or NaN.
    return {localScale_.x != 0.0f ? p.x / localScale_.x : 0.0f,
            localScale_.y != 0.0f ? p.y / localScale_.y : 0.0f};
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner_->parent();
    if (!parent) {
        localPosition_ = world;
    } else {
        const Transform& pt = parent->transform();
        localPosition_ = Vec3(pt.InverseTransformPoint(world.xy()), world.z - pt.Position().z);
    }
    Changed();
}

void Transform::SetRotation(float worldDegrees) {
    const GameObject* parent = owner_->parent();
    localRotation_ = parent ? worldDegrees - parent->transform().Rotation() : worldDegrees;
    Changed();
}

// Keeps z and does not call Changed(), so neither this object's components nor its children get
// OnTransformChanged.
void Transform::SetWorldPoseFromPhysics(Vec2 position, float degrees) {
    const GameObject* parent = owner_->parent();
    if (!parent) {
        localPosition_.x = position.x;
        localPosition_.y = position.y;
        localRotation_ = degrees;
    } else {
        const Transform& pt = parent->transform();
        Vec2 local = pt.InverseTransformPoint(position);
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        localRotation_ = degrees - pt.Rotation();
    }
}

void Transform::Changed() { owner_->NotifyTransformChanged(); }

// Component ------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* scene = owner_ ? owner_->scene() : nullptr;
    // The flag is already stored, so a component whose turn for OnCreate has not come is enabled
    // or skipped by CreateAndEnable later.
    if (!scene || !scene->running() || !owner_->activeInHierarchy() || !created_) return;
    if (enabled) CreateAndEnable(*scene);
    else Disable();
}

void Component::CreateAndEnable(Scene& scene) {
    if (!created_) {
        // Set before the callback, because OnCreate may call SetEnabled and come back here;
        // OnCreate must not run twice. If it disables the component, the test below then skips
        // OnEnable.
        created_ = true;
        OnCreate();
    }
    if (enabled_ && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
        if (IsBehaviour()) scene.QueueStart(static_cast<Behaviour*>(this));
    }
}

void Component::Disable() {
    // A component that never got OnEnable, or already got its OnDisable, is left alone.
    if (!enableCalled_) return;
    enableCalled_ = false;
    OnDisable();
}

// GameObject -----------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Components go in reverse order so joints leave before the bodies they use.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    NotifyTransformChanged();  // colliders rebuild their filters
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // so nothing below changes either
    activeInHierarchy_ = now;
    for (GameObject* c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only the flags change; callbacks wait until that parent is
    // activated.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();  // before the callbacks, which may ask
    if (parentActive && scene_ && scene_->running()) PropagateActive(active);
}

void GameObject::PropagateActive(bool nowActive) {
    if (nowActive) {
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->CreateAndEnable(*scene_);
        // Children that are inactive themselves keep their state.
        for (size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->activeSelf_) children_[i]->PropagateActive(true);
    } else {
        // Mirrors activation: children go before their parent's components, and components go last
        // to first, so each is disabled before those created ahead of it.
        for (size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->activeSelf_) children_[i]->PropagateActive(false);
        for (size_t i = components_.size(); i-- > 0;) components_[i]->Disable();
    }
}

// The new parent must not be this object or a descendant, since upward walks such as Rotation()
// end only at a null parent.
void GameObject::SetParent(GameObject* parent) {
    if (parent_ == parent) return;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    RefreshActiveInHierarchy();
    NotifyTransformChanged();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name_ == head) {
            if (slash == std::string_view::npos) return c;
            // A miss does not end the search, so a later sibling with the same name is tried too.
            if (GameObject* f = c->FindChild(path.substr(slash + 1))) return f;
        }
    }
    // Only a plain name searches deeper, after all direct children missed. In "Body/Wheel0", Body
    // must therefore be a direct child, while Wheel0, searched as a plain name inside it, may lie
    // at any depth.
    if (slash == std::string_view::npos) {
        for (GameObject* c : children_)
            if (GameObject* f = c->FindChild(path)) return f;
    }
    return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before any callback, since OnCreate may use transform() or gameObject().
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (raw->IsBehaviour()) {
        behaviours_.push_back(static_cast<Behaviour*>(raw));
        if (scene_) scene_->BehaviourAdded(static_cast<Behaviour*>(raw));
    }
    if (scene_ && scene_->running() && activeInHierarchy()) raw->CreateAndEnable(*scene_);
    return raw;
}

void GameObject::RemoveComponentNow(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& u) { return u.get() == c; });
    if (it == components_.end()) return;
    // Callbacks run while the component is still attached, and the behaviour lists drop their raw
    // pointers before the erase frees it. Afterwards c is dangling.
    c->Disable();
    if (c->created_) c->OnDestroy();
    if (c->IsBehaviour()) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), static_cast<Behaviour*>(c)),
                          behaviours_.end());
        if (scene_) scene_->BehaviourRemoved(static_cast<Behaviour*>(c));
    }
    components_.erase(it);
}

// Needs an exact type name and, unlike GetComponent, also returns a component whose destruction
// was requested.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

// Covers the whole subtree, as world poses depend on every ancestor, and includes disabled
// components and inactive objects. SetLayer uses it too, so OnTransformChanged can arrive without
// any movement.
void GameObject::NotifyTransformChanged() {
    for (auto& c : components_) c->OnTransformChanged();
    for (GameObject* ch : children_) ch->NotifyTransformChanged();
}

}  // namespace hy
