// One content file (chosen when the target is built) holds whatever bytes; the content check of
// that file reads it and looks up every picture it names among the shipped art. It must never
// crash, and every problem it reports names the file it is about. The other four files are as
// shipped, and no file's checks depend on another's, so only this file's checks run.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "data/ContentValidator.h"
#include "platform/Resources.h"

#ifndef TOBBERLY_FUZZ_CONTENT_FILE
#error "TOBBERLY_FUZZ_CONTENT_FILE names the content file this target feeds (heroes, foods, ...)"
#endif

namespace {

// The shipped assets with a data folder of our own: the four other files as shipped, and the
// pictures through a link to the real art folder.
struct Assets {
    fuzz::ScratchDir dir;
    std::string file;
    // How every problem about the file starts: "data/heroes.json".
    std::string named = std::string("data/") + TOBBERLY_FUZZ_CONTENT_FILE + ".json";

    Assets() {
        namespace fs = std::filesystem;
        const fs::path source = TOBBERLY_FUZZ_ASSETS;
        fs::create_directories(fs::path(dir.Path()) / "data");
        for (const auto& entry : fs::directory_iterator(source / "data")) {
            fs::copy_file(entry.path(), fs::path(dir.Path()) / "data" / entry.path().filename());
        }
        fs::create_directory_symlink(source / "art", fs::path(dir.Path()) / "art");
        file = (fs::path(dir.Path()) / "data" / (std::string(TOBBERLY_FUZZ_CONTENT_FILE) + ".json")).string();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Assets assets;
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    {
        std::ofstream out(assets.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::Resources resources(assets.dir.Path());
    std::vector<std::string> problems;
    const bool ok = tob::ValidateContentFile(resources, TOBBERLY_FUZZ_CONTENT_FILE, problems);
    if (ok != problems.empty()) {
        fuzz::Broken("the content check's verdict does not match its problems");
    }
    for (const std::string& problem : problems) {
        if (problem.rfind(assets.named, 0) != 0) {
            fuzz::Broken("a problem does not start with the content file's name: " + problem);
        }
    }
    eng::Log::Clear();
    return 0;
}
