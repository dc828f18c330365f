#pragma once

#include <string>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace tob {

// The bare name of a type ("HeroRepository" for tob::HeroRepository): the name of the scene
// object that Singleton makes for a service.
std::string SingletonTypeName(const std::type_info& type);

// Base of the services of which one instance serves a screen. Each T has one static slot; the
// instance registered there belongs to the screen that holds its scene object, so a screen change
// (which destroys every object) leaves the slot empty and the next lookup makes a fresh service.
//
// The on-creation step runs once, when the component is attached (or, inside a template build
// whose Awake is deferred, when Instance first hands it out), so a service that Instance returns
// has always run it. Services override OnCreate to replace the default step; those that do become
// registered only through Instance.
template <typename T>
class Singleton : public eng::Component {
public:
    // The live instance of T for the current screen: the registered one, else a live, active T
    // found in the screen (which becomes registered), else a new one on a new object named after
    // the type. Null only when there is no current screen (logged).
    static T* Instance();

protected:
    // The default on-creation step: a second instance destroys its own object and the registered
    // one stays; otherwise this one becomes the registered instance.
    virtual void OnCreate();

    void Awake() final;

private:
    void RunCreationStep();

    static inline eng::Ref<T> instance;
    bool m_creationStepDone = false;
};

template <typename T>
T* Singleton<T>::Instance() {
    if (T* registered = instance.Get()) {
        return registered;
    }
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) {
        eng::Log::Error(SingletonTypeName(typeid(T)) + ": no current screen to find or make the service in");
        return nullptr;
    }
    T* service = scene->FindObjectOfType<T>();
    if (!service) {
        eng::GameObject* object = scene->CreateObject(SingletonTypeName(typeid(T)));
        service = object->AddComponent<T>();
    }
    instance = service;
    static_cast<Singleton<T>*>(service)->RunCreationStep();
    return service;
}

template <typename T>
void Singleton<T>::OnCreate() {
    T* registered = instance.Get();
    if (registered && registered != static_cast<T*>(this)) {
        scene().Destroy(&gameObject());
        return;
    }
    instance = static_cast<T*>(this);
}

template <typename T>
void Singleton<T>::Awake() {
    RunCreationStep();
}

template <typename T>
void Singleton<T>::RunCreationStep() {
    if (m_creationStepDone) {
        return;
    }
    m_creationStepDone = true;
    OnCreate();
}

}  // namespace tob
