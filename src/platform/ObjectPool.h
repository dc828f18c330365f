#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"

namespace eng {

// A pool of objects made from one template. Spawn hands out an inactive object (or makes a new
// one), activates it and takes it back after the pool's lifetime (0: only when returned). The
// pool is a component, so it and its objects belong to the screen it lives on.
class ObjectPool : public Component {
public:
    void SetTemplate(Template builder) {
        m_template = std::move(builder);
    }
    float lifetimeSeconds = 1.0f;
    // Where spawned objects are parented (null: the pool's own object).
    Transform* container = nullptr;

    GameObject* Spawn(Vec3 worldPosition);
    void Return(GameObject* object);
    // Makes objects ahead of time so the first spawns cost nothing.
    void Prewarm(int count);
    int ActiveCount() const;
    int TotalCount() const {
        return static_cast<int>(m_objects.size());
    }

protected:
    void Update() override;

private:
    GameObject* Make();

    Template m_template;
    struct Slot {
        Ref<GameObject> object;
        bool inUse = false;
        double returnAt = 0;
    };
    std::vector<Slot> m_objects;
    int m_inUse = 0;  // slots marked in use: with none, the every-frame look has nothing to do
};

}  // namespace eng
