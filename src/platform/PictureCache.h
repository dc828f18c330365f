#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Resources;

// The pictures a renderer draws, by path ("Foods/HaGow" for art/Foods/HaGow.svg or .png). A PNG
// is loaded once into a texture. An SVG is rasterised once for each whole-pixel size it is drawn
// at and kept in a cache bounded by bytes (least recently used go first). A picture that cannot
// be found or read logs one error naming it and is missing from then on.
class PictureCache {
public:
    struct Picture {
        bool missing = false;
        bool svg = false;
        bool opaque = false;  // a PNG without a transparent pixel
        std::string full;
        std::optional<Vec2> natural;
        SDL_Texture* png = nullptr;
    };

    // Which pixels of a raster are wholly opaque: all of them, or a rect inside it (empty when
    // none is worth copying apart). Software frames copy that rect without blending.
    struct Coverage {
        bool opaque = false;
        int coreX = 0;
        int coreY = 0;
        int coreW = 0;
        int coreH = 0;
    };
    static Coverage CoverageOf(const SDL_Surface* surface);
    // The same of w×h ARGB pixels, rows `stride` pixels apart.
    static Coverage CoverageOf(const uint32_t* argb, int w, int h, int stride);

    // An SVG rasterised to exactly w×h pixels in the target's pixel format.
    struct Raster {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        bool opaque = false;  // no transparent pixel: copied without blending
        Coverage coverage;
        size_t bytes = 0;
        std::list<std::string>::iterator lru;
    };

    PictureCache(SDL_Renderer* renderer, const Resources& resources, RendererStats& stats);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Textures belong to the renderer that made them: drop them all before switching.
    void SetRenderer(SDL_Renderer* renderer);

    void BeginFrame();
    void EndFrame();

    Picture& Lookup(const std::string& path);
    // The texture of an SVG for a drawn size. Null when it cannot be had.
    const Raster* RasterFor(const std::string& path, Picture& picture, float width, float height);

    void SetBudget(size_t bytes);
    // Opaque pictures of half a megapixel and more (full-screen backdrops) kept as 4:2:0 planar
    // YUV: 1.5 bytes a pixel instead of 4. On by default where the renderer draws it natively
    // (software renderers convert it back on every copy); applies to rasters made from now on.
    void SetPlanar(bool on);
    void Clear();
    // Big rasters are also kept in this folder across runs (none when empty).
    void SetDiskCacheFolder(std::string folder);

    // While collecting, a draw that would rasterise is noted instead (RasterFor returns null);
    // RasteriseCollected then rasterises every noted picture at once on worker threads. A frame
    // that shows a new screen draws twice, collecting first, so its pictures cost the longest
    // one rather than the sum. Rasters of pictures the pass did not draw at all belong to the
    // screen before: RasteriseCollected drops them first.
    void BeginCollecting() {
        m_collecting = true;
    }
    // Returns how many pictures were rasterised.
    size_t RasteriseCollected();

    // In the background (the window): the main thread never rasterises. A size without a raster
    // is handed to worker threads and drawn from the nearest cached size meanwhile, or not at all
    // when there is none; finished rasters become textures at the start of a later frame.
    // RasteriseCollected then only hands the noted pictures over and returns how many of them are
    // still on the way (PendingRasters counts every one). Headless runs keep the synchronous
    // path, so what they draw never depends on timing. The browser build has no threads: there
    // this stays off.
    void SetBackground(bool on);
    bool Background() const {
        return m_background;
    }
    size_t PendingRasters() const {
        return m_inFlight.size();
    }
    // Takes finished rasters into the cache (BeginFrame does it too). Returns how many, failed
    // ones included.
    size_t TakeFinished();

private:
    void ReportMissing(const std::string& path, const std::string& why);
    void Touch(Raster& raster, const std::string& key);
    void Evict();
    // Destroys a raster; the caller takes its key off the LRU list.
    void Drop(std::unordered_map<std::string, Raster>::iterator it);
    void DropPicturesNotDrawnThisFrame();
    const Raster* Nearest(const std::string& path, int w, int h);
    const Raster* Rasterise(const std::string& path, Picture& picture, int w, int h);
    // What a worker needs to rasterise a picture at a size, copied so it never reads the cache.
    struct Recipe {
        std::string full;
        std::optional<Vec2> natural;
        int w = 0;
        int h = 0;
        int maxTextureSide = 0;
        std::string diskFolder;
        bool planar = false;  // the renderer draws planar YUV natively
    };
    Recipe RecipeFor(const Picture& picture, int w, int h) const;
    // The raster's pixels, exactly w×h in the target's format (safe on any thread). Null on failure.
    static SDL_Surface* Produce(const Recipe& recipe);
    static SDL_Surface* Rasterised(const Recipe& recipe);
    // A raster on its way to a texture: its ARGB pixels, or for a big opaque one on a renderer
    // that draws planar YUV the 4:2:0 planes made of them; neither when the rasteriser failed.
    struct Made {
        SDL_Surface* surface = nullptr;
        std::vector<uint8_t> planes;
        Coverage coverage;
    };
    // Produce, then what the texture needs: the coverage, and the planes (safe on any thread).
    static Made Make(const Recipe& recipe);
    std::string m_diskFolder;
    // Takes what Make made into the cache (nothing made: the rasteriser failed, with `why`).
    const Raster* Store(const std::string& path, Picture& picture, int w, int h, Made made,
                        const std::string& why = {});
    // Background mode: hands a size to the workers (once). Always null: nothing is ready yet.
    const Raster* Request(const std::string& path, const Picture& picture, int w, int h);

    struct BackgroundJob {
        std::string path;
        std::string key;
        Recipe recipe;
        uint64_t generation = 0;
        Made made;
        std::string error;
    };
    void WorkerLoop();
    void StopWorkers();
    bool m_background = false;
    std::mutex m_queueMutex;
    std::condition_variable m_queueWake;
    std::deque<std::unique_ptr<BackgroundJob>> m_queue;      // waiting, largest first
    std::vector<std::unique_ptr<BackgroundJob>> m_finished;  // done, not yet taken
    bool m_stopping = false;
    uint64_t m_generation = 0;  // Clear() starts a new one: older results are dropped
    std::vector<std::thread> m_workers;
    std::unordered_set<std::string> m_inFlight;            // keys handed over and not yet taken (main thread)
    std::unordered_map<std::string, int> m_inFlightPaths;  // how many of them per picture

    struct Job {
        std::string path;
        Picture* picture;
        int w;
        int h;
        Made made;
    };
    bool m_collecting = false;
    std::vector<Job> m_jobs;
    void UpdateCounts();

    SDL_Renderer* m_renderer = nullptr;
    const Resources& m_resources;
    RendererStats& m_stats;
    int m_maxTextureSide = 0;
    bool m_planar = false;
    uint64_t m_frame = 0;
    double m_rasterSecondsThisFrame = 0;
    // Sizes drawn from a neighbour instead, with the frame they were last asked for.
    std::unordered_map<std::string, uint64_t> m_waitingSizes;
    // How a picture's drawn size has been changing (see RasterFor).
    struct Resizing {
        std::vector<uint64_t> rasterFrames;  // frames in which a new size was rasterised, recent only
        uint64_t lastNewSize = 0;            // the last frame a size without a raster was asked for
        uint64_t lastDrawn = 0;
        uint64_t appeared = 0;  // the frame it came into view after not being drawn
        bool animated = false;
    };
    std::unordered_map<std::string, Resizing> m_resizing;

    std::unordered_map<std::string, Picture> m_pictures;
    std::set<std::string> m_reported;

    std::unordered_map<std::string, Raster> m_rasters;
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> m_rasterSizes;  // per picture path
    std::list<std::string> m_lru;                                                     // most recent first
    size_t m_budget;
};

}  // namespace eng
