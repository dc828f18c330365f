/*
 * Picks the folder for the program's data, from the command line, then the environment, then SDL's
 * per-user path, and makes sure it exists.
 */
#include "platform/DataDirectory.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {

std::string WithoutTrailingSlash(std::string path) {
    // "/srv/data//" becomes "/srv/data", while a lone "/" is kept because stripping it would leave
    // an empty path.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string ChooseDirectory(const std::optional<std::string>& commandLineOverride) {
    if (commandLineOverride && !commandLineOverride->empty()) {
        return *commandLineOverride;
    }
    const char* fromEnvironment = std::getenv("TOBBERLY_DATA_DIR");
    // A variable that is set but empty counts as unset.
    if (fromEnvironment && fromEnvironment[0] != '\0') {
        return fromEnvironment;
    }
    char* prefPath = SDL_GetPrefPath("Tobberly", "Tobberly");
    if (!prefPath) {
        Log::Error(std::string("no per-user data folder from SDL (") + SDL_GetError() +
                   "); using the working directory");
        return ".";
    }
    // Copied before SDL_free releases the buffer.
    std::string path = prefPath;
    SDL_free(prefPath);
    return path;
}

}  // namespace

std::string ResolveDataDirectory(const std::optional<std::string>& commandLineOverride) {
    const std::string dir = WithoutTrailingSlash(ChooseDirectory(commandLineOverride));
    // Failure is only logged; the caller still gets the path.
    if (!files::MakeDirectories(dir)) {
        Log::Error("cannot create the data directory " + dir);
    }
    return dir;
}

}  // namespace eng
