/*
 * Owns the game objects and drives the life of their components. Register takes a component in and
 * awakens it at once or, during a build, when the outermost build ends; RunStarts then starts it
 * and adds it to the updaters, which RunUpdates walks. Step gives the order of a frame, with
 * queued destruction last, outside the other passes. Destroyed objects are first marked dead and
 * leave the lists only in CompactComponents, so code that walks a list in between has to test
 * IsAlive.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <atomic>

#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"

namespace eng {

namespace {
Scene* g_current = nullptr;
}

size_t detail::NextTypeSlot() {
    // Atomic, so that calls from different threads cannot receive the same slot.
    static std::atomic<size_t> next{0};
    return next++;
}

Scene::Scene() : m_tweens(std::make_unique<TweenManager>()) {
    // Scenes stack: the new one becomes current and remembers the one before it, which the
    // destructor puts back if this scene is still current.
    m_previousCurrent = g_current;
    g_current = this;
    m_coroutines.MakeActive();
}

Scene::~Scene() {
    m_coroutines.StopAll();
    m_tweens->KillAll();
    // Every object goes the ordinary way, OnDestroy included, so components unsubscribe from the
    // static events that outlive the scene.
    DestroyAll(false);
    // The OnDestroy calls above may have started coroutines or tweens; these must end before the
    // objects they work on are freed.
    m_coroutines.StopAll();
    m_tweens->KillAll();
    m_objects.clear();
    if (g_current == this) {
        g_current = m_previousCurrent;
    }
}

Scene* Scene::Current() {
    return g_current;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    m_objects.push_back(std::move(object));
    if (parent) {
        raw->transform().SetParent(parent, false);
    }
    return raw;
}

GameObject* Scene::Instantiate(const Template& builder, Transform* parent, bool keepWorld) {
    if (!builder) {
        Log::Error("Instantiate called with an empty template");
        return nullptr;
    }
    // Components added by the builder wait until EndBuild, so their Awake sees the finished
    // hierarchy. The parent is set before EndBuild because it helps decide whether they are
    // active.
    BeginBuild();
    GameObject* root = builder(*this);
    if (root && parent) {
        root->transform().SetParent(parent, keepWorld);
    }
    EndBuild();
    return root;
}

void Scene::BeginBuild() {
    ++m_buildDepth;
}

void Scene::EndBuild() {
    if (m_buildDepth <= 0) {
        return;
    }
    // Only the outermost build awakens anything. A builder that itself calls Instantiate takes the
    // depth from 2 back to 1 and returns here; the step from 1 to 0 runs the whole batch.
    if (--m_buildDepth > 0) {
        return;
    }
    std::vector<Component*> pending;
    // Taken out first because an Awake may run a build of its own, which adds to m_pendingAwake.
    pending.swap(m_pendingAwake);
    for (Component* c : pending) {
        if (c && c->IsAlive() && c->m_object->ActiveInHierarchy()) {
            AwakeAndEnable(c);
        }
    }
}

void Scene::Register(Component* component) {
    component->m_order = m_nextOrder++;
    m_components.push_back(component);
    // The first component of a concrete type is tried against each known type list and the matches
    // are remembered, so later ones go straight to their lists. Addresses of m_byType values are
    // kept, so that container must not move its elements.
    auto [lists, fresh] = m_listsOfType.try_emplace(std::type_index(typeid(*component)));
    if (fresh) {
        for (auto& [type, list] : m_byType) {
            if (list.cast(component)) {
                lists->second.push_back(&list);
            }
        }
    }
    for (TypeList* list : lists->second) {
        // The cast pointer is stored beside the component since the two addresses can differ under
        // multiple inheritance.
        list->members.emplace_back(component, list->cast(component));
    }
    m_pendingStart.push_back(component);
    m_startsSettled = false;
    if (m_buildDepth > 0) {
        m_pendingAwake.push_back(component);
    } else if (component->m_object->ActiveInHierarchy()) {
        AwakeAndEnable(component);
    }
}

void Scene::AwakeAndEnable(Component* c) {
    if (!c->m_awoken) {
        c->m_awoken = true;
        m_startsSettled = false;
        c->Awake();
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    // m_enabledCalled pairs each OnEnable with one OnDisable.
    if (c->m_enabled && !c->m_enabledCalled && c->m_object->ActiveInHierarchy()) {
        c->m_enabledCalled = true;
        c->OnEnable();
    }
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->m_destroyRequested) {
        return;
    }
    // While the delay runs the object is not marked, so FindObject still returns it and a call
    // without delay can take it sooner.
    if (delaySeconds > 0) {
        m_delayedDestroy.push_back({object, m_time + delaySeconds});
        return;
    }
    object->m_destroyRequested = true;
    m_destroyQueue.emplace_back(object);
    NoteLayoutChange();  // the layout pass leaves out a canvas going
}

void Scene::Destroy(Component* component) {
    if (component) {
        m_componentDestroyQueue.emplace_back(component);
    }
}

// Lists a parent before its children, which makes DestroyNow's callbacks run from the root
// downwards.
void Scene::CollectHierarchy(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->m_transform.m_children) {
        CollectHierarchy(&child->gameObject(), out);
    }
}

// Works in passes over the whole tree: mark everything and stop its coroutines, run the callbacks,
// detach, then mark everything dead. Callbacks thus run before anything in the tree is marked
// dead. Memory is released later, by CompactComponents.
void Scene::DestroyNow(GameObject* root) {
    NoteLayoutChange();
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    for (GameObject* object : hierarchy) {
        object->m_destroyRequested = true;
        for (auto& c : object->m_components) {
            m_coroutines.StopOwner(c.get());
        }
    }
    for (GameObject* object : hierarchy) {
        for (auto& c : object->m_components) {
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
            // A component that never had Awake gets no OnDestroy either.
            if (c->m_awoken) {
                c->OnDestroy();
            }
            // Stops again what OnDisable or OnDestroy may have started.
            m_coroutines.StopOwner(c.get());
        }
    }
    root->m_transform.DetachFromParent();
    root->RefreshActiveInHierarchy();
    for (GameObject* object : hierarchy) {
        for (auto& c : object->m_components) {
            c->MarkDead();
        }
        object->MarkDead();
    }
    m_componentsDirty = true;
}

void Scene::CompactComponents() {
    if (!m_componentsDirty) {
        return;
    }
    auto dead = [](Component* c) { return !c || !c->IsAlive(); };
    std::erase_if(m_components, dead);
    std::erase_if(m_updaters, dead);
    std::erase_if(m_pendingStart, dead);
    std::erase_if(m_pendingAwake, dead);
    for (auto& [type, list] : m_byType) {
        std::erase_if(list.members, [](const auto& member) { return !member.first->IsAlive(); });
    }
    // Must come last: freeing an object frees the components it owns, and the tests above read
    // IsAlive through raw pointers to them.
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
    m_componentsDirty = false;
}

void Scene::DestroyAll(bool keepPersistent) {
    // Roots are collected first because callbacks may create objects and so change m_objects
    // during the walk. Only a root's persistent flag counts; a persistent child goes with its
    // parent.
    std::vector<GameObject*> roots;
    for (auto& object : m_objects) {
        if (object->IsAlive() && !object->m_transform.m_parent && !(keepPersistent && object->persistent)) {
            roots.push_back(object.get());
        }
    }
    for (GameObject* root : roots) {
        if (root->IsAlive()) {
            DestroyNow(root);
        }
    }
    m_destroyQueue.clear();
    m_delayedDestroy.clear();
    CompactComponents();
}

GameObject* Scene::FindObject(const std::string& name) const {
    for (auto& object : m_objects) {
        if (object->IsAlive() && !object->m_destroyRequested && object->name == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& object : m_objects) {
        if (object->IsAlive() && !object->m_transform.m_parent) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::BeginFrame(float deltaSeconds) {
    m_deltaTime = deltaSeconds;
    m_time += deltaSeconds;
    ++m_frame;
    m_coroutines.SetClock(m_time, m_frame);
    // Repeated each frame, since another scene may have made its own coroutines active in the
    // meantime.
    m_coroutines.MakeActive();
}

void Scene::RunStarts() {
    // Read before any Start runs, so an activation change caused by a Start differs from the
    // stored count and makes the next call look again. With no such change and everything settled,
    // the waiting list is not walked at all.
    const uint64_t changes = m_activationChanges;
    if (m_startsSettled && changes == m_startsCheckedAt) {
        return;
    }
    bool settled = m_pendingStart.empty();
    // Starts may create components that start in the same pass; bound the rounds all the same.
    for (int round = 0; round < 16 && !m_pendingStart.empty(); ++round) {
        // The list is taken whole; the waiting ones go back into the spare list's storage.
        std::vector<Component*> pending = std::move(m_pendingStart);
        m_pendingStart = std::move(m_spareStart);
        m_pendingStart.clear();
        for (Component* c : pending) {
            if (!c->IsAlive()) {
                continue;
            }
            if (c->m_started) {
                continue;
            }
            if (!c->m_awoken || !c->IsActiveAndEnabled()) {
                m_pendingStart.push_back(c);  // waits until it is active
                continue;
            }
            c->m_started = true;
            // Into the every-frame pass now that it can update; put in creation order below.
            m_updaters.push_back(c);
            c->Start();
        }
        pending.clear();
        m_spareStart = std::move(pending);
        // Stops when none of the waiting components can start now. Otherwise a single one on an
        // inactive object would use up all 16 rounds.
        if (std::all_of(m_pendingStart.begin(), m_pendingStart.end(), [](Component* c) {
                return !c->IsAlive() || !c->m_awoken || !c->IsActiveAndEnabled() || c->m_started;
            })) {
            settled = true;
            break;
        }
        settled = m_pendingStart.empty();
    }
    m_startsSettled = settled;
    m_startsCheckedAt = changes;
    auto byCreation = [](const Component* a, const Component* b) { return a->m_order < b->m_order; };
    // Components are appended when they start, not when they are created. If 3 and 7 are updating
    // and 5 becomes active later, the list reads 3, 7, 5 and is sorted back to 3, 5, 7.
    if (!std::is_sorted(m_updaters.begin(), m_updaters.end(), byCreation)) {
        std::sort(m_updaters.begin(), m_updaters.end(), byCreation);
    }
}

void Scene::RunUpdates() {
    // In creation order; what is added meanwhile has its first Update next frame.
    const size_t count = m_updaters.size();
    bool idle = false;
    // The second bound covers an Update that shrinks the list, for instance by calling DestroyAll.
    for (size_t i = 0; i < count && i < m_updaters.size(); ++i) {
        Component* c = m_updaters[i];
        if (c->IsAlive() && c->m_started && c->IsActiveAndEnabled()) {
            c->Update();
            idle = idle || c->m_noUpdate;
        }
    }
    // Removal waits until the loop is over so that the indexes stay valid. RunStarts adds a
    // component only once, so one removed here does not return to the pass.
    if (idle) {
        std::erase_if(m_updaters, [](Component* c) { return c->IsAlive() && c->m_noUpdate; });
    }
}

void Scene::RunSequences() {
    m_coroutines.ResumeDue();
}

void Scene::RunTweens() {
    m_tweens->Advance(m_deltaTime);
}

void Scene::RunEndOfFrame() {
    m_coroutines.ResumeEndOfFrame();
}

void Scene::Step(float deltaSeconds) {
    // Has to come first: it sets the time and frame number for the coroutines and the delta that
    // RunTweens uses.
    BeginFrame(deltaSeconds);
    RunStarts();
    RunUpdates();
    RunSequences();
    RunTweens();
    RunEndOfFrame();
    FlushDestroyed();
}

void Scene::FlushDestroyed() {
    for (auto& delayed : m_delayedDestroy) {
        // Summed frame times can fall a hair short of the due time; the tolerance keeps the object
        // from lasting one frame more. A due object joins m_destroyQueue, which the loop below
        // handles in this same flush.
        if (delayed.object && m_time + 1e-5 >= delayed.when) {
            Destroy(delayed.object.Get());
            delayed.object.Reset();
        }
    }
    std::erase_if(m_delayedDestroy, [](const DelayedDestroy& d) { return !d.object; });
    // OnDestroy may destroy more objects; those go in the same flush.
    for (int round = 0; round < 16 && (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()); ++round) {
        std::vector<Ref<Component>> components;
        components.swap(m_componentDestroyQueue);
        // Dead components leave the scene's lists in one compaction after the loop, and are
        // freed after that: the cost is linear in the scene, not in the scene per component.
        std::vector<std::unique_ptr<Component>> freed;
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                m_coroutines.StopOwner(c);
                if (c->m_enabledCalled) {
                    c->m_enabledCalled = false;
                    c->OnDisable();
                }
                if (c->m_awoken) {
                    c->OnDestroy();
                }
                if (!c->IsAlive()) {
                    continue;  // its object went with it
                }
                GameObject& object = *c->m_object;
                auto& list = object.m_components;
                // Looked up only after the callbacks, which may have changed the object's
                // component list.
                auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                c->MarkDead();
                if (it != list.end()) {
                    freed.push_back(std::move(*it));
                    list.erase(it);
                }
                object.ForgetComponent(c);
                m_componentsDirty = true;
            }
        }
        // Must precede freed.clear(), because compaction still calls IsAlive on the dead
        // components through the scene's lists.
        CompactComponents();
        freed.clear();
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyQueue);
        for (auto& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(object);
            }
        }
    }
    // Releases the objects destroyed in the last round, which ran after that round's own
    // compaction.
    CompactComponents();
}

}  // namespace eng
