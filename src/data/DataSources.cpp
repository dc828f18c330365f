/*
 * Works out which resources, settings store and data directory the data layer uses: a set given to
 * Use wins whole over the engine's, and Reset brings the engine's back.
 */
#include "data/DataSources.h"

#include <utility>

#include "platform/Engine.h"

namespace tob {

std::optional<DataSources>& DataSources::Override() {
    static std::optional<DataSources> sources;
    return sources;
}

DataSources DataSources::Current() {
    if (Override()) {
        // Returns a copy, so a later Use or Reset does not alter sources already taken.
        return *Override();
    }
    DataSources sources;
    if (eng::Engine* engine = eng::Engine::TryGet()) {
        sources.Assets = &engine->resources();
        sources.Settings = &engine->settings();
        sources.DataDirectory = engine->DataDirectory();
    }
    return sources;
}

void DataSources::Use(DataSources sources) {
    Override() = std::move(sources);
}

void DataSources::Reset() {
    Override().reset();
}

}  // namespace tob
