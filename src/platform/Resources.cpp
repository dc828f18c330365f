/*
 * Turns paths relative to one root folder into file contents, picture files and templates, opening
 * files through SDL. Picture lookups go through PictureFile, which remembers hits and misses
 * alike, so HasTemplate and LoadTemplate do not probe the disk again for a path already asked
 * about. Asynchronous loads are only queued: CompletePendingLoads later runs them on its caller's
 * thread through LoadTemplate, so a template registered after the request but before that call is
 * still found.
 */
#include "platform/Resources.h"

#include <SDL.h>

#include <filesystem>

#include "platform/Log.h"

namespace eng {

Resources::Resources(std::string root) : m_root(std::move(root)) {
    // FullPath adds its own slash, so "assets//" is trimmed to "assets". The size check keeps a
    // root of "/" from becoming empty.
    while (m_root.size() > 1 && m_root.back() == '/') {
        m_root.pop_back();
    }
}

std::string Resources::FullPath(const std::string& relative) const {
    return m_root + "/" + relative;
}

std::optional<std::string> Resources::ReadText(const std::string& relative) const {
    std::string full = FullPath(relative);
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) {
        Log::Error("cannot open resource " + relative + " (" + full + "): " + SDL_GetError());
        return std::nullopt;
    }
    std::string out;
    char buffer[16384];
    size_t got = 0;
    while ((got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) {
        out.append(buffer, got);
    }
    SDL_RWclose(file);
    return out;
}

bool Resources::Exists(const std::string& relative) const {
    SDL_RWops* file = SDL_RWFromFile(FullPath(relative).c_str(), "rb");
    if (!file) {
        // A missing file is a normal answer here, so SDL's error text is cleared rather than left
        // for a later SDL_GetError to report.
        SDL_ClearError();
        return false;
    }
    SDL_RWclose(file);
    return true;
}

std::optional<std::string> Resources::PictureFile(const std::string& picturePath) const {
    auto cached = m_pictureFiles.find(picturePath);
    if (cached != m_pictureFiles.end()) {
        return cached->second;
    }
    std::optional<std::string> found;
    // Order matters: when both files exist, the .svg wins and the .png is never probed.
    for (const char* ext : {".svg", ".png"}) {
        std::string candidate = "art/" + picturePath + ext;
        if (Exists(candidate)) {
            found = candidate;
            break;
        }
    }
    // A miss is stored too, as an empty optional. A picture file added after its path was first
    // asked for therefore stays unknown to this object.
    m_pictureFiles[picturePath] = found;
    return found;
}

void Resources::RegisterTemplate(const std::string& path, Template builder) {
    m_templates[path] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& path) const {
    return m_templates.count(path) > 0 || HasPicture(path);
}

Template Resources::LoadTemplate(const std::string& path) const {
    auto it = m_templates.find(path);
    if (it != m_templates.end()) {
        return it->second;
    }
    if (m_pictureFactory && HasPicture(path)) {
        return m_pictureFactory(path);
    }
    Log::Error("no template or picture at resource path \"" + path + "\"");
    return {};
}

std::shared_ptr<AsyncLoad> Resources::LoadTemplateAsync(const std::string& path) {
    auto load = std::make_shared<AsyncLoad>();
    m_pending.push_back({path, load});
    return load;
}

void Resources::CompletePendingLoads() {
    std::vector<Pending> pending;
    // The queue is emptied before the loop, so a request made while a template is being built
    // joins the new queue and waits for the next call instead of changing the vector being walked.
    pending.swap(m_pending);
    for (Pending& p : pending) {
        p.load->result = LoadTemplate(p.path);
        p.load->done = true;
    }
}

void Resources::SetPictureTemplateFactory(std::function<Template(const std::string&)> factory) {
    m_pictureFactory = std::move(factory);
}

std::string FindAssetsFolder(const std::optional<std::string>& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (given) {
        return *given;
    }
    std::error_code ec;
    fs::path exe = argv0 ? fs::weakly_canonical(fs::path(argv0), ec) : fs::path();
    if (char* base = SDL_GetBasePath()) {
        // The "x" stands in for a file name, so that parent_path() below gives the base folder
        // itself: "/opt/game/" becomes "/opt/game/x", and the search starts at "/opt/game".
        exe = fs::path(base) / "x";
        SDL_free(base);
    }
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "art", ec) || fs::is_directory(dir / "assets" / "data", ec)) {
            return (dir / "assets").string();
        }
        // The parent of a root path is that same root, so without this break the loop would never
        // end.
        if (dir == dir.root_path()) {
            break;
        }
    }
#ifdef TOBBERLY_SOURCE_ASSETS
    return TOBBERLY_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace eng
