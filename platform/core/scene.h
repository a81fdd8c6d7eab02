// A scene: the tree of game objects, its physics world, and the lifecycle driver.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace hy {

class PhysicsWorld;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    /// Creates an object (under `parent`, or at the root). While the scene is being
    /// built no callbacks run; on a running scene call Awake(obj) when it is complete.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    /// First active object with this name, else the first inactive one; nullptr if none.
    GameObject* Find(std::string_view name) const;
    /// All objects, in creation order (parents before children).
    const std::vector<GameObject*>& objects() const { return order_; }
    std::vector<GameObject*> Roots() const;

    /// Runs OnCreate/OnEnable over the subtree (see object.h for the order).
    void Awake(GameObject* root);
    /// Awake for every root, in scene order. Called once when the scene is entered.
    void AwakeAll();
    bool running() const { return running_; }

    /// Deferred: the object and its subtree go at the end of the frame.
    void Destroy(GameObject* obj);
    /// Deferred: the component alone goes at the end of the frame (a joint let go of).
    void Destroy(Component* component);
    /// Marks a root object to be carried into the next scene.
    void DontDestroyOnLoad(GameObject* obj);

    /// Frame-loop helpers (App::RunFrame).
    void RunPendingStarts();
    /// Calls fn for every started, active and enabled behaviour, over a snapshot of
    /// the list (callbacks may add or destroy behaviours).
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);
    /// The same with one callback of Behaviour, e.g. &Behaviour::OnFrame (the frame loop).
    void ForEachBehaviour(void (Behaviour::*callback)());
    void FlushDestroyed();
    /// Tears the whole scene down (OnDisable, OnDestroy), keeping persistent roots,
    /// which are handed back detached so the next scene can adopt them.
    std::vector<std::unique_ptr<GameObject>> TearDown();
    /// Takes over a persistent object from the previous scene.
    void Adopt(std::unique_ptr<GameObject> obj);

    /// The scene's physics world, made with the scene by platform/physics.
    PhysicsWorld& physics() { return *physics_; }

    /// How a scene makes and frees its physics world. platform/physics sets them up when
    /// it is linked in, so core sees nothing of it; without them a scene has no world.
    struct PhysicsWorldHooks {
        PhysicsWorld* (*make)() = nullptr;
        void (*free)(PhysicsWorld*) = nullptr;
    };
    static void SetPhysicsWorldHooks(PhysicsWorldHooks hooks);

    /// The scene the application runs, or null (no application, or no scene yet). The
    /// application layer says where it comes from, so the layers between need not know it.
    static Scene* Running();
    static void SetRunningSource(Scene* (*source)());

    // Called by GameObject/Component when they need the scene's bookkeeping.
    void QueueStart(Behaviour* b);
    void BehaviourAdded(Behaviour* b);
    void BehaviourRemoved(Behaviour* b);

private:
    template <class Fn>
    void EachLiveBehaviour(Fn&& fn);
    void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
    void Free(GameObject* obj);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> snapshot_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct FreePhysicsWorld {
        void operator()(PhysicsWorld* world) const;
    };
    std::unique_ptr<PhysicsWorld, FreePhysicsWorld> physics_;
    bool running_ = false;
    bool behavioursDirty_ = false;
};

}  // namespace hy
