#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PictureCache.h"
#include "platform/RectTransform.h"
#include "platform/RenderSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/WorldText.h"
#include "support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#ff0000"/></svg>)";
const char* kWhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ffffff"/></svg>)";
// A green card with rounded corners and a half-transparent black edge, in a transparent margin.
const char* kCard =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect x="10" y="10" width="80" height="80" rx="20" fill="#00ff00" stroke="#000000" stroke-opacity="0.5" stroke-width="4"/></svg>)";
// Red on the left half, blue on the right.
const char* kRedBlue =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" fill="#0000ff"/></svg>)";

// Green, three times as wide as it is tall.
const char* kWide =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 100"><rect width="300" height="100" fill="#00ff00"/></svg>)";

// The same, its last fifth of a unit clear.
const char* kWideShort =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 100"><rect width="300" height="99.8" fill="#00ff00"/></svg>)";

// A private assets folder with tiny pictures, made fresh for each test.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::TakeRecent();
        root = testing_support::TestTempDir("render");
        fs::create_directories(root / "art" / "Test");
        Write("art/Test/Red.svg", kRedSquare);
        Write("art/Test/White.svg", kWhiteSquare);
        Write("art/Test/RedBlue.svg", kRedBlue);
        Write("art/Test/Wide.svg", kWide);
        Write("art/Test/WideShort.svg", kWideShort);
        Write("art/Test/Card.svg", kCard);
        Write("art/Test/Broken.svg", "this is not a picture");
        resources = std::make_unique<Resources>(root.string());
    }

    void TearDown() override {
        // The renderer was created with a reference to the resources, so it goes first, while they
        // and the folder still exist.
        renderer.reset();
        fs::remove_all(root);
        Log::SetEcho(true);
    }

    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once. The parent folder must already exist.
        std::ofstream(root / relative) << text;
    }

    // Replaces the fixture's renderer, which ends any reference returned by an earlier call. The
    // new one starts with its own counters, so a test that reads the counters should call this
    // once.
    Renderer& MakeRenderer(int w, int h) {
        renderer = Renderer::CreateOffscreen(w, h, *resources);
        EXPECT_TRUE(renderer);
        renderer->Clear(Color::Black());
        return *renderer;
    }

    // Compares each channel on the 0 to 255 scale. The tolerance absorbs rounding in blending:
    // half of 255 is 127.5, which may be read back as 127 or 128.
    static void ExpectColor(Color actual, int r, int g, int b, const std::string& where, int tolerance = 6) {
        EXPECT_NEAR(actual.R8(), r, tolerance) << where;
        EXPECT_NEAR(actual.G8(), g, tolerance) << where;
        EXPECT_NEAR(actual.B8(), b, tolerance) << where;
    }

    fs::path root;
    // Members are destroyed in reverse order, so keeping this above the renderer means the
    // resources outlive it even without TearDown.
    std::unique_ptr<Resources> resources;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RenderTest, APictureLandsInItsRectWithTintFlipAndRotation) {
    Renderer& r = MakeRenderer(200, 200);
    EXPECT_EQ(r.OutputSize(), (Vec2{200, 200}));
    // A 50 pixel square centred on 100 spans 75 to 125. The samples at 76, 73 and 127 sit within
    // two pixels of its edges, so a small error in placement or size shows up.
    r.DrawPicture("Test/Red", ScreenQuad::Centered({100, 100}, {50, 50}), {});
    ExpectColor(r.ReadPixel(100, 100), 255, 0, 0, "centre");
    ExpectColor(r.ReadPixel(76, 76), 255, 0, 0, "inside corner");
    ExpectColor(r.ReadPixel(73, 100), 0, 0, 0, "left of it");
    ExpectColor(r.ReadPixel(100, 127), 0, 0, 0, "below it");

    PictureStyle tinted;
    tinted.tint = Color{1, 1, 1, 0.5f};
    // White at alpha 0.5 over black gives 0.5 * 255 = 127.5 in each channel, hence the 128 below.
    r.DrawPicture("Test/White", ScreenQuad::Centered({30, 30}, {20, 20}), tinted);
    ExpectColor(r.ReadPixel(30, 30), 128, 128, 128, "half-transparent white on black");

    PictureStyle flipped;
    flipped.flipX = true;
    // The rect spans x 60 to 140 and splits at 100, so 70 and 130 each lie well inside one colour.
    r.DrawPicture("Test/RedBlue", ScreenQuad::Centered({100, 170}, {80, 40}), flipped);
    ExpectColor(r.ReadPixel(70, 170), 0, 0, 255, "flipped: blue on the left");
    ExpectColor(r.ReadPixel(130, 170), 255, 0, 0, "flipped: red on the right");
    // A half turn about the centre is the same as both flips.
    r.DrawPicture("Test/RedBlue", ScreenQuad::Centered({100, 30}, {80, 40}, 180), {});
    ExpectColor(r.ReadPixel(70, 30), 0, 0, 255, "turned: blue on the left");
    // A quarter turn clockwise puts the left (red) half on top.
    r.DrawPicture("Test/RedBlue", ScreenQuad::Centered({170, 100}, {40, 20}, 90), {});
    // Turned by 90 degrees, the 40 by 20 rect covers x 160 to 180 and y 80 to 120. Row 88 is in
    // its upper half and row 112 in its lower half.
    ExpectColor(r.ReadPixel(170, 88), 255, 0, 0, "quarter turn: red above");
    ExpectColor(r.ReadPixel(170, 112), 0, 0, 255, "quarter turn: blue below");
}

TEST_F(RenderTest, FillsShowOnlyTheirPart) {
    Renderer& r = MakeRenderer(200, 200);
    // Radial, a quarter clockwise from the top: the top-right quadrant only.
    PictureStyle radial;
    // The last value picks the direction, true being clockwise. The square spans 10 to 90 with its
    // centre at 50, so the four samples, 20 pixels off centre both ways, test one quadrant each.
    radial.fill = {FillMethod::Radial360, FillOrigin::Top, 0.25f, true};
    r.DrawPicture("Test/White", ScreenQuad::Centered({50, 50}, {80, 80}), radial);
    ExpectColor(r.ReadPixel(70, 30), 255, 255, 255, "top-right quadrant");
    ExpectColor(r.ReadPixel(30, 70), 0, 0, 0, "bottom-left quadrant");
    ExpectColor(r.ReadPixel(30, 30), 0, 0, 0, "top-left quadrant");
    ExpectColor(r.ReadPixel(70, 70), 0, 0, 0, "bottom-right quadrant");
    // Counter-clockwise: the top-left quadrant; plain rects fill the same way.
    r.DrawRect(ScreenQuad::Centered({150, 50}, {80, 80}), Color{0, 1, 0, 1},
               {FillMethod::Radial360, FillOrigin::Top, 0.25f, false});
    ExpectColor(r.ReadPixel(130, 30), 0, 255, 0, "ccw: top-left");
    ExpectColor(r.ReadPixel(170, 30), 0, 0, 0, "ccw: not top-right");
    // Three quarters leaves the quadrant before the top empty.
    radial.fill.amount = 0.75f;
    // Clockwise from the top, 0.75 covers top-right, bottom-right and bottom-left. This square is
    // centred at (50, 150), so (30, 170) falls in the last quadrant reached and (30, 130) in the
    // one left out.
    r.DrawPicture("Test/White", ScreenQuad::Centered({50, 150}, {80, 80}), radial);
    ExpectColor(r.ReadPixel(30, 170), 255, 255, 255, "0.75: bottom-left");
    ExpectColor(r.ReadPixel(30, 130), 0, 0, 0, "0.75: top-left stays empty");

    // Horizontal from the left and from the right.
    PictureStyle left;
    left.fill = {FillMethod::Horizontal, FillOrigin::Left, 0.5f, true};
    // The rect spans x 110 to 190, so a 0.5 fill from the left ends at 150: 120 is shown and 180
    // is not.
    r.DrawPicture("Test/White", ScreenQuad::Centered({150, 130}, {80, 20}), left);
    ExpectColor(r.ReadPixel(120, 130), 255, 255, 255, "left half shown");
    ExpectColor(r.ReadPixel(180, 130), 0, 0, 0, "right half hidden");
    // A quarter of 80 pixels is 20, so filling from the right covers x 170 to 190 only.
    r.DrawRect(ScreenQuad::Centered({150, 170}, {80, 20}), Color::White(),
               {FillMethod::Horizontal, FillOrigin::Right, 0.25f, true});
    ExpectColor(r.ReadPixel(185, 170), 255, 255, 255, "rightmost quarter shown");
    ExpectColor(r.ReadPixel(160, 170), 0, 0, 0, "the rest hidden");
    // Nothing at all for an empty fill.
    left.fill.amount = 0;
    // No earlier draw in this test reached (100, 100), so a pixel that is not black there could
    // only come from this call.
    r.DrawPicture("Test/Red", ScreenQuad::Centered({100, 100}, {10, 10}), left);
    ExpectColor(r.ReadPixel(100, 100), 0, 0, 0, "empty fill");
}

TEST_F(RenderTest, AnSvgIsRasterisedOncePerDrawnSize) {
    Renderer& r = MakeRenderer(200, 200);
    // One whole frame with a single picture. The frame calls matter here, because whether a size
    // gets its own raster depends on it being drawn again in a following frame.
    auto frame = [&r](Vec2 center, Vec2 size, float rotation = 0) {
        r.BeginFrame();
        r.DrawPicture("Test/Red", ScreenQuad::Centered(center, size, rotation), {});
        r.EndFrame();
    };
    // Both sides are within a fraction of 50 pixels, and five frames at that size must share one
    // raster.
    for (int i = 0; i < 5; ++i) {
        frame({100, 100}, {50.2f, 49.8f});
    }
    EXPECT_EQ(r.Stats().svgRasterisations, 1u);

    // A size that changes every frame (a punch) is drawn from the nearest raster, scaled; the
    // size it comes to rest at is rasterised once it has held for a frame.
    for (int size = 51; size <= 60; ++size) {
        frame({100, 100}, {static_cast<float>(size), static_cast<float>(size)});
        // Samples just inside the right edge: for size 60 that is 129, with the edge at 130. The
        // 50 pixel raster drawn unscaled would end at 125 and leave this pixel black.
        ExpectColor(r.ReadPixel(100 + size / 2 - 1, 100), 255, 0, 0, "scaled while it grows");
    }
    // Size 60 has been drawn in just one frame so far, so it has not held yet and the first raster
    // still serves.
    EXPECT_EQ(r.Stats().svgRasterisations, 1u);
    // Repeating size 60 shows that it has come to rest, which earns it a raster of its own. The
    // second call must then find that raster in the cache, so the count rises by one and not two.
    frame({100, 100}, {60, 60});
    frame({100, 100}, {60, 60});
    EXPECT_EQ(r.Stats().svgRasterisations, 2u);
    // This also makes size 50 the most recently used, which decides what the smaller budget below
    // throws out.
    frame({20, 20}, {50, 50}, 30);  // moved and turned: the same size
    EXPECT_EQ(r.Stats().svgRasterisations, 2u);
    EXPECT_EQ(r.Stats().cachedPictureTextures, 2u);
    // The rasteriser may round a side up by a pixel (the extra one is never drawn).
    EXPECT_GE(r.Stats().cachedPictureBytes, (50u * 50u + 60u * 60u) * 4u);
    // At four bytes a pixel the two rasters take from (2500 + 3600) * 4 = 24,400 bytes up to (2601
    // + 3721) * 4 = 25,288 bytes.
    EXPECT_LE(r.Stats().cachedPictureBytes, (51u * 51u + 61u * 61u) * 4u);

    // Over the budget the least recently used size goes and is rasterised again when needed.
    r.SetPictureCacheBudget(61 * 61 * 4);
    // The new budget is 14,884 bytes: enough for the larger raster even if rounded up, too little
    // for both. The cache is trimmed as soon as the budget is set, without waiting for a frame.
    EXPECT_EQ(r.Stats().cachedPictureTextures, 1u);
    frame({100, 100}, {50, 50});  // drawn last: kept
    EXPECT_EQ(r.Stats().svgRasterisations, 2u);
    // Size 60 was evicted, so it must hold for a frame again before it is rasterised. Its new
    // raster then pushes out size 50, leaving one texture.
    frame({100, 100}, {60, 60});
    frame({100, 100}, {60, 60});
    EXPECT_EQ(r.Stats().svgRasterisations, 3u);
    EXPECT_EQ(r.Stats().cachedPictureTextures, 1u);
}

TEST_F(RenderTest, AStretchedSvgStillFillsItsWholeRect) {
    Renderer& r = MakeRenderer(200, 200);
    // The picture is square but the rect is 160 by 20, spanning x 20 to 180. A fit that kept the
    // proportions would paint only the middle 20 pixels and leave both sampled ends black.
    r.DrawPicture("Test/White", ScreenQuad::Centered({100, 100}, {160, 20}), {});
    ExpectColor(r.ReadPixel(22, 100), 255, 255, 255, "left end");
    ExpectColor(r.ReadPixel(178, 100), 255, 255, 255, "right end");
    ExpectColor(r.ReadPixel(100, 85), 0, 0, 0, "above");
}

// Drawn at another aspect than its own, a picture is stretched once into a raster of exactly the
// drawn size (a frame then copies it); a picture without transparent pixels is copied unblended
// unless it is faded or turned.
TEST_F(RenderTest, RastersAreTheDrawnSizeAndOpaqueOnesAreCopiedWithoutBlending) {
    Renderer& r = MakeRenderer(200, 200);
    std::vector<DrawRecord> draws;
    r.RecordDraws(&draws);
    r.BeginFrame();
    r.DrawPicture("Test/RedBlue", ScreenQuad::Centered({100, 100}, {120, 90}), {});
    r.EndFrame();
    EXPECT_EQ(r.Stats().cachedPictureBytes, 120u * 90u * 4u);
    ExpectColor(r.ReadPixel(41, 100), 255, 0, 0, "left edge, stretched");
    ExpectColor(r.ReadPixel(158, 100), 0, 0, 255, "right edge, stretched");
    ExpectColor(r.ReadPixel(100, 54), 0, 0, 0, "above");

    PictureStyle faded;
    faded.tint = Color::White().WithAlpha(0.5f);
    r.DrawPicture("Test/RedBlue", ScreenQuad::Centered({100, 100}, {120, 90}), faded);
    r.DrawPicture("Test/RedBlue", ScreenQuad::Centered({100, 100}, {120, 90}, 20), {});
    r.RecordDraws(nullptr);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FALSE(draws[0].blended);
    EXPECT_TRUE(draws[1].blended) << "faded";
    EXPECT_TRUE(draws[2].blended) << "turned";
    EXPECT_EQ((std::vector<int>{draws[0].x, draws[0].y, draws[0].w, draws[0].h}), (std::vector<int>{40, 55, 120, 90}));
}

// The opaque rect inside a raster: every pixel of it opaque, as large as the runs through the
// middle column allow; none when the middle is transparent; all of a wholly opaque one.
TEST(PictureCoverageTest, TheCoreIsOpaqueAndAsLargeAsTheMiddleRunsAllow) {
    const int w = 40;
    const int h = 30;
    const int stride = 44;  // rows with padding after them, as surfaces may have
    std::vector<uint32_t> pixels(static_cast<size_t>(stride * h), 0xFF00FF00u);
    auto at = [&](int x, int y) -> uint32_t& { return pixels[static_cast<size_t>(y * stride + x)]; };
    EXPECT_TRUE(PictureCache::CoverageOf(pixels.data(), w, h, stride).opaque);

    // A transparent margin of 2, a half-transparent corner of 3×3 and one clear pixel at (30, 10).
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool margin = x < 2 || y < 2 || x >= 38 || y >= 28;
            const bool corner = x < 5 && y < 5;
            at(x, y) = margin ? 0u : (corner ? 0x8000FF00u : 0xFF00FF00u);
        }
    }
    at(30, 10) = 0;
    const PictureCache::Coverage c = PictureCache::CoverageOf(pixels.data(), w, h, stride);
    EXPECT_FALSE(c.opaque);
    EXPECT_EQ((std::vector<int>{c.coreX, c.coreY, c.coreW, c.coreH}), (std::vector<int>{5, 2, 25, 26}));
    for (int y = c.coreY; y < c.coreY + c.coreH; ++y) {
        for (int x = c.coreX; x < c.coreX + c.coreW; ++x) {
            ASSERT_EQ(at(x, y) >> 24, 0xFFu) << x << "," << y;
        }
    }

    at(20, 15) = 0;
    EXPECT_EQ(PictureCache::CoverageOf(pixels.data(), w, h, stride).coreW, 0) << "a clear middle";
}

// Software frames copy the opaque inside of a picture drawn at its own size without blending and
// blend only the bands around it: the pieces tile the picture's rect, and the transparent
// corners, the half-transparent edge and the inside land as one blended copy would land them.
TEST_F(RenderTest, AnOpaqueInsideIsCopiedApartFromItsBlendedEdges) {
    Renderer& r = MakeRenderer(200, 200);
    r.Clear(Color{1, 0, 0, 1});
    std::vector<DrawRecord> draws;
    r.RecordDraws(&draws);
    r.DrawPicture("Test/Card", ScreenQuad{{50, 50, 100, 100}, {50, 50}}, {});
    r.RecordDraws(nullptr);
    ExpectColor(r.ReadPixel(52, 52), 255, 0, 0, "a transparent corner");
    ExpectColor(r.ReadPixel(100, 100), 0, 255, 0, "the inside");
    ExpectColor(r.ReadPixel(100, 58), 128, 0, 0, "the outer half of the edge, over red", 12);
    std::vector<DrawRecord> pictures;
    long area = 0;
    for (const DrawRecord& d : draws) {
        if (d.kind == DrawRecord::Kind::Picture) {
            pictures.push_back(d);
            area += static_cast<long>(d.w) * d.h;
            EXPECT_TRUE(d.x >= 50 && d.y >= 50 && d.x + d.w <= 150 && d.y + d.h <= 150);
        }
    }
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(area, 100 * 100) << "the pieces tile the rect";
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [](const DrawRecord& d) { return !d.blended; }), 1);
    const DrawRecord& core = pictures[2];
    EXPECT_FALSE(core.blended);
    EXPECT_GT(core.w * core.h, 60 * 60);

    // Turned, it is one blended copy.
    draws.clear();
    r.RecordDraws(&draws);
    r.DrawPicture("Test/Card", ScreenQuad{{50, 50, 100, 100}, {50, 50}, 10}, {});
    r.RecordDraws(nullptr);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].blended);
}

// Big blended rects and the overlay are blended straight into a software surface: what lands is
// what SDL's own fill (small rects still use it) draws over the same pixels, in every channel,
// at any alpha, and only inside the clip.
TEST_F(RenderTest, BigBlendedFillsLandAsSmallOnesDo) {
    const int stripes = 96;
    Renderer& r = MakeRenderer(stripes, 120);
    auto background = [&] {
        for (int x = 0; x < stripes; ++x) {
            const float v = static_cast<float>(x) / static_cast<float>(stripes - 1);
            r.DrawRect(ScreenQuad{{static_cast<float>(x), 0, 1, 120}, {}}, Color{v, 1 - v, v * v, 1});
        }
    };
    for (const Color tint : {Color{1, 0.5f, 0, 0.1f}, Color{0.2f, 0.4f, 0.9f, 0.5f}, Color{0, 0, 0, 0.93f}}) {
        background();
        r.DrawRect(ScreenQuad{{0, 0, static_cast<float>(stripes), 40}, {}}, tint);  // one big fill
        for (int x = 0; x < stripes; x += 16) {
            r.DrawRect(ScreenQuad{{static_cast<float>(x), 40, 16, 16}, {}}, tint);  // small ones
        }
        r.SetClip(Rect{0, 100, 50, 20});
        r.DrawRect(ScreenQuad{{0, 60, static_cast<float>(stripes), 60}, {}}, tint);  // clipped to 0..50
        r.SetClip(std::nullopt);
        for (int x = 0; x < stripes; ++x) {
            const Color small = r.ReadPixel(x, 45);
            const Color big = r.ReadPixel(x, 20);
            const Color clipped = r.ReadPixel(x, 110);
            const Color bare = r.ReadPixel(x, 80);
            ASSERT_EQ((std::vector<int>{big.R8(), big.G8(), big.B8(), big.A8()}),
                      (std::vector<int>{small.R8(), small.G8(), small.B8(), small.A8()}))
                << "stripe " << x << ", alpha " << tint.a;
            const Color wanted = x < 50 ? small : bare;
            ASSERT_EQ((std::vector<int>{clipped.R8(), clipped.G8(), clipped.B8()}),
                      (std::vector<int>{wanted.R8(), wanted.G8(), wanted.B8()}))
                << "clipped, stripe " << x;
        }
    }
    background();
    r.FillOverlay(Color{0, 0, 0, 0.5f});
    r.DrawRect(ScreenQuad{{0, 40, 32, 16}, {}}, Color{0, 0, 0, 0.5f});  // a small one over it
    const Color once = r.ReadPixel(10, 20);
    const Color twice = r.ReadPixel(10, 45);
    EXPECT_NEAR(twice.G8() * 2, once.G8(), 2) << "the overlay is a blend like the rect";
}

// A tint that holds still is drawn from a copy with the tint applied (software renderers), which
// looks as the tinted draw did; a tint that changes every frame (a fade) makes no copies, and a
// copy not drawn for a while is dropped. Draws that cannot show (off the screen, clipped away)
// reach nothing at all.
TEST_F(RenderTest, SteadyTintsAreCopiedOnceAndHiddenDrawsAreSkipped) {
    Renderer& r = MakeRenderer(200, 200);
    auto frame = [&r](Color tint) {
        r.BeginFrame();
        r.Clear(Color::Black());
        PictureStyle style;
        style.tint = tint;
        r.DrawPicture("Test/White", ScreenQuad::Centered({50, 50}, {40, 40}), style);
        r.EndFrame();
    };
    const Color steady{1, 0.5f, 0.25f, 0.5f};
    frame(steady);
    const Color direct = r.ReadPixel(50, 50);
    ExpectColor(direct, 128, 64, 32, "tinted");
    EXPECT_EQ(r.Stats().tintedCopyBytes, 0u) << "a tint seen once";
    frame(steady);
    frame(steady);
    EXPECT_EQ(r.Stats().tintedCopyBytes, 40u * 40u * 4u);
    ExpectColor(r.ReadPixel(50, 50), direct.R8(), direct.G8(), direct.B8(), "from the copy", 2);
    for (int i = 0; i < 10; ++i) {
        const float a = 0.1f + 0.08f * static_cast<float>(i);
        frame(Color{1, 1, 1, a});
        ExpectColor(r.ReadPixel(50, 50), std::lround(255 * a), std::lround(255 * a), std::lround(255 * a), "fading", 3);
    }
    EXPECT_EQ(r.Stats().tintedCopyBytes, 40u * 40u * 4u) << "no copies while it fades";
    for (int i = 0; i < 70; ++i) {
        r.BeginFrame();
        r.EndFrame();
    }
    EXPECT_EQ(r.Stats().tintedCopyBytes, 0u) << "dropped when unused";

    std::vector<DrawRecord> draws;
    r.RecordDraws(&draws);
    r.DrawPicture("Test/Red", ScreenQuad::Centered({250, 100}, {50, 50}), {});      // right of the screen
    r.DrawPicture("Test/Red", ScreenQuad::Centered({100, -40}, {50, 50}, 45), {});  // above it, turned
    r.DrawRect(ScreenQuad::Centered({-30, 100}, {50, 50}), Color::White());         // left of it
    r.DrawPicture("Test/Red", ScreenQuad::Centered({210, 100}, {50, 50}), {});      // half on it
    r.SetClip(Rect{0, 0, 100, 100});
    r.DrawPicture("Test/Red", ScreenQuad::Centered({150, 150}, {50, 50}), {});  // clipped away
    r.DrawRect(ScreenQuad::Centered({100, 100}, {50, 50}), Color::White());     // partly inside
    r.SetClip(std::nullopt);
    r.RecordDraws(nullptr);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, DrawRecord::Kind::Picture);
    EXPECT_EQ(draws[1].kind, DrawRecord::Kind::Rect);
    ExpectColor(r.ReadPixel(199, 100), 255, 0, 0, "the half on the screen");
}

// A dry pass that warms texts (a new screen's held first frame) also makes the tinted copies it
// meets, so the first frame shown draws from them; a plain dry pass makes none.
TEST_F(RenderTest, AWarmingDryPassMakesTheTintedCopiesAhead) {
    Renderer& r = MakeRenderer(100, 100);
    PictureStyle style;
    style.tint = Color{1, 0.5f, 0.25f, 0.5f};
    const ScreenQuad quad = ScreenQuad::Centered({50, 50}, {40, 40});
    auto dry = [&](double warmSeconds) {
        r.BeginFrame();
        r.BeginCollecting();
        if (warmSeconds > 0) {
            r.WarmTextsWhileCollecting(warmSeconds);
        }
        r.DrawPicture("Test/White", quad, style);
        r.RasteriseCollected();
        r.EndFrame();
    };
    dry(0);  // rasterises the picture
    dry(0);
    EXPECT_EQ(r.Stats().tintedCopyBytes, 0u);
    dry(10);
    EXPECT_EQ(r.Stats().tintedCopyBytes, 40u * 40u * 4u);
    EXPECT_EQ(r.Stats().warmedTints, 1u);
    EXPECT_EQ(r.ColdTexts(), 0u);
    r.BeginFrame();
    r.Clear(Color::Black());
    r.DrawPicture("Test/White", quad, style);
    r.EndFrame();
    ExpectColor(r.ReadPixel(50, 50), 128, 64, 32, "drawn from the copy made ahead", 2);
    dry(10);
    EXPECT_EQ(r.Stats().warmedTints, 1u) << "made once";
}

// The clear and an opaque rect over the whole output are left out when an opaque picture covers
// it all next; under anything else they are drawn as ever.
TEST_F(RenderTest, AFillUnderAnOpaqueFullScreenPictureIsNotDrawn) {
    Renderer& r = MakeRenderer(100, 100);
    std::vector<DrawRecord> draws;
    r.RecordDraws(&draws);
    r.BeginFrame();
    r.Clear(Color{0, 1, 0, 1});
    r.DrawRect(ScreenQuad::Centered({50, 50}, {110, 110}), Color{0, 0, 1, 1});
    r.DrawPicture("Test/Red", ScreenQuad::Centered({50, 50}, {100, 100}), {});
    r.EndFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawRecord::Kind::Picture);
    ExpectColor(r.ReadPixel(0, 0), 255, 0, 0, "the picture");

    draws.clear();
    r.BeginFrame();
    r.Clear(Color{0, 1, 0, 1});
    r.DrawRect(ScreenQuad::Centered({50, 50}, {100, 100}), Color{0, 0, 1, 1});
    r.DrawPicture("Test/Red", ScreenQuad::Centered({50, 50}, {40, 40}), {});
    r.EndFrame();
    ASSERT_EQ(draws.size(), 2u) << "the rect under a smaller picture";
    ExpectColor(r.ReadPixel(5, 5), 0, 0, 255, "the rect");
    r.RecordDraws(nullptr);

    r.BeginFrame();
    r.Clear(Color{0, 1, 0, 1});
    PictureStyle faded;
    faded.tint = Color::White().WithAlpha(0.5f);
    r.DrawPicture("Test/Red", ScreenQuad::Centered({50, 50}, {100, 100}), faded);
    r.EndFrame();
    ExpectColor(r.ReadPixel(50, 50), 128, 128, 0, "a faded picture over the clear");
    r.Clear(Color{0, 0, 1, 1});
    ExpectColor(r.ReadPixel(50, 50), 0, 0, 255, "a clear read back at once");
}

// What a window shows is the surface as it stands when it is presented, without a read through
// the renderer first. A frame's clear and a full-screen rect reach it by the end of the frame; a
// clear between frames (the colour held up while a screen's pictures load) reaches it at once.
TEST_F(RenderTest, WhatIsPresentedHoldsEveryFillOfTheFrameAndAClearBetweenFrames) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl);
    auto shown = [surface](int x, int y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 red = 0;
        Uint8 green = 0;
        Uint8 blue = 0;
        SDL_GetRGB(pixel, surface->format, &red, &green, &blue);
        return std::vector<int>{red, green, blue};
    };
    {
        std::unique_ptr<Renderer> r = Renderer::Create(sdl, *resources);
        ASSERT_TRUE(r);
        r->BeginFrame();
        r->Clear(Color{0, 1, 0, 1});
        r->DrawRect(ScreenQuad::Centered({10, 10}, {10, 10}), Color{0, 0, 1, 1});
        r->EndFrame();
        EXPECT_EQ(shown(40, 30), (std::vector<int>{0, 255, 0})) << "the frame's clear";
        EXPECT_EQ(shown(10, 10), (std::vector<int>{0, 0, 255})) << "the rect over it";

        r->BeginFrame();
        r->DrawRect(ScreenQuad::Centered({30, 20}, {60, 40}), Color{1, 1, 0, 1});
        r->EndFrame();
        EXPECT_EQ(shown(10, 10), (std::vector<int>{255, 255, 0})) << "a full-screen rect ending the frame";

        r->Clear(Color{1, 0, 0, 1});
        EXPECT_EQ(shown(40, 30), (std::vector<int>{255, 0, 0})) << "a clear between frames";
        EXPECT_EQ(shown(10, 10), (std::vector<int>{255, 0, 0}));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// A picture whose size keeps changing (a breathing button) stops being rasterised again and
// again: after a few sizes it is drawn scaled from one raster with room above the largest size,
// and once it holds still it gets its exact size back. A picture that comes into view at two
// sizes in one frame has both rasterised at once.
TEST_F(RenderTest, ABreathingPictureIsRasterisedAFewTimesThenScaled) {
    Renderer& r = MakeRenderer(200, 200);
    auto frame = [&r](float size) {
        r.BeginFrame();
        r.DrawPicture("Test/Red", ScreenQuad::Centered({100, 100}, {size, size}), {});
        r.EndFrame();
    };
    for (int cycle = 0; cycle < 10; ++cycle) {
        for (int step = 0; step < 20; ++step) {
            float size = 50.0f + static_cast<float>(step < 10 ? step : 20 - step);  // 50..60..50, 3 frames a size
            frame(size);
            frame(size);
            frame(size);
        }
    }
    EXPECT_LE(r.Stats().svgRasterisations, 4u) << "over 600 frames of breathing";
    ExpectColor(r.ReadPixel(100 + 25 - 1, 100), 255, 0, 0, "drawn scaled");
    uint64_t before = r.Stats().svgRasterisations;
    for (int i = 0; i < 90; ++i) {
        frame(57);
    }
    EXPECT_EQ(r.Stats().svgRasterisations, before + 1) << "at rest: its exact size once";

    r.BeginFrame();
    r.DrawPicture("Test/White", ScreenQuad::Centered({50, 50}, {30, 30}), {});
    r.DrawPicture("Test/White", ScreenQuad::Centered({150, 150}, {70, 70}), {});
    r.EndFrame();
    EXPECT_EQ(r.Stats().svgRasterisations, before + 3);
}

// Big rasters kept on disk come back the same in a later run, and a picture whose file changed
// is rasterised afresh instead of showing the old pixels.
TEST_F(RenderTest, BigRastersKeptOnDiskFollowTheirPicture) {
    const std::string folder = (root / "rasters").string();
    auto drawOnce = [&](int expectRed) {
        auto r = Renderer::CreateOffscreen(600, 600, *resources);
        r->SetRasterCacheFolder(folder);
        r->Clear(Color::Black());
        r->BeginFrame();
        r->DrawPicture("Test/Red", ScreenQuad::Centered({300, 300}, {600, 600}), {});
        r->EndFrame();
        ExpectColor(r->ReadPixel(300, 300), expectRed, 0, 255 - expectRed, "centre");
    };
    drawOnce(255);
    ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    drawOnce(255);  // from the file
    Write(
        "art/Test/Red.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#0000ff"/></svg>)");
    drawOnce(0);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

// Big opaque pictures may be kept as planar YUV (GPU renderers do it by default; here it is
// switched on for the software one): a third of the bytes, the same colours away from sharp
// colour edges, at an odd size too; a picture with transparent pixels stays as it is.
TEST_F(RenderTest, BigOpaquePicturesKeptPlanarDrawTheSameColours) {
    Renderer& r = MakeRenderer(1001, 601);
    r.SetPlanarPictures(true);
    r.BeginFrame();
    r.DrawPicture("Test/RedBlue", ScreenQuad::Centered({500.5f, 300.5f}, {1001, 601}), {});
    r.EndFrame();
    EXPECT_EQ(r.Stats().cachedPictureBytes, 1001u * 601u + 2u * 501u * 301u);
    for (int y : {0, 300, 600}) {
        ExpectColor(r.ReadPixel(10, y), 255, 0, 0, "red half, row " + std::to_string(y), 3);
        ExpectColor(r.ReadPixel(990, y), 0, 0, 255, "blue half, row " + std::to_string(y), 3);
        ExpectColor(r.ReadPixel(1000, y), 0, 0, 255, "last column, row " + std::to_string(y), 3);
    }

    // Drawn at a fractional height (a backdrop scaled to cover), its last row is two thirds
    // covered and shows the picture's colour; a picture that leaves its last row nearly clear
    // stays as it is.
    r.ClearCaches();
    r.Clear(Color::Black());
    r.BeginFrame();
    r.DrawPicture("Test/Wide", ScreenQuad::Centered({500.5f, 300.5f}, {1301, 433.667f}), {});
    r.EndFrame();
    EXPECT_EQ(r.Stats().cachedPictureBytes, 1301u * 434u + 2u * 651u * 217u);
    ExpectColor(r.ReadPixel(10, 300 + 216), 0, 255, 0, "last row", 3);
    r.ClearCaches();
    r.BeginFrame();
    r.DrawPicture("Test/WideShort", ScreenQuad::Centered({500.5f, 300.5f}, {1302, 434}), {});
    r.EndFrame();
    EXPECT_EQ(r.Stats().cachedPictureBytes, 1302u * 434u * 4u) << "a last row an eighth covered";

    r.ClearCaches();
    r.Clear(Color::Black());
    r.BeginFrame();
    r.DrawPicture("Test/Card", ScreenQuad::Centered({500.5f, 300.5f}, {1001, 601}), {});
    r.EndFrame();
    EXPECT_EQ(r.Stats().cachedPictureBytes, 1001u * 601u * 4u) << "transparent corners";
}

// Rasterising in the background: the drawing thread never rasterises. A picture without any
// raster yet is not drawn until its raster arrives; a new size is drawn from the nearest one
// meanwhile; a broken picture still logs once; a cache cleared (or a renderer dropped) while
// workers are busy neither crashes nor shows their late results.
TEST_F(RenderTest, InTheBackgroundPicturesArriveOnLaterFrames) {
    Renderer& r = MakeRenderer(200, 200);
    r.SetBackgroundRasters(true);
    ASSERT_TRUE(r.BackgroundRasters());
    auto frame = [&r](const std::string& picture, float size) {
        r.BeginFrame();
        r.Clear(Color::Black());
        r.DrawPicture(picture, ScreenQuad::Centered({100, 100}, {size, size}), {});
        r.EndFrame();
    };
    auto settle = [&r] {
        for (int i = 0; i < 500 && r.PendingRasters() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            r.TakeFinishedRasters();
        }
        ASSERT_EQ(r.PendingRasters(), 0u) << "the workers finish";
    };
    frame("Test/Red", 50);
    ExpectColor(r.ReadPixel(100, 100), 0, 0, 0, "not ready: not drawn");
    EXPECT_EQ(r.PendingRasters(), 1u);
    frame("Test/Red", 50);
    EXPECT_LE(r.PendingRasters(), 1u) << "asked for once";
    settle();
    frame("Test/Red", 50);
    ExpectColor(r.ReadPixel(100, 100), 255, 0, 0, "arrived");
    EXPECT_EQ(r.Stats().svgRasterisations, 1u);

    frame("Test/Red", 80);
    ExpectColor(r.ReadPixel(100 + 38, 100), 255, 0, 0, "a new size: the nearest one, scaled");
    frame("Test/Red", 80);  // held: its own size is asked for
    settle();
    frame("Test/Red", 80);
    EXPECT_EQ(r.Stats().svgRasterisations, 2u);
    ExpectColor(r.ReadPixel(100 + 38, 100), 255, 0, 0, "its own raster");

    Log::TakeRecent();
    frame("Test/Broken", 50);
    settle();
    frame("Test/Broken", 50);
    EXPECT_EQ(Log::TakeRecent().size(), 1u) << "one error for the broken picture";

    frame("Test/White", 150);
    r.ClearCaches();
    EXPECT_EQ(r.PendingRasters(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    r.TakeFinishedRasters();
    EXPECT_EQ(r.Stats().cachedPictureTextures, 0u) << "a result made for the cleared cache is dropped";
    frame("Test/White", 150);
    frame("Test/RedBlue", 120);
    renderer.reset();  // with work in flight
}

TEST_F(RenderTest, NaturalSizesComeFromTheFileAndPngsRoundTrip) {
    Renderer& r = MakeRenderer(40, 30);
    EXPECT_EQ(r.NaturalSize("Test/Red"), (Vec2{100, 100}));  // viewBox
    EXPECT_EQ(r.NaturalSize("Test/White"), (Vec2{64, 64}));  // width/height win over the viewBox
    EXPECT_EQ(r.NaturalSize("Test/RedBlue"), (Vec2{200, 100}));

    r.DrawRect({{0, 0, 20, 30}, {}, 0}, Color{0, 0, 1, 1});
    ASSERT_TRUE(r.SavePng((root / "art" / "Test" / "Shot.png").string()));
    EXPECT_EQ(r.NaturalSize("Test/Shot"), (Vec2{40, 30}));
    Renderer& again = MakeRenderer(80, 60);
    again.DrawPicture("Test/Shot", {{0, 0, 80, 60}, {}, 0}, {});
    ExpectColor(again.ReadPixel(10, 30), 0, 0, 255, "left of the saved shot");
    ExpectColor(again.ReadPixel(70, 30), 0, 0, 0, "right of the saved shot");
}

TEST_F(RenderTest, AMissingOrBrokenPictureLogsOnceAndDrawsNothing) {
    Renderer& r = MakeRenderer(50, 50);
    // Six draws in all, three for each name. The failure has to be remembered per picture, or
    // every frame would repeat the same error.
    for (int i = 0; i < 3; ++i) {
        r.DrawPicture("Foods/Nope", ScreenQuad::Centered({25, 25}, {40, 40}), {});
        r.DrawPicture("Test/Broken", ScreenQuad::Centered({25, 25}, {40, 40}), {});
    }
    // Taken before the NaturalSize call below, so anything that call may log is left out of the
    // counts.
    auto lines = Log::TakeRecent();
    int nope = 0;
    int broken = 0;
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // line begins with the error prefix.
        if (line.rfind("error:", 0) == 0 && line.find("Foods/Nope") != std::string::npos) {
            ++nope;
        }
        if (line.rfind("error:", 0) == 0 && line.find("Test/Broken") != std::string::npos) {
            ++broken;
        }
    }
    EXPECT_EQ(nope, 1);
    EXPECT_EQ(broken, 1);
    // An unknown picture has no size at all, which callers can test for, rather than a size of
    // zero.
    EXPECT_FALSE(r.NaturalSize("Foods/Nope"));
    ExpectColor(r.ReadPixel(25, 25), 0, 0, 0, "nothing drawn");
}

// Counts pixels near a colour in a rect of the output.
int CountNear(const Renderer& r, Rect area, int red, int green, int blue) {
    int count = 0;
    // The far edges are excluded: an area of {0, 0, 100, 100} reads columns and rows 0 to 99, so
    // neighbouring areas do not count a pixel twice.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            Color c = r.ReadPixel(x, y);
            // Each channel must be less than 40 away. Smoothed glyph edges blend into the
            // background and mostly fall outside this, so the callers ask for a modest number of
            // matches rather than an exact one.
            if (std::abs(c.R8() - red) < 40 && std::abs(c.G8() - green) < 40 && std::abs(c.B8() - blue) < 40) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(RenderTest, TextIsRenderedOnceUntilItsTextOrStyleChanges) {
    Renderer& r = MakeRenderer(200, 100);
    r.Clear(Color::White());
    TextStyle style;
    style.properties.text = "<color=#ff0000>HI</color> HO";
    style.properties.fontSize = 40;
    style.properties.outlineWidth = 2;
    style.properties.outlineColor = Color{0, 0, 1, 1};
    style.color = Color{0, 0.5f, 0, 1};
    uint64_t key = Renderer::NewTextKey();
    ScreenQuad box{{0, 0, 200, 100}, {100, 50}, 0};
    r.DrawText(key, style, {200, 100}, box, 1);
    EXPECT_EQ(r.Stats().textRenders, 1u);
    EXPECT_GT(CountNear(r, {0, 0, 100, 100}, 255, 0, 0), 20) << "the tagged word in red";
    EXPECT_GT(CountNear(r, {100, 0, 100, 100}, 0, 128, 0), 20) << "the rest in the base colour";
    EXPECT_GT(CountNear(r, {0, 0, 200, 100}, 0, 0, 255), 20) << "the outline";

    // Same text, a fade, a move: the texture stays.
    r.DrawText(key, style, {200, 100}, box, 0.5f);
    style.color.a = 0.3f;
    r.DrawText(key, style, {200, 100}, {{10, 5, 200, 100}, {100, 50}, 15}, 1);
    EXPECT_EQ(r.Stats().textRenders, 1u);
    // New words, a new colour, or a new box width: rendered again.
    style.properties.text = "HO";
    r.DrawText(key, style, {200, 100}, box, 1);
    style.color = Color{1, 0, 1, 1};
    r.DrawText(key, style, {200, 100}, box, 1);
    r.DrawText(key, style, {150, 100}, box, 1);
    EXPECT_EQ(r.Stats().textRenders, 4u);
    EXPECT_EQ(r.Stats().cachedTextTextures, 1u);

    // A steady fade is drawn from a copy with the alpha applied, which blends as the faded draw
    // did; the text itself still blends when drawn whole again.
    auto frame = [&](float alpha) {
        r.BeginFrame();
        r.Clear(Color::White());
        r.DrawText(key, style, {150, 100}, box, alpha);
        r.EndFrame();
        return CountNear(r, {0, 0, 200, 100}, 255, 128, 255);
    };
    const int faded = frame(0.5f);
    EXPECT_GT(faded, 20) << "magenta at half over white";
    frame(0.5f);
    EXPECT_GT(r.Stats().tintedCopyBytes, 0u);
    EXPECT_NEAR(frame(0.5f), faded, faded / 20) << "from the copy";
    frame(1);
    EXPECT_EQ(CountNear(r, {0, 0, 200, 100}, 0, 0, 0), 0) << "whole again, and blended over white";
    EXPECT_EQ(r.Stats().textRenders, 4u);
}

TEST_F(RenderTest, AutoShrinkFitsTheBoxAndAlignmentPlacesTheBlock) {
    Renderer& r = MakeRenderer(200, 100);
    TextStyle style;
    style.properties.text = "WWWWWWWWWW";
    style.properties.fontSize = 60;
    // With wrapping off the ten letters must share one line, which leaves 20 pixels each in a 200
    // pixel box. Shrinking is then the only way to fit, and the low minimum size leaves room for
    // it.
    style.properties.wordWrap = false;
    style.properties.autoShrink = true;
    style.properties.minFontSize = 5;
    style.properties.horizontalAlignment = HAlign::Right;
    style.properties.verticalAlignment = VAlign::Bottom;
    style.color = Color::White();
    r.DrawText(Renderer::NewTextKey(), style, {200, 100}, {{0, 0, 200, 100}, {}, 0}, 1);
    // Shrunk to fit: white reaches neither past the box nor the top half.
    EXPECT_GT(CountNear(r, {0, 50, 200, 50}, 255, 255, 255), 30);
    // Text left at size 60 and aligned to the bottom of a 100 pixel box would reach into these top
    // 40 rows, so an exact zero is a fair test.
    EXPECT_EQ(CountNear(r, {0, 0, 200, 40}, 255, 255, 255), 0);
}

// A text wider than its box with a narrowest squeeze is drawn narrowed into the box at its full
// height (the draw log tells its font size), but never narrower than the squeeze allows.
TEST_F(RenderTest, ATooWideTextIsNarrowedToItsBoxKeepingItsHeight) {
    Renderer& r = MakeRenderer(400, 100);
    TextStyle style;
    style.properties.text = "WWWWW";
    style.properties.fontSize = 40;
    style.properties.wordWrap = false;
    std::vector<DrawRecord> draws;
    r.RecordDraws(&draws);
    r.DrawText(Renderer::NewTextKey(), style, {400, 100}, {{0, 0, 400, 100}, {}, 0}, 1);
    ASSERT_EQ(draws.size(), 1u);
    const float natural = static_cast<float>(draws[0].w);
    style.properties.narrowestSqueeze = 0.8f;
    // The box as a share of the text's own width, and the width it is drawn at.
    for (auto [boxShare, drawnShare] : {std::pair{1.2f, 1.0f}, {0.9f, 0.9f}, {0.6f, 0.8f}}) {
        SCOPED_TRACE(boxShare);
        const float box = natural * boxShare;
        draws.clear();
        r.DrawText(Renderer::NewTextKey(), style, {box, 100}, {{0, 0, box, 100}, {}, 0}, 1);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].textPixels, 40.0f);
        EXPECT_NEAR(static_cast<float>(draws[0].w), natural * drawnShare, 1.5f);
        EXPECT_NEAR(static_cast<float>(draws[0].x) + static_cast<float>(draws[0].w) / 2, box / 2, 1.5f);
    }
    r.RecordDraws(nullptr);
}

// Places a scene, a camera and a canvas over the offscreen renderer. World y points up and pixel y
// down, so world (x, y) lands at pixel (54 + 96x, 96 - 96y). Canvas positions also count up from
// the bottom: (900, 1000) lands at (90, 192 - 100) = (90, 92).
class RenderFrameTest : public RenderTest {
protected:
    // 108×192 pixels: the canvas scale is exactly 0.1; the camera shows 2 units tall (96 px/unit).
    void SetUp() override {
        // The base must run first, because MakeRenderer needs the resources it creates.
        RenderTest::SetUp();
        MakeRenderer(108, 192);
        // The screen size is static and outlives a test, so it is set here each time to match the
        // renderer.
        Canvas::SetScreenSize({108, 192});
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        // This is half the visible height: 1 gives 2 units over 192 pixels.
        camera->orthographicSize = 1;
        camera->backgroundColor = Color{0, 0, 0.2f, 1};
    }

    // Size is in world units, and {0, 0} asks for the picture's natural size. The scene owns the
    // object, so the returned pointer is good only while it stays in the scene.
    SpriteRenderer* Sprite(const std::string& picture, Vec3 at, Vec2 size, int order) {
        GameObject* object = scene.CreateObject(picture);
        object->transform().localPosition = at;
        auto* sprite = object->AddComponent<SpriteRenderer>(picture);
        sprite->size = size;
        sprite->sortingOrder = order;
        return sprite;
    }

    Image* CanvasImage(Transform* parent, Vec2 center, Vec2 size, Color color) {
        GameObject* object = scene.CreateObject("Image", parent);
        // Both anchors are at the parent's bottom left and the pivot is the middle, so center is
        // measured from that corner in canvas units.
        object->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
        auto* image = object->AddComponent<Image>();
        image->color = color;
        return image;
    }

    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(RenderFrameTest, TheWorldIsSortedAndTheCanvasDrawnOnTop) {
    // Red is made first but sorts above blue; white and its later twin share an order.
    Sprite("Test/Red", {0, 0, 0}, {0.5f, 0.5f}, 1);
    Sprite("Test/RedBlue", {0, 0, 0}, {0.5f, 0.25f}, 0);
    // Lands around pixel (54 - 38.4, 96 + 57.6), about (16, 154), which is sampled below.
    Sprite("Test/White", {-0.4f, -0.6f, 0}, {0.2f, 0.2f}, 0);
    // This sprite and the inactive one stand apart from everything else, with a high sorting
    // order, so either would show plainly if it were drawn.
    SpriteRenderer* hidden = Sprite("Test/Red", {0.4f, -0.6f, 0}, {0.2f, 0.2f}, 5);
    hidden->SetEnabled(false);
    SpriteRenderer* inactive = Sprite("Test/Red", {0.4f, 0.6f, 0}, {0.2f, 0.2f}, 5);
    inactive->gameObject().SetActive(false);
    // Natural size at 100 px per unit: the 64 px white square is 0.64 units.
    Sprite("Test/White", {0, 0.7f, 0}, {0, 0}, 0);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    CanvasImage(&canvas->transform(), {900, 1000}, {200, 200}, Color{0, 1, 0, 1});
    GameObject* faded = scene.CreateObject("Faded", &canvas->transform());
    // Filling the canvas gives the group the same bottom left corner, so its child can be placed
    // in the same coordinates as the others.
    faded->AddComponent<RectTransform>()->StretchToParent();
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    CanvasImage(&faded->transform(), {200, 1000}, {200, 200}, Color::White());
    Image* top = CanvasImage(&canvas->transform(), {540, 960}, {100, 100}, Color{1, 1, 0, 1});
    // Made after the yellow image at the same centre, so it would hide the sampled pixel if a
    // disabled image were drawn.
    CanvasImage(&canvas->transform(), {540, 960}, {50, 50}, Color{0, 0, 0, 1})->SetEnabled(false);

    RenderFrame(scene, *renderer);
    Renderer& r = *renderer;
    EXPECT_EQ(camera->ScreenSize(), (Vec2{108, 192}));
    ExpectColor(r.ReadPixel(2, 2), 0, 0, 51, "background");
    ExpectColor(r.ReadPixel(54 - 20, 96), 255, 0, 0, "red sorts over blue");
    ExpectColor(r.ReadPixel(16, 154), 255, 255, 255, "white sprite");
    ExpectColor(r.ReadPixel(54 + 38, 96 + 58), 0, 0, 51, "disabled sprite not drawn");
    ExpectColor(r.ReadPixel(54 + 38, 96 - 58), 0, 0, 51, "inactive sprite not drawn");
    // 0.64 units are about 61 pixels, so the sprite reaches about 31 to each side of centre: 28 is
    // inside and 33 outside.
    ExpectColor(r.ReadPixel(54 + 28, 96 - 67), 255, 255, 255, "natural size reaches 0.32 units right");
    ExpectColor(r.ReadPixel(54 + 33, 96 - 67), 0, 0, 51, "and no further");
    ExpectColor(r.ReadPixel(90, 92), 0, 255, 0, "canvas image");
    // White at 0.5 over (0, 0, 51) gives 127.5 in red and green and 127.5 + 25.5 = 153 in blue.
    // The alpha is set on the parent, so it has to be passed down to the image.
    ExpectColor(r.ReadPixel(20, 92), 128, 128, 153, "group alpha 0.5 over the background");
    ExpectColor(r.ReadPixel(54, 96), 255, 255, 0, "the canvas is over the world; disabled image not drawn");

    // Later siblings are on top; moving one first puts it under.
    top->transform().SetAsFirstSibling();
    // A new child joins at the end, so this image covers the yellow one, which has the same centre
    // and size.
    CanvasImage(&canvas->transform(), {540, 960}, {100, 100}, Color{1, 0, 1, 1});
    RenderFrame(scene, r);
    ExpectColor(r.ReadPixel(54, 96), 255, 0, 255, "the last sibling is on top");
}

TEST_F(RenderFrameTest, WorldAndCanvasTextsDrawInTheirSpaces) {
    GameObject* floating = scene.CreateObject("Float");
    floating->transform().localPosition = {0, 0.5f, 0};
    auto* label = floating->AddComponent<WorldText>();
    label->text = "88";
    // World text is sized in world units: 0.5 is 48 pixels here. The label's centre lands at pixel
    // (54, 48), inside the first area counted below.
    label->fontSize = 0.5f;
    label->color = Color::White();

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* title = scene.CreateObject("Title", &canvas->transform());
    // Anchored along the whole bottom edge with 0 extra width and a height of 400 units, so the
    // title fills rows 152 to 191.
    title->AddComponent<RectTransform>()->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 400});
    auto* text = title->AddComponent<Text>("88");
    text->fontSize = 300;
    text->color = Color{1, 1, 0, 1};

    RenderFrame(scene, *renderer);
    // The world label is centred half a unit above the middle; the canvas label sits at the bottom.
    EXPECT_GT(CountNear(*renderer, {34, 30, 40, 40}, 255, 255, 255), 15);
    EXPECT_GT(CountNear(*renderer, {20, 152, 68, 40}, 255, 255, 0), 15);
    EXPECT_EQ(CountNear(*renderer, {0, 80, 108, 60}, 255, 255, 0), 0);
    // The count is read rather than assumed, so the check holds however many renders the first
    // frame took. An unchanged second frame must add none.
    uint64_t renders = renderer->Stats().textRenders;
    RenderFrame(scene, *renderer);
    EXPECT_EQ(renderer->Stats().textRenders, renders);
}

}  // namespace
