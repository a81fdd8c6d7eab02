/*
 * Owns the game objects of a scene and takes their behaviours through start, repeated callbacks
 * and destruction. owned_ holds the memory, while order_, the behaviour lists and the object queue
 * hold raw pointers, so these must be purged when an object is freed. Destroy only flags and
 * queues; FlushDestroyed does the freeing. TearDown frees at once and returns the persistent
 * objects for another scene to adopt. The physics hooks and the running-scene source are
 * process-wide, and a scene gets a world only if the hooks were set before it was constructed.
 */
#include "platform/core/scene.h"

#include <algorithm>

namespace hy {
namespace {
Scene::PhysicsWorldHooks gPhysicsWorldHooks;
Scene* (*gRunningSource)() = nullptr;
}  // namespace

void Scene::SetPhysicsWorldHooks(PhysicsWorldHooks hooks) { gPhysicsWorldHooks = hooks; }

void Scene::FreePhysicsWorld::operator()(PhysicsWorld* world) const {
    // The hook is read at this moment and not stored with the world, so the hooks must stay set
    // until the last scene with a world is gone.
    if (world && gPhysicsWorldHooks.free) gPhysicsWorldHooks.free(world);
}

Scene* Scene::Running() { return gRunningSource ? gRunningSource() : nullptr; }

void Scene::SetRunningSource(Scene* (*source)()) { gRunningSource = source; }

Scene::Scene(std::string name)
    : name_(std::move(name)), physics_(gPhysicsWorldHooks.make ? gPhysicsWorldHooks.make() : nullptr) {}

// Calls no OnDisable or OnDestroy itself; TearDown is the path that runs them.
Scene::~Scene() {
    // Free objects before the physics world they may hold bodies in.
    running_ = false;
    while (!owned_.empty()) owned_.pop_back();
    physics_.reset();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    raw->scene_ = this;
    owned_.push_back(std::move(obj));
    order_.push_back(raw);
    if (parent) raw->SetParent(parent);
    return raw;
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* inactive = nullptr;
    for (GameObject* o : order_) {
        // Objects waiting for the flush are still in order_, so they are passed over here.
        if (o->destroyRequested_ || o->name_ != name) continue;
        if (o->activeInHierarchy()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (GameObject* o : order_)
        if (!o->parent_) roots.push_back(o);
    return roots;
}

void Scene::Awake(GameObject* root) {
    running_ = true;
    // Under an inactive parent the subtree stays inactive, so there is nothing to propagate.
    if (root->parent_ && !root->parent_->activeInHierarchy()) return;
    if (root->activeSelf_) root->PropagateActive(true);
}

void Scene::AwakeAll() {
    running_ = true;
    // Roots() returns a copy, so callbacks may create objects during the loop; new roots are not
    // visited by it.
    for (GameObject* root : Roots())
        if (root->activeSelf_) root->PropagateActive(true);
}

void Scene::QueueStart(Behaviour* b) {
    // The flag keeps a behaviour that is enabled several times before its start from being queued
    // twice.
    if (b->started_ || b->queuedForStart_) return;
    b->queuedForStart_ = true;
    pendingStart_.push_back(b);
}

void Scene::BehaviourAdded(Behaviour* b) { behaviours_.push_back(b); }

void Scene::BehaviourRemoved(Behaviour* b) {
    // Both lists hold raw pointers, so a behaviour has to leave both before it is freed.
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), b), behaviours_.end());
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), b), pendingStart_.end());
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    // Held through a Ref, which FlushDestroyed tests for null, since the component may be gone by
    // then.
    componentDestroyQueue_.emplace_back(component);
}

void Scene::RunPendingStarts() {
    // Starts may enable more behaviours; those start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        // Read by index into a local, because OnStart may grow pendingStart_ and move its storage.
        Behaviour* b = pendingStart_[i];
        if (b->started_ || b->destroyRequested_ || b->gameObject()->destroyRequested_) continue;
        if (!b->isActiveAndEnabled()) {
            b->queuedForStart_ = false;  // queued again when it is enabled
            continue;
        }
        // Set before the call, so that QueueStart ignores this behaviour if OnStart leads back to
        // it.
        b->started_ = true;
        b->OnStart();
    }
    pendingStart_.clear();
}

template <class Fn>
void Scene::EachLiveBehaviour(Fn&& fn) {
    // A member, so its storage is reused from pass to pass. For the same reason fn must not begin
    // another pass on this scene: that would refill the list under this loop.
    snapshot_.assign(behaviours_.begin(), behaviours_.end());
    for (Behaviour* b : snapshot_) {
        // Tested just before each call, because an earlier callback in the same pass may have
        // disabled or destroyed this behaviour.
        if (!b->started_ || b->destroyRequested_ || b->gameObject()->destroyRequested_ || !b->isActiveAndEnabled())
            continue;
        fn(*b);
    }
}

void Scene::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) { EachLiveBehaviour(fn); }

void Scene::ForEachBehaviour(void (Behaviour::*callback)()) {
    EachLiveBehaviour([callback](Behaviour& b) { (b.*callback)(); });
}

// Appends a parent before its descendants. Free relies on this and walks the list backwards.
void Scene::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (GameObject* c : obj->children_) CollectSubtree(c, out);
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    // The whole subtree is flagged now, so Find and the callbacks skip it at once. Only its top is
    // queued, as Free collects the rest again.
    for (GameObject* o : sub) o->destroyRequested_ = true;
    destroyQueue_.push_back(obj);
}

// Climbs to the root, because TearDown looks at the flag on roots only.
void Scene::DontDestroyOnLoad(GameObject* obj) {
    while (obj->parent_) obj = obj->parent_;
    obj->persistent_ = true;
}

void Scene::Free(GameObject* obj) {
    // Callbacks first (children before parents), then detach and free the subtree.
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    // For a root with children A and B, where A has child A1, the list is root, A, A1, B and the
    // visits go B, A1, A, root.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* o = *it;
        for (size_t i = o->components_.size(); i-- > 0;) {
            Component* c = o->components_[i].get();
            c->Disable();
            // A component that was never created gets no OnDestroy.
            if (c->created_) c->OnDestroy();
        }
    }
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
        obj->RefreshActiveInHierarchy();
    }
    auto doomed = [&](const GameObject* o) { return std::find(sub.begin(), sub.end(), o) != sub.end(); };
    // Purged while the objects are still alive, because the test calls gameObject() on each
    // behaviour.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [&](Behaviour* b) { return doomed(b->gameObject()); }),
                      behaviours_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [&](Behaviour* b) { return doomed(b->gameObject()); }),
                        pendingStart_.end());
    order_.erase(std::remove_if(order_.begin(), order_.end(), doomed), order_.end());
    // Free children before parents so nothing points at a freed parent.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        auto pos = std::find_if(owned_.begin(), owned_.end(), [&](auto& u) { return u.get() == *it; });
        if (pos != owned_.end()) owned_.erase(pos);
    }
}

void Scene::FlushDestroyed() {
    // Single components first; a component whose object also goes is freed with it.
    while (!componentDestroyQueue_.empty()) {
        // Swapped out first, so a request made during the loop goes into a fresh queue, which the
        // outer loop then takes up.
        std::vector<Ref<Component>> queue;
        queue.swap(componentDestroyQueue_);
        for (auto& ref : queue)
            if (Component* c = ref.Get(); c && !c->gameObject()->destroyRequested_)
                c->gameObject()->RemoveComponentNow(c);
    }
    // Destructions requested by OnDestroy handlers run in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        // A queued child may already have been freed with its parent. The search compares
        // addresses only, so such a pointer is not followed.
        for (GameObject* o : queue)
            if (std::find(order_.begin(), order_.end(), o) != order_.end()) Free(o);
    }
}

std::vector<std::unique_ptr<GameObject>> Scene::TearDown() {
    std::vector<std::unique_ptr<GameObject>> kept;
    for (GameObject* root : Roots()) {
        // A pending Destroy wins over the persistent mark.
        if (root->persistent_ && !root->destroyRequested_) continue;
        Free(root);
    }
    // What is left are persistent roots and their subtrees.
    for (GameObject* root : Roots()) {
        std::vector<GameObject*> sub;
        CollectSubtree(root, sub);
        for (GameObject* o : sub) {
            auto pos = std::find_if(owned_.begin(), owned_.end(), [&](auto& u) { return u.get() == o; });
            if (pos == owned_.end()) continue;
            // Parents come before their children in kept, so adopting in that sequence keeps
            // order_ parents first.
            kept.push_back(std::move(*pos));
            owned_.erase(pos);
        }
    }
    order_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    running_ = false;
    return kept;
}

// Takes a single object and not its subtree, so each object that TearDown returned has to be
// passed in.
void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->scene_ = this;
    for (Behaviour* b : raw->behaviours_) {
        behaviours_.push_back(b);
        // A start the old scene had queued but not run yet is queued here instead.
        if (b->queuedForStart_ && !b->started_) {
            // Cleared first, since QueueStart refuses a behaviour that is already flagged.
            b->queuedForStart_ = false;
            QueueStart(b);
        }
    }
    order_.push_back(raw);
    owned_.push_back(std::move(obj));
}

}  // namespace hy
