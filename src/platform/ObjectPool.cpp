/*
 * Reuses objects by switching them on and off. Spawn takes the first free slot and calls Make only
 * when there is none; Return, or Update once the lifetime has passed, frees the slot again. All
 * three keep m_inUse in step with the inUse flags.
 */
#include "platform/ObjectPool.h"

#include "platform/Log.h"

namespace eng {

GameObject* ObjectPool::Make() {
    if (!m_template) {
        Log::Error("object pool on " + gameObject().name + " has no template");
        return nullptr;
    }
    Transform* parent = container ? container : &transform();
    GameObject* object = scene().Instantiate(m_template, parent);
    if (object) {
        object->SetActive(false);
        m_objects.push_back({object, false, 0});
    }
    return object;
}

void ObjectPool::Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        Make();
    }
}

GameObject* ObjectPool::Spawn(Vec3 worldPosition) {
    // Slots whose object is gone go first, so the search below can't pick one; those still in use
    // also leave m_inUse, or it would never fall back to zero.
    std::erase_if(m_objects, [this](const Slot& s) {
        if (!s.object && s.inUse) {
            --m_inUse;
        }
        return !s.object;
    });
    Slot* slot = nullptr;
    for (Slot& s : m_objects) {
        if (!s.inUse) {
            slot = &s;
            break;
        }
    }
    if (!slot) {
        if (!Make()) {
            return nullptr;
        }
        // Taken only after Make, whose push_back may move the whole vector.
        slot = &m_objects.back();
    }
    slot->inUse = true;
    ++m_inUse;
    slot->returnAt = scene().Time() + lifetimeSeconds;
    GameObject* object = slot->object.Get();
    object->transform().SetPosition(worldPosition);
    object->transform().SetAsLastSibling();
    object->SetActive(true);
    return object;
}

void ObjectPool::Return(GameObject* object) {
    for (Slot& s : m_objects) {
        if (s.object.Get() == object && s.inUse) {
            s.inUse = false;
            --m_inUse;
            object->SetActive(false);
        }
    }
}

int ObjectPool::ActiveCount() const {
    int count = 0;
    for (const Slot& s : m_objects) {
        count += (s.object && s.inUse) ? 1 : 0;
    }
    return count;
}

void ObjectPool::Update() {
    if (lifetimeSeconds <= 0 || m_inUse == 0) {
        return;
    }
    for (Slot& s : m_objects) {
        // The tolerance lets a frame just short of the deadline count: due at 3.0, an object goes
        // back at 2.999995.
        if (s.inUse && s.object && scene().Time() + 1e-5 >= s.returnAt) {
            s.inUse = false;
            --m_inUse;
            s.object->SetActive(false);
        }
    }
}

}  // namespace eng
