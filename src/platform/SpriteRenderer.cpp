/*
 * Turns a picture path into a template that can be run on a scene.
 */
#include "platform/SpriteRenderer.h"

namespace eng {

Template SpriteRenderer::PictureTemplate(const std::string& picturePath) {
    // The path is captured by value because the template outlives this call.
    return [picturePath](Scene& scene) {
        size_t slash = picturePath.rfind('/');
        std::string name = slash == std::string::npos ? picturePath : picturePath.substr(slash + 1);
        GameObject* object = scene.CreateObject(name);
        object->AddComponent<SpriteRenderer>(picturePath);
        return object;
    };
}

}  // namespace eng
