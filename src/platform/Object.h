#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Scene;
class GameObject;
class Component;
class RectTransform;
class Canvas;

// Everything the scene owns (objects and components) carries a life token. Weak handles look at
// it, so a handle reads as empty the moment its object is gone, whoever destroyed it.
class Object {
public:
    Object() : m_life(std::make_shared<bool>(true)) {
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        *m_life = false;
    }

    std::weak_ptr<bool> LifeToken() const {
        return m_life;
    }
    bool IsAlive() const {
        return *m_life;
    }

protected:
    void MarkDead() {
        *m_life = false;
    }

private:
    std::shared_ptr<bool> m_life;
};

// A weak handle to a scene object or component. `if (ref)` is the live-object check; a handle
// never keeps its target alive and never dangles.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {
    }                                    // NOLINT: an empty handle
    Ref(T* target) : m_target(target) {  // NOLINT: handles are made from pointers everywhere
        if (target) {
            m_life = static_cast<const Object*>(target)->LifeToken();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {
    }  // NOLINT

    T* Get() const {
        auto life = m_life.lock();
        return (life && *life) ? m_target : nullptr;
    }
    explicit operator bool() const {
        return Get() != nullptr;
    }
    T* operator->() const {
        return Get();
    }
    T& operator*() const {
        return *Get();
    }
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.Get() == b.Get();
    }
    friend bool operator==(const Ref& a, const T* b) {
        return a.Get() == b;
    }
    void Reset() {
        m_target = nullptr;
        m_life.reset();
    }

private:
    T* m_target = nullptr;
    std::weak_ptr<bool> m_life;
};

// Position, rotation (Euler degrees) and scale of an object, relative to its parent. The scene is
// 2D: world placement composes translation, rotation about z and scale; rotations about x and y
// are drawn as a foreshortening of the picture (cos of the angle), which is what card flips need.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {
    }

    Vec3 localPosition{0, 0, 0};
    Vec3 localEulerAngles{0, 0, 0};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const {
        return m_owner;
    }
    Transform* Parent() const {
        return m_parent;
    }
    // Re-parents this transform (null: to the scene root). With keepWorld the world position,
    // rotation and scale stay as they were; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const {
        return m_children;
    }
    size_t ChildCount() const {
        return m_children.size();
    }
    Transform* GetChild(size_t index) const {
        return index < m_children.size() ? m_children[index] : nullptr;
    }
    // A direct child by object name, or a path of names "A/B/C".
    Transform* Find(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float WorldRotationZ() const;
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec2 TransformPoint(Vec2 local) const;
    // Several points at once (one walk up the parents): world[i] is TransformPoint(local[i]).
    void TransformPoints(const Vec2* local, Vec2* world, size_t count) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

// Base of every behaviour. Hooks, in the order the engine calls them:
// Awake (once, when the object is first active, after the whole template was built),
// OnEnable / OnDisable (each time the component becomes active or inactive),
// Start (once, on the first frame step after it became active), Update (every frame while
// active), OnDestroy (once, when its object is destroyed at the end of the frame).
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const {
        return *m_object;
    }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool Enabled() const {
        return m_enabled;
    }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Sequences belong to the component that starts them; see Coroutine.h.
    uint64_t StartCoroutine(class Task task);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

protected:
    virtual void Awake() {
    }
    virtual void OnEnable() {
    }
    virtual void OnDisable() {
    }
    virtual void Start() {
    }
    // A component without an Update of its own is left out of the every-frame pass after this
    // first call (most components have none).
    virtual void Update() {
        m_noUpdate = true;
    }
    virtual void OnDestroy() {
    }
    // The layout's own two say what they are, so that attaching a component costs no casts.
    virtual RectTransform* AsRectTransform() {
        return nullptr;
    }
    virtual Canvas* AsCanvas() {
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and no OnDisable since
    bool m_noUpdate = false;       // its Update is the empty one above
    uint64_t m_order = 0;          // creation order, for the every-frame pass
};

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() {
        return m_transform;
    }
    const Transform& transform() const {
        return m_transform;
    }
    Scene& scene() const {
        return m_scene;
    }

    bool ActiveSelf() const {
        return m_activeSelf;
    }
    bool ActiveInHierarchy() const {
        return m_activeInHierarchy;
    }
    void SetActive(bool active);
    // Marked by Scene::Destroy; the object is still live until the end of the frame.
    bool IsDestroyRequested() const {
        return m_destroyRequested;
    }
    // Objects that survive a screen load (the fade overlay).
    bool persistent = false;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first; inactive objects only with includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const {
        return m_components;
    }
    // A descendant by path of names ("Panel/Title"), or null.
    GameObject* Find(const std::string& path) const;

private:
    friend class Scene;
    friend class Transform;
    void AttachComponent(Component* component);
    // A component leaves the object (its pointer is still valid for the call).
    void ForgetComponent(const Component* component);
    void PropagateActive(bool wasActive);
    // Brings the cached ActiveInHierarchy of this object and its descendants up to date.
    void RefreshActiveInHierarchy();

    Scene& m_scene;
    Transform m_transform{*this};
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;  // m_activeSelf of this object and every ancestor
    bool m_destroyRequested = false;
    std::vector<std::unique_ptr<Component>> m_components;
    // The first of each, for the lookups layout makes for every object and its parents.
    RectTransform* m_rectTransform = nullptr;
    Canvas* m_canvas = nullptr;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    m_components.push_back(std::move(component));
    AttachComponent(raw);
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

// The layout's own two, kept at hand (the layout pass asks for them on every object each frame).
template <>
inline RectTransform* GameObject::GetComponent<RectTransform>() const {
    return m_rectTransform;
}
template <>
inline Canvas* GameObject::GetComponent<Canvas>() const {
    return m_canvas;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Transform* child : m_transform.Children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) {
        return out;
    }
    for (T* own : GetComponents<T>()) {
        out.push_back(own);
    }
    for (Transform* child : m_transform.Children()) {
        for (T* found : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(found);
        }
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->Parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

inline bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object->ActiveInHierarchy();
}

template <typename T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}

}  // namespace eng
