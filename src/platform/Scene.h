#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace eng {

class TweenManager;

namespace detail {
// A small number for each component type looked for, handed out on first use, so the scene can
// keep its lists of a type in a vector instead of hashing the type's name on every find.
size_t NextTypeSlot();
template <typename T>
size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
}
}  // namespace detail

// A builder that makes one object hierarchy (a "template"); it returns the root it made.
using Template = std::function<GameObject*(Scene&)>;

// The world: it owns every object and component, the sequences and the tweens, and runs the
// object-related steps of a frame (see Engine::Frame for the whole order). Objects and components
// are only added and removed at frame boundaries in ways that are safe from inside callbacks:
// Destroy is deferred to the end of the frame, and components added during the every-frame pass
// get their first frame on the next frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running game (the most recently created one that is still alive).
    static Scene* Current();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Makes an object hierarchy with a builder. Awake and OnEnable of all its components run after
    // the builder returns, so every component can find its siblings. With a parent, the root
    // keeps its local placement (keepWorld false) or its world placement (keepWorld true).
    GameObject* Instantiate(const Template& builder, Transform* parent = nullptr, bool keepWorld = false);
    // Defers Awake/OnEnable of components added until the outermost EndBuild.
    void BeginBuild();
    void EndBuild();

    // The object (and its children) goes at the end of this frame, or once delaySeconds of game
    // time have passed. It stays live until then.
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    // Destroys every object (but persistent ones) at once: the screen-load step.
    void DestroyAll(bool keepPersistent);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Calls visit(T*) on what FindObjectsOfType would list, in the same order, without making
    // the list (for lookups made every frame); a visit that returns true stops there. Objects
    // of the type made during the visits are not visited.
    template <typename T, typename Visit>
    void VisitObjectsOfType(Visit&& visit, bool includeInactive = false) const;
    GameObject* FindObject(const std::string& name) const;
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const {
        return m_objects.size();
    }

    // Frame steps, in the order Engine::Frame calls them.
    void BeginFrame(float deltaSeconds);
    void RunStarts();
    void RunUpdates();
    void RunSequences();
    void RunTweens();
    void RunEndOfFrame();
    void FlushDestroyed();
    // All the steps above in that order, for a scene stepped without an engine (tests, benchmarks).
    void Step(float deltaSeconds);

    float DeltaTime() const {
        return m_deltaTime;
    }
    double Time() const {
        return m_time;
    }
    uint64_t FrameCount() const {
        return m_frame;
    }

    CoroutineScheduler& Coroutines() {
        return m_coroutines;
    }
    TweenManager& Tweens() {
        return *m_tweens;
    }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* component);
    void AwakeAndEnable(Component* component);
    void DestroyNow(GameObject* object);
    void CollectHierarchy(GameObject* object, std::vector<GameObject*>& out);
    void CompactComponents();

    // Live components of one type (and its subtypes) in creation order, kept from the first time
    // a type is looked for: Register adds to every list whose type a new component has, and the
    // compaction that drops dead components drops them here too. So a find costs the matches,
    // not every component in the scene.
    struct TypeList {
        void* (*cast)(Component*);
        std::vector<std::pair<Component*, void*>> members;
    };
    template <typename T>
    const std::vector<std::pair<Component*, void*>>& Members() const;
    mutable std::unordered_map<std::type_index, TypeList> m_byType;
    // For each concrete component type seen, the lists it belongs in (worked out once with the
    // casts; made again when a list is added).
    mutable std::unordered_map<std::type_index, std::vector<TypeList*>> m_listsOfType;
    // m_byType's lists by TypeSlot (null: not looked for yet in this scene). The map's nodes stay
    // where they are, so the pointers hold.
    mutable std::vector<TypeList*> m_listBySlot;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;  // creation order
    // The started ones in creation order, less those known to have no Update: a component is
    // added when it starts (Update runs only after Start), so the many that wait inactive in
    // pools cost the every-frame pass nothing.
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_spareStart;  // the last pass's list, kept for its storage
    std::vector<Component*> m_pendingAwake;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double when;
    };
    std::vector<DelayedDestroy> m_delayedDestroy;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    int m_buildDepth = 0;
    // Starts wait for their component to be awake, enabled and active: while nothing is awoken,
    // enabled or activated (activations are counted here; a deactivation readies nothing) and no
    // component is new, the components still waiting need no look.
    uint64_t m_activationChanges = 0;
    uint64_t m_startsCheckedAt = 0;
    bool m_startsSettled = false;
    uint64_t m_nextOrder = 1;
    bool m_componentsDirty = false;

    CoroutineScheduler m_coroutines;
    std::unique_ptr<TweenManager> m_tweens;
    float m_deltaTime = 0;
    double m_time = 0;
    uint64_t m_frame = 0;
    Scene* m_previousCurrent = nullptr;
};

template <typename T>
const std::vector<std::pair<Component*, void*>>& Scene::Members() const {
    const size_t slot = detail::TypeSlot<T>();
    if (slot < m_listBySlot.size() && m_listBySlot[slot]) {
        return m_listBySlot[slot]->members;
    }
    auto [it, fresh] = m_byType.try_emplace(std::type_index(typeid(T)));
    TypeList& list = it->second;
    if (slot >= m_listBySlot.size()) {
        m_listBySlot.resize(slot + 1, nullptr);
    }
    m_listBySlot[slot] = &list;
    if (fresh) {
        m_listsOfType.clear();
        list.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        for (Component* c : m_components) {
            if (c && c->IsAlive()) {
                if (void* t = list.cast(c)) {
                    list.members.emplace_back(c, t);
                }
            }
        }
    }
    return list.members;
}

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (auto [c, t] : Members<T>()) {
        if (!c->IsAlive() || c->gameObject().IsDestroyRequested()) {
            continue;
        }
        if (includeInactive || c->gameObject().ActiveInHierarchy()) {
            return static_cast<T*>(t);
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto [c, t] : Members<T>()) {
        if (!c->IsAlive() || c->gameObject().IsDestroyRequested()) {
            continue;
        }
        if (includeInactive || c->gameObject().ActiveInHierarchy()) {
            out.push_back(static_cast<T*>(t));
        }
    }
    return out;
}

template <typename T, typename Visit>
void Scene::VisitObjectsOfType(Visit&& visit, bool includeInactive) const {
    // By index: a visit may add components (the list may move), never remove them.
    const auto& members = Members<T>();
    const size_t count = members.size();
    for (size_t i = 0; i < count && i < members.size(); ++i) {
        auto [c, t] = members[i];
        if (!c->IsAlive() || c->gameObject().IsDestroyRequested()) {
            continue;
        }
        if ((includeInactive || c->gameObject().ActiveInHierarchy()) && visit(static_cast<T*>(t))) {
            return;
        }
    }
}

}  // namespace eng
