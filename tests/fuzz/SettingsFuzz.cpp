// The settings store on whatever bytes settings.json holds: loading never crashes, what it keeps
// is saved and reloads to the same settings, and a damaged file is kept aside, never lost.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchDir dir;
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    dir.Clear();
    const std::string path = eng::files::Join(dir.Path(), "settings.json");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    eng::SettingsStore store(path);
    const bool keptAside = eng::files::Exists(path + ".damaged");
    if (!keptAside && !eng::files::Exists(path)) {
        fuzz::Broken("the settings file is gone and not kept aside");
    }
    if (keptAside && eng::files::ReadText(path + ".damaged") != fuzz::AsText(data, size)) {
        fuzz::Broken("the damaged copy is not the file byte for byte");
    }
    // A change saves every key; a reload must give back the same settings.
    store.SetString("fuzz.marker", "saved");
    const nlohmann::json saved = store.Snapshot();
    const std::string savedText = saved.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    eng::SettingsStore reloaded(path);
    if (eng::files::Exists(path + ".damaged.2") || (!keptAside && eng::files::Exists(path + ".damaged"))) {
        fuzz::Broken("the store's own file was taken for a damaged one");
    }
    const std::string reloadedText = reloaded.Snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (reloadedText != savedText) {
        fuzz::Broken("the reloaded settings differ from the saved ones:\n" + savedText + "\n" + reloadedText);
    }
    eng::Log::Clear();
    return 0;
}
