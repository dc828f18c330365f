#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace eng {

// The result of an asynchronous load. It is done on a later frame than the one that asked.
struct AsyncLoad {
    bool done = false;
    Template result;  // empty when the path had nothing to load
};

// Everything the game ships, rooted at the assets folder and read through SDL's file layer
// (so the same code reads from a phone's app package). Pictures live under "art/" and are named
// by their path without extension ("Foods/HaGow" is art/Foods/HaGow.svg or .png). Templates are
// builders registered by resource path; a path that names only a picture gets the default
// picture-object template.
class Resources {
public:
    explicit Resources(std::string root);

    const std::string& Root() const {
        return m_root;
    }
    std::string FullPath(const std::string& relative) const;

    // A whole file under the assets folder, or nothing (and an error naming the file).
    std::optional<std::string> ReadText(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

    // The file of a picture path ("art/Foods/HaGow.svg"), or nothing.
    std::optional<std::string> PictureFile(const std::string& picturePath) const;
    bool HasPicture(const std::string& picturePath) const {
        return PictureFile(picturePath).has_value();
    }

    void RegisterTemplate(const std::string& path, Template builder);
    bool HasTemplate(const std::string& path) const;
    // The template at a path: a registered one, else the picture-object template of that
    // picture, else an empty template (and an error naming the path).
    Template LoadTemplate(const std::string& path) const;
    // Starts a load that completes on the next frame's update of pending loads.
    std::shared_ptr<AsyncLoad> LoadTemplateAsync(const std::string& path);
    // Called once per frame by the engine: completes loads that were asked for before this frame.
    void CompletePendingLoads();

    // Makes the default object for a picture: an object named after the picture's last path
    // part with a sprite renderer showing it. Installed by the engine.
    void SetPictureTemplateFactory(std::function<Template(const std::string& picturePath)> factory);

private:
    std::string m_root;
    std::map<std::string, Template> m_templates;
    std::function<Template(const std::string&)> m_pictureFactory;
    struct Pending {
        std::string path;
        std::shared_ptr<AsyncLoad> load;
    };
    std::vector<Pending> m_pending;
    mutable std::map<std::string, std::optional<std::string>> m_pictureFiles;
};

// Finds the assets folder: the given one, else "assets" next to the executable or above it,
// else the source tree's.
std::string FindAssetsFolder(const std::optional<std::string>& given, const char* argv0);

}  // namespace eng
