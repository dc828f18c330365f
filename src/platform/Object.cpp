/*
 * Implements the scene tree: where objects are placed, and when their components hear that they
 * became active or inactive. World placement is not cached; each query composes local values up
 * the chain of parents. Activity is cached per object, so a change of parent or of the active flag
 * must go through PropagateActive, which refreshes the whole subtree before it calls any hook.
 * Component::SetEnabled and PropagateActive share m_enabledCalled, which keeps OnEnable and
 * OnDisable in pairs.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/Canvas.h"
#include "platform/Coroutine.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace eng {

namespace {

// 2D affine placement: world = M * local, M = [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // The right-hand placement is applied first, so parent * local takes a point from local space
    // through the parent's.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A placement flattened to nothing, such as a scale of 0 on one axis, has no inverse. The
        // identity is returned instead, so points come back unchanged rather than as infinities.
        if (std::fabs(det) < 1e-12f) {
            return {};
        }
        float inv = 1.0f / det;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // The inverse offset is the old one taken back through the inverted 2x2 part. With scale 2
        // and tx 10, a becomes 0.5 and tx becomes -5, so world 14 maps to 7 - 5 = 2, and 2 * 2 +
        // 10 is 14 again.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

// Most objects are not turned: an angle of zero needs no call (cos ±0 is 1 and sin ±0 is the
// angle itself, exactly what the calls give).
float Cos(float radians) {
    return radians == 0 ? 1.0f : std::cos(radians);
}
float Sin(float radians) {
    return radians == 0 ? radians : std::sin(radians);
}

// Scales first, then turns about z, then moves. A turn about y narrows the width and one about x
// the height: y = 60 halves sx, and y = 180 makes it negative, which mirrors the picture.
Affine LocalMatrix(const Transform& t) {
    float rz = t.localEulerAngles.z * kDegToRad;
    float sx = t.localScale.x * Cos(t.localEulerAngles.y * kDegToRad);
    float sy = t.localScale.y * Cos(t.localEulerAngles.x * kDegToRad);
    float cs = Cos(rz);
    float sn = Sin(rz);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.localPosition.x, t.localPosition.y};
}

// The world depth: the sum from the root down (the order Position() always added them in).
float WorldZ(const Transform& t) {
    return t.Parent() ? WorldZ(*t.Parent()) + t.localPosition.z : t.localPosition.z;
}

// Walks to the root on every call, so the cost grows with depth; for many points of one object use
// TransformPoints, which does the walk once.
Affine WorldMatrix(const Transform& t) {
    Affine local = LocalMatrix(t);
    return t.Parent() ? WorldMatrix(*t.Parent()) * local : local;
}

}  // namespace

// --- Transform -----------------------------------------------------------------------------------

void Transform::DetachFromParent() {
    // Leaves the cached activity alone. A caller that detaches a live object has to run
    // PropagateActive afterwards, as SetParent does.
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
        NoteLayoutChange();
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // the parents would never end. Passing the current parent changes nothing, not even the
    // sibling order.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // These must be read before detaching, since all of them depend on the old parents.
    bool wasActive = m_owner.ActiveInHierarchy();
    Vec3 worldPos = Position();
    Vec3 worldScale = LossyScale();
    Vec3 worldEuler = EulerAngles();
    DetachFromParent();
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        NoteLayoutChange();
    }
    if (keepWorld) {
        // The setters convert through m_parent, so they can run only now that it is the new
        // parent.
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // Local scale is world scale over parent scale: 3 under a parent of 2 gives 1.5. On an
        // axis where the parent's scale is practically zero the world value is kept, which avoids
        // a division by zero.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                      div(worldScale.z, parentScale.z)};
    }
    m_owner.PropagateActive(wasActive);
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->m_owner.name == head) {
            if (slash == std::string::npos) {
                return child;
            }
            // Names need not be unique, so a miss below one match goes on to the next sibling:
            // "A/B" is found under the second "A" if the first has no "B".
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after this transform was taken out. In [A, B, C], moving A to 1
    // inserts it into [B, C] and gives [B, A, C]. Indices outside the range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Larger than any real child count; the clamp in SetSiblingIndex turns it into the end of the
    // list.
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on the
// parent chain being free of cycles. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Vec3 Transform::Position() const {
    if (!m_parent) {
        return localPosition;
    }
    // Only the parent's matrix is used: an object's own rotation and scale do not move its origin.
    Vec2 p = WorldMatrix(*m_parent).Apply(localPosition.XY());
    return {p.x, p.y, WorldZ(*m_parent) + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    if (!m_parent) {
        localPosition = world;
        return;
    }
    Vec2 p = WorldMatrix(*m_parent).Inverse().Apply(world.XY());
    localPosition = {p.x, p.y, world.z - WorldZ(*m_parent)};
}

// Multiplies the scales axis by axis and ignores rotation in between. A child turned 90 degrees
// under a parent scaled (2, 1) reports (2, 1), although its own x axis is drawn at length 1.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent) {
        s = {s.x * t->localScale.x, s.y * t->localScale.y, s.z * t->localScale.z};
    }
    return s;
}

float Transform::WorldRotationZ() const {
    return EulerAngles().z;
}

// Adds up the angles without wrapping them: 200 under a parent at 200 reads 400. SetEulerAngles
// subtracts the same sum, so the two agree.
Vec3 Transform::EulerAngles() const {
    Vec3 e = localEulerAngles;
    for (const Transform* t = m_parent; t; t = t->m_parent) {
        e = e + t->localEulerAngles;
    }
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Vec3 parentEuler = m_parent ? m_parent->EulerAngles() : Vec3{};
    localEulerAngles = world - parentEuler;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    return WorldMatrix(*this).Apply(local);
}

void Transform::TransformPoints(const Vec2* local, Vec2* world, size_t count) const {
    const Affine m = WorldMatrix(*this);
    for (size_t i = 0; i < count; ++i) {
        // Each point is copied before its result is written, so local and world may be the same
        // array.
        world[i] = m.Apply(local[i]);
    }
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    return WorldMatrix(*this).Inverse().Apply(world);
}

// --- Component -----------------------------------------------------------------------------------

Transform& Component::transform() const {
    return m_object->transform();
}

Scene& Component::scene() const {
    return m_object->scene();
}

const std::string& Component::name() const {
    return m_object->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    if (enabled) {
        ++m_object->scene().m_activationChanges;
    }
    // Before Awake, or on an inactive object, only the flag changes; no hook runs here.
    if (!m_awoken || !m_object->ActiveInHierarchy()) {
        return;
    }
    if (enabled && !m_enabledCalled) {
        // Set before the hook, so that an OnEnable which disables its own component still gets the
        // matching OnDisable.
        m_enabledCalled = true;
        OnEnable();
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

uint64_t Component::StartCoroutine(Task task) {
    // Only the object's activity is checked: a disabled component on an active object can still
    // start a sequence. The id 0 means that nothing was started.
    if (!m_object->ActiveInHierarchy()) {
        // Like a stopped owner: a sequence of an inactive object would never be resumed.
        return 0;
    }
    return scene().Coroutines().Start(this, std::move(task));
}

void Component::StopCoroutine(uint64_t id) {
    scene().Coroutines().Stop(id);
}

void Component::StopAllCoroutines() {
    scene().Coroutines().StopOwner(this);
}

// --- GameObject ----------------------------------------------------------------------------------

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), m_scene(scene) {
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.Parent();
    // Reads the parent's cached flag, so the parent must be up to date first; the recursion runs
    // from the top down for that reason.
    bool active = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    if (active == m_activeInHierarchy) {
        return;  // and so for every descendant
    }
    m_activeInHierarchy = active;
    if (active) {
        ++m_scene.m_activationChanges;
    }
    for (Transform* child : m_transform.Children()) {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) {
        return;
    }
    bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    PropagateActive(wasActive);
}

// wasActive is the state before the caller's change, because the refresh overwrites the cached
// value. The whole subtree is refreshed before the first hook, so a hook that asks any object in
// it sees the new state.
void GameObject::PropagateActive(bool wasActive) {
    RefreshActiveInHierarchy();
    bool isActive = ActiveInHierarchy();
    if (isActive == wasActive) {
        return;
    }
    std::vector<GameObject*> hierarchy;
    m_scene.CollectHierarchy(this, hierarchy);
    for (GameObject* object : hierarchy) {
        if (!object->ActiveInHierarchy() && isActive) {
            continue;  // an inactive child stays inactive under an activated parent
        }
        // Copy: OnEnable may add components.
        std::vector<Component*> components;
        for (auto& c : object->m_components) {
            components.push_back(c.get());
        }
        for (Component* c : components) {
            if (isActive) {
                // While a build is in progress nothing is woken here, since Awake must not run
                // before the whole template is there.
                if (m_scene.m_buildDepth == 0) {
                    m_scene.AwakeAndEnable(c);
                }
            } else {
                // Objects in the subtree that were already inactive are visited too; the flag
                // keeps them from getting a second OnDisable. Sequences are stopped whether or not
                // the component was enabled.
                if (c->m_enabledCalled) {
                    c->m_enabledCalled = false;
                    c->OnDisable();
                }
                m_scene.Coroutines().StopOwner(c);
            }
        }
    }
}

void GameObject::AttachComponent(Component* component) {
    component->m_object = this;
    // The cached pointers are filled only while empty, so the first component of each kind in
    // order of attachment stays the one that GetComponent returns.
    if (!m_rectTransform) {
        m_rectTransform = component->AsRectTransform();
    }
    if (!m_canvas) {
        m_canvas = component->AsCanvas();
    }
    if (m_rectTransform == component || m_canvas == component) {
        NoteLayoutChange();
    }
    m_scene.Register(component);
}

void GameObject::ForgetComponent(const Component* component) {
    // The typed null argument only carries the type to look for, and doubles as the result when no
    // other component matches. The leaving component is skipped because it may still be in the
    // list.
    auto firstOf = [this, component](auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        for (const auto& c : m_components) {
            if (c.get() != component) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return none;
    };
    if (m_rectTransform == component) {
        m_rectTransform = firstOf(static_cast<RectTransform*>(nullptr));
        NoteLayoutChange();
    }
    if (m_canvas == component) {
        m_canvas = firstOf(static_cast<Canvas*>(nullptr));
        NoteLayoutChange();
    }
}

GameObject* GameObject::Find(const std::string& path) const {
    Transform* t = m_transform.Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace eng
