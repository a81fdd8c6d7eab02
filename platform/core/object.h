// Game objects, their transforms, components and behaviours.
//
// Lifecycle, in the order the engine calls it (one place documents it: here).
//  - A scene is first built completely (objects, components, fields, references),
//    without callbacks. Then, in scene order (depth first, parents before children,
//    components in declaration order), every component of an object that is active
//    in the hierarchy gets OnCreate and, if enabled, OnEnable, before the next
//    component gets its OnCreate. Inactive objects get OnCreate when first activated.
//  - OnStart runs once per behaviour, before its first physics step or frame: at
//    the start of the first frame in which it is active and enabled, or, when it
//    became so during a physics step, right after that step.
//  - Each frame (App::RunFrame): input, OnStart, fixed steps (each: OnPhysicsStep for
//    all, world step, contact reports Enter/Stay/Exit, queued physics changes, then
//    OnStart for behaviours enabled meanwhile), the scheduler, OnFrame for all,
//    OnLateFrame for all, then destructions and a pending scene load, then rendering.
//    Only started behaviours get OnPhysicsStep, OnFrame, OnLateFrame and contact reports.
//  - Destroy() is deferred to the end of the frame: OnDisable (if enabled) then
//    OnDestroy, children before the parent is freed.
//  - Objects instantiated while the game runs are built and get OnCreate/OnEnable
//    at once, so the caller can use them; they start at the next start pass (after
//    the current physics step, else at the next frame).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/types.h"

namespace hy {

class GameObject;
class Scene;
class Collider;
class Rigidbody;
struct Collision;

/// Declares a component type's name, used by scene files and messages.
#define HY_COMPONENT(ClassName)                                        \
public:                                                                \
    static constexpr const char* kTypeName = #ClassName;               \
    const char* TypeName() const override { return kTypeName; }

/// Position (x, y in world units; z for depth), rotation (degrees, counter-clockwise)
/// and scale of an object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    float LocalRotation() const { return localRotation_; }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);

    /// World position of the object's origin.
    Vec3 Position() const;
    /// World rotation in degrees.
    float Rotation() const;
    /// World scale (product of the chain; signs flip).
    Vec2 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, Position().z)); }
    void SetRotation(float worldDegrees);

    /// Maps a point from this object's local space to world space, and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    GameObject* Owner() const { return owner_; }

    /// Used by the physics layer to write a body's pose without teleporting it back.
    void SetWorldPoseFromPhysics(Vec2 position, float degrees);

private:
    void Changed();
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
};

/// Anything attached to a game object. Engine components (Rigidbody, colliders,
/// renderers, UI elements) and game behaviours share this lifecycle.
class Component : public Object {
public:
    ~Component() override = default;
    virtual const char* TypeName() const = 0;
    /// Lists scene fields and handlers; see fields.h.
    virtual void Describe(Fields& /*f*/) {}

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual bool IsBehaviour() const { return false; }
    /// The component has a shape or anchors the scene loader checks once the scene is
    /// built (colliders, joints: they scale with their objects), and what is wrong with
    /// them, naming the field ("" when nothing is).
    virtual bool HasGeometry() const { return false; }
    virtual std::string GeometryProblem() const { return ""; }
    /// Destroy(component) was asked for; it goes at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // Lifecycle, called by the engine (see the top of this file).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The object's (or an ancestor's) transform was set from code.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    // The lifecycle steps that activation, attaching, enabling and removal share:
    // OnCreate once, then OnEnable when enabled (a behaviour's OnStart is queued);
    // OnDisable when OnEnable ran.
    void CreateAndEnable(Scene& scene);
    void Disable();
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // OnCreate has run
    bool enableCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
};

/// Base of all game code.
class Behaviour : public Component {
public:
    bool IsBehaviour() const override { return true; }

    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // The Stay reports come every step for every touching pair: these two note that the
    // behaviour does not listen, so that the physics layer stops making them for it.
    virtual void OnTriggerStay(Collider& /*other*/) { deafToStay_ |= kDeafTriggerStay; }
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) { deafToStay_ |= kDeafCollisionStay; }
    virtual void OnCollisionExit(const Collision& /*c*/) {}

    bool started() const { return started_; }
    /// False once the behaviour's Stay report of that kind (trigger or collision) turned
    /// out to be the empty default.
    bool HearsStay(bool trigger) const { return !(deafToStay_ & (trigger ? kDeafTriggerStay : kDeafCollisionStay)); }

private:
    friend class Scene;
    static constexpr uint8_t kDeafTriggerStay = 1, kDeafCollisionStay = 2;
    bool started_ = false;
    bool queuedForStart_ = false;
    uint8_t deafToStay_ = 0;
};

/// A node of the scene tree: name, tag, layer, active flag, transform, components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    /// Physics layer index (0..15); names are in data/settings.json.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent up the chain (kept up to date, not walked).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; OnEnable/OnDisable run at once for the subtree.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Re-parents, keeping the local transform.
    void SetParent(GameObject* parent);
    /// Finds a descendant by name or by a path "Body/Wheel0"; nullptr if none.
    GameObject* FindChild(std::string_view nameOrPath) const;

    Scene* scene() const { return scene_; }

    /// Adds a component. During a running scene it gets OnCreate/OnEnable at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    /// Removes and frees one component now (OnDisable, OnDestroy first). The scene's
    /// deferred Scene::Destroy(Component*) is the way to call it from game code.
    void RemoveComponentNow(Component* c);

    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    /// The first component of type T here or on any descendant.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (T* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    /// The rigid body on this object, if any (kept by the physics layer).
    Rigidbody* rigidbody() const { return rigidbody_; }
    void SetRigidbodyInternal(Rigidbody* rb) { rigidbody_ = rb; }

    /// Kept across scene loads (root objects only).
    bool persistent() const { return persistent_; }
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Transform;
    void PropagateActive(bool nowActive);
    void NotifyTransformChanged();

    // Recomputes activeInHierarchy_ here and, where it changed, below.
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ and the parent's activeInHierarchy_
    bool persistent_ = false;
    bool destroyRequested_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;  // owned by the scene
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    Rigidbody* rigidbody_ = nullptr;
    Scene* scene_ = nullptr;
};

// Inline: the physics reports ask it for both colliders of every touching pair, each step.
inline bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace hy
