// Contact sheet of the game's pictures, rasterised the way the game does it (SDL2_image's SVG
// loader at the drawn pixel size), with no window.
//
//   contact_sheet ASSETS_DIR OUT.png [FOLDER]     every picture under ASSETS_DIR/art (or only
//                                                 under art/FOLDER, or the one picture FOLDER), each at card size (fits
//                                                 300x300 px) and at 64 px, its name under it
//   contact_sheet --mock ASSETS_DIR OUT.png NAME  a rough screen mock-up (NAME: game, menu, hub)
//                                                 at 1080x1920, to judge the pictures together
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set by main before Sheet or Mock runs; picture and font paths are built from it.
std::string g_assets;

// Rasterises an SVG to fit inside w x h, keeping its shape, so the result can be smaller than
// asked in one direction. Returns null on failure; otherwise the caller owns the surface. A
// missing or empty file gives null without a message, a file that cannot be parsed also prints
// one.
SDL_Surface* LoadSvg(const fs::path& file, int w, int h) {
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty())
        return nullptr;
    // The stream reads straight from data without copying it, so data has to live until the load
    // is done. The loader leaves the stream open, hence the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s)
        std::fprintf(stderr, "cannot load %s: %s\n", file.string().c_str(), IMG_GetError());
    return s;
}

// Takes a path below art with no extension: "Foods/HaGow" becomes art/Foods/HaGow.svg under the
// assets folder.
SDL_Surface* Pic(const std::string& name, int w, int h) {
    return LoadSvg(fs::path(g_assets) / "art" / (name + ".svg"), w, h);
}

// Blits a surface centred in the box (x, y, w, h) and frees it.
void BlitCentred(SDL_Surface* src, SDL_Surface* dst, int x, int y, int w, int h) {
    // Null is accepted so that callers can pass on a failed load unchecked; the box then keeps
    // what was already there.
    if (!src)
        return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    // Half the spare space goes on each side: a 300x200 surface in a 300x300 box is drawn 50 px
    // down.
    SDL_Rect r{x + (w - src->w) / 2, y + (h - src->h) / 2, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &r);
    SDL_FreeSurface(src);
}

// Draws a picture stretched into the rect (as a renderer would for a non-uniform size).
void Stretch(const std::string& name, SDL_Surface* dst, int x, int y, int w, int h, Uint8 r = 255, Uint8 g = 255,
             Uint8 b = 255, Uint8 a = 255) {
    SDL_Surface* s = Pic(name, w, h);
    if (!s)
        return;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    // Colour and alpha modulation multiply, so the default 255s leave the picture as it is and
    // other values tint or fade it.
    SDL_SetSurfaceColorMod(s, r, g, b);
    SDL_SetSurfaceAlphaMod(s, a);
    SDL_Rect d{x, y, w, h};
    // The loader keeps the picture's shape, so a square one asked for at 120x150 comes back as
    // 120x120 and needs the scaled blit to fill the rect.
    if (s->w == w && s->h == h) {
        SDL_BlitSurface(s, nullptr, dst, &d);
    } else {
        SDL_BlitScaled(s, nullptr, dst, &d);
    }
    SDL_FreeSurface(s);
}

// Fits a picture into the rect, keeping its shape.
void Fit(const std::string& name, SDL_Surface* dst, int x, int y, int w, int h) {
    BlitCentred(Pic(name, w, h), dst, x, y, w, h);
}

// y is the top of the text. cx is its middle when centred, otherwise its left edge. Text that
// cannot be rendered, an empty string included, draws nothing.
void Text(TTF_Font* font, SDL_Surface* dst, const std::string& text, int cx, int y, SDL_Color c, bool centred = true) {
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!t)
        return;
    SDL_Rect r{centred ? cx - t->w / 2 : cx, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, dst, &r);
    SDL_FreeSurface(t);
}

void Checker(SDL_Surface* s, int x, int y, int w, int h, int cell) {
    for (int yy = 0; yy < h; yy += cell) {
        for (int xx = 0; xx < w; xx += cell) {
            bool odd = ((xx / cell) + (yy / cell)) % 2;
            // Cells at the right and bottom edges are cut to stay inside the area: a width of 50
            // with cells of 20 gives 20, 20 and 10.
            SDL_Rect r{x + xx, y + yy, std::min(cell, w - xx), std::min(cell, h - yy)};
            SDL_FillRect(s, &r,
                         odd ? SDL_MapRGB(s->format, 0x6c, 0x74, 0x80) : SDL_MapRGB(s->format, 0x62, 0x6a, 0x76));
        }
    }
}

// Has an alpha channel and starts out fully transparent. The caller frees it.
SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

int Sheet(const std::string& outFile, const std::string& folder) {
    std::vector<std::string> names;
    fs::path root = fs::path(g_assets) / "art";
    fs::path base = folder.empty() ? root : root / folder;
    // Tested before the folder, so when art holds both X.svg and a folder X, the single picture is
    // chosen.
    if (!folder.empty() && fs::is_regular_file(root / (folder + ".svg"))) {
        names.push_back(folder);  // one picture by its path
    } else if (!fs::is_directory(base)) {
        std::fprintf(stderr, "no folder or picture %s\n", base.string().c_str());
        return 1;
    } else {
        for (const auto& e : fs::recursive_directory_iterator(base)) {
            if (e.is_regular_file() && e.path().extension() == ".svg") {
                // Gives the same form as a picture named on the command line: art/Foods/HaGow.svg
                // becomes "Foods/HaGow". It serves as the label and, with the extension put back,
                // as the path to load.
                std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
                names.push_back(rel);
            }
        }
    }
    // Directory iteration has no set order; sorting keeps the layout the same from run to run.
    std::sort(names.begin(), names.end());
    // Also guards the arithmetic below, where no names would make cols zero and the row count a
    // division by zero.
    if (names.empty()) {
        std::fprintf(stderr, "no pictures under %s\n", base.string().c_str());
        return 1;
    }
    const int big = 300, small = 64, pad = 14, labelH = 26;
    // A cell is 300 + 64 + 3 * 14 = 406 wide and 300 + 26 + 2 * 14 = 354 high.
    const int cellW = big + small + pad * 3, cellH = big + labelH + pad * 2;
    const int cols = std::min<int>(4, static_cast<int>(names.size()));
    // Rounds up so a part-filled last row gets its space: 9 pictures in 4 columns give (9 + 3) / 4
    // = 3 rows.
    const int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
    SDL_Surface* sheet = NewSurface(cols * cellW, rows * cellH);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x2b, 0x24, 0x22));
    TTF_Font* font = TTF_OpenFont((fs::path(g_assets) / "fonts" / "Quicksand-Bold.ttf").string().c_str(), 17);
    int failures = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        // Fills row by row: with 4 columns, picture 5 is in column 1 of row 1, at (406, 354).
        int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
        Checker(sheet, cx + pad, cy + pad, big, big, 20);
        // The small box sits to the right of the big one with their bottom edges level.
        Checker(sheet, cx + pad * 2 + big, cy + pad + big - small, small, small, 8);
        fs::path file = root / (names[i] + ".svg");
        SDL_Surface* b = LoadSvg(file, big, big);
        SDL_Surface* s = LoadSvg(file, small, small);
        // Counts a picture once even if both sizes fail. Its checkerboard stays visible, the sheet
        // is still saved, and the exit code becomes 1.
        if (!b || !s)
            ++failures;
        BlitCentred(b, sheet, cx + pad, cy + pad, big, big);
        BlitCentred(s, sheet, cx + pad * 2 + big, cy + pad + big - small, small, small);
        // Without the font the sheet is still made, only without labels.
        if (font)
            Text(font, sheet, names[i], cx + pad, cy + pad + big + 4, {0xff, 0xee, 0xd8, 0xff}, false);
    }
    if (font)
        TTF_CloseFont(font);
    int rc = IMG_SavePNG(sheet, outFile.c_str());
    SDL_FreeSurface(sheet);
    std::printf("%zu pictures, %d unreadable -> %s\n", names.size(), failures, outFile.c_str());
    return (rc == 0 && failures == 0) ? 0 : 1;
}

// Card centres on a 3x3 board: cards 300x400, gaps 20, board centred at (540, 1080).
const int kCardW = 300, kCardH = 400, kGap = 20;
// Left edge of a card in the column. The row of cards is 980 wide, so the columns start at 540 -
// 490 = 50, then 370 and 690.
int CardX(int col) {
    return 540 - (3 * kCardW + 2 * kGap) / 2 + col * (kCardW + kGap);
}
// Top edge of a card in the row. The three rows take 1240, so they start at 1100 - 620 = 480, then
// 900 and 1320.
int CardY(int row) {
    return 1100 - (3 * kCardH + 2 * kGap) / 2 + row * (kCardH + kGap);
}

void Card(SDL_Surface* s, TTF_Font* nameFont, TTF_Font* numFont, int row, int col, const std::string& picture,
          const std::string& name, const std::string& number) {
    int x = CardX(col), y = CardY(row);
    // Layers go from back to front, and the frame comes last so that its rim lies over the
    // picture, name and badge.
    Stretch("Cards/CardFace", s, x, y, kCardW, kCardH);
    Fit(picture, s, x + 30, y + 48, 240, 240);
    Text(nameFont, s, name, x + kCardW / 2, y + 300, {0x5a, 0x34, 0x28, 0xff});
    if (!number.empty()) {
        // The badge spans x + 204 to x + 288, so its middle is x + 246, the same point the number
        // is centred on. An empty number leaves out both.
        Fit("Cards/NumberBadge", s, x + kCardW - 96, y + 12, 84, 84);
        Text(numFont, s, number, x + kCardW - 54, y + 24, {0xff, 0xff, 0xff, 0xff});
    }
    Stretch("Cards/CardFrame", s, x, y, kCardW, kCardH);
}

int Mock(const std::string& outFile, const std::string& which) {
    // Everything is painted onto this one surface in call order, so a later call covers an earlier
    // one.
    SDL_Surface* s = NewSurface(1080, 1920);
    std::string fontFile = (fs::path(g_assets) / "fonts" / "Quicksand-Bold.ttf").string();
    TTF_Font* nameFont = TTF_OpenFont(fontFile.c_str(), 34);
    TTF_Font* numFont = TTF_OpenFont(fontFile.c_str(), 44);
    TTF_Font* bigFont = TTF_OpenFont(fontFile.c_str(), 64);
    SDL_Color ink{0x5a, 0x34, 0x28, 0xff}, white{0xff, 0xff, 0xff, 0xff};
    if (which == "game") {
        Stretch("Backgrounds/Game", s, 0, 0, 1080, 1920);
        // tray
        Stretch("UI/TrayBar", s, 20, 40, 1040, 250);
        const char* foods[] = {"CharSiewBao", "SiewMai", "HaGow", "EggTart", "SpringRoll", "SpongeCake", "ChickenFeet"};
        for (int i = 0; i < 7; ++i) {
            // Seven counters 120 wide at steps of 140 run from 52 to 1012, inside the tray bar's
            // 20 to 1060.
            int x = 52 + i * 140;
            Stretch("UI/TrayCounter", s, x, 62, 120, 150);
            Fit(std::string("Foods/") + foods[i], s, x + 14, 70, 92, 92);
            Text(nameFont, s, std::to_string(i * 2), x + 60, 166, white);
        }
        Fit("Items/Points", s, 70, 222, 52, 52);
        Text(nameFont, s, "1250", 175, 226, white);
        Fit("Items/Heart", s, 420, 222, 52, 52);
        Text(nameFont, s, "7/10", 520, 226, white);
        Fit("Items/Coin", s, 760, 222, 52, 52);
        Text(nameFont, s, "36", 850, 226, white);
        Fit("UI/ButtonPause", s, 940, 300, 110, 110);
        // Reaches 30 px beyond the cards on each side: 1040x1300 at (20, 450).
        Stretch("Backgrounds/Board", s, CardX(0) - 30, CardY(0) - 30, 3 * kCardW + 2 * kGap + 60,
                3 * kCardH + 2 * kGap + 60);
        Card(s, nameFont, numFont, 0, 0, "Foods/HaGow", "Har Gow", "3");
        Card(s, nameFont, numFont, 0, 1, "Hazards/HotWok", "Hot Wok", "2");
        Card(s, nameFont, numFont, 0, 2, "Items/FortuneCookie", "Fortune", "");
        Card(s, nameFont, numFont, 1, 0, "Guests/Granny/Waiting", "Granny", "");
        Card(s, nameFont, numFont, 1, 1, "Chefs/Pavok/Board", "Pavok", "8");
        // Sticks out 12 px around the middle card, less than the 20 px gap, so it does not touch
        // the neighbours.
        Stretch("Cards/HeroBorder", s, CardX(1) - 12, CardY(1) - 12, kCardW + 24, kCardH + 24);
        Card(s, nameFont, numFont, 1, 2, "Foods/EggTart", "Egg Tart", "2");
        Card(s, nameFont, numFont, 2, 0, "Hazards/SpilledOil", "Spilled Oil", "1");
        Card(s, nameFont, numFont, 2, 1, "Guests/Student/Angry", "Student", "");
        Card(s, nameFont, numFont, 2, 2, "Items/Coin", "Coins", "5");
        // guest timers and orders
        for (int k = 0; k < 2; ++k) {
            // These cells have to match the guest cards placed above: row 1, column 0 for k = 0
            // and row 2, column 1 for k = 1. Moving a guest means changing both places.
            int gx = CardX(k == 0 ? 0 : 1), gy = CardY(k == 0 ? 1 : 2);
            Stretch("Cards/TimerRingBack", s, gx + 196, gy + 8, 96, 96);
            // One ring picture serves both states, tinted green for the guest showing 5 and red
            // for the one showing 1.
            if (k == 0)
                Stretch("Cards/TimerRing", s, gx + 196, gy + 8, 96, 96, 0x5c, 0xd6, 0x6a);
            else
                Stretch("Cards/TimerRing", s, gx + 196, gy + 8, 96, 96, 0xf0, 0x4a, 0x3a);
            Text(numFont, s, k == 0 ? "5" : "1", gx + 244, gy + 26, ink);
            Fit("Guests/OrderBubble", s, gx + 8, gy + 8, 110, 110);
            Fit(k == 0 ? "Foods/SiewMai" : "Foods/SpringRoll", s, gx + 26, gy + 18, 74, 74);
        }
        // hero arrows
        int hx = CardX(1), hy = CardY(1);
        // Each arrow straddles the middle of a card edge, 50 px outside and 30 px inside, so the
        // arrows are drawn after the cards they overlap.
        Fit("UI/ArrowUp", s, hx + 110, hy - 50, 80, 80);
        Fit("UI/ArrowDown", s, hx + 110, hy + kCardH - 30, 80, 80);
        Fit("UI/ArrowLeft", s, hx - 50, hy + 160, 80, 80);
        Fit("UI/ArrowRight", s, hx + kCardW - 30, hy + 160, 80, 80);
        Fit("UI/Glove", s, CardX(2) + 150, CardY(1) + 200, 200, 200);
    } else if (which == "menu") {
        Stretch("Backgrounds/Menu", s, 0, 0, 1080, 1920);
        // Positions here are literal pixels on the 1080 wide screen. Centred items keep x + w / 2
        // at 540, as with 90 + 900 / 2 for the logo.
        Fit("UI/Logo", s, 90, 260, 900, 400);
        Fit("UI/ButtonPlay", s, 390, 1100, 300, 300);
        Fit("UI/ButtonLeaderboard", s, 150, 1500, 170, 170);
        Fit("UI/SoundOn", s, 455, 1500, 170, 170);
        Fit("UI/MusicOff", s, 760, 1500, 170, 170);
        Fit("UI/ButtonWide", s, 290, 1720, 500, 150);
        Text(bigFont, s, "Chefs", 540, 1748, white);
    } else if (which == "hub") {
        Stretch("Backgrounds/Hub", s, 0, 0, 1080, 1920);
        Fit("UI/ButtonClose", s, 920, 60, 120, 120);
        Fit("Items/Coin", s, 60, 80, 80, 80);
        Text(bigFont, s, "1,240", 240, 80, white);
        Fit("Chefs/Fenwa/Portrait", s, 240, 480, 600, 750);
        // The two arrows mirror each other about x = 540, with 40 px left to each screen edge;
        // keep that when moving one.
        Fit("UI/ButtonLeft", s, 40, 780, 160, 160);
        Fit("UI/ButtonRight", s, 880, 780, 160, 160);
        Stretch("UI/Panel", s, 140, 1270, 800, 300);
        Text(bigFont, s, "Fenwa", 540, 1300, ink);
        Text(nameFont, s, "Health 9   Level 3", 540, 1400, ink);
        Fit("UI/ButtonUpgrade", s, 240, 1620, 260, 200);
        Fit("UI/ButtonSelect", s, 580, 1620, 260, 200);
    } else if (which == "popup") {
        Stretch("Backgrounds/Game", s, 0, 0, 1080, 1920);
        SDL_Rect all{0, 0, 1080, 1920};
        // SDL_FillRect overwrites pixels instead of blending, so the tint is filled into a surface
        // of its own and then blended over the game picture. Alpha 0xa0 covers about 63 percent of
        // it.
        SDL_Surface* dim = NewSurface(1080, 1920);
        SDL_FillRect(dim, nullptr, SDL_MapRGBA(dim->format, 0x20, 0x10, 0x08, 0xa0));
        SDL_SetSurfaceBlendMode(dim, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(dim, nullptr, s, &all);
        SDL_FreeSurface(dim);
        // Drawn after the dimming, so the popup keeps its full colours.
        Stretch("UI/PopupFrame", s, 90, 300, 900, 1200);
        Text(bigFont, s, "Well done!", 540, 352, white);
        Fit("UI/Glow", s, 290, 480, 500, 500);
        Fit("UI/Star", s, 300, 600, 150, 150);
        Fit("UI/Star", s, 465, 560, 150, 150);
        Fit("UI/Star", s, 630, 600, 150, 150);
        // Three tabs of 260 make up the panel's width of 780, and they end at y = 930, where the
        // panel begins.
        Stretch("UI/TabHighestScore", s, 150, 820, 260, 110);
        Stretch("UI/TabTotalScore", s, 410, 820, 260, 110);
        Stretch("UI/TabGuests", s, 670, 820, 260, 110);
        Stretch("UI/Panel", s, 150, 930, 780, 300);
        Text(bigFont, s, "1,250", 540, 1020, ink);
        Fit("UI/ButtonAdvert", s, 190, 1290, 300, 160);
        Fit("UI/ButtonWide", s, 530, 1300, 360, 140);
        Text(numFont, s, "Again", 710, 1338, white);
        Stretch("UI/DialogueBox", s, 60, 1560, 960, 320);
        Fit("Guests/Tourist/Happy", s, 90, 1600, 240, 240);
        Fit("Guests/SpeechBubble", s, 360, 1610, 380, 220);
        Fit("UI/Pointer", s, 820, 1600, 140, 180);
    }
    if (nameFont)
        TTF_CloseFont(nameFont);
    if (numFont)
        TTF_CloseFont(numFont);
    if (bigFont)
        TTF_CloseFont(bigFont);
    // Only saving decides the result here. A picture that did not load is simply absent from the
    // mock, whereas Sheet counts it as a failure.
    int rc = IMG_SavePNG(s, outFile.c_str());
    SDL_FreeSurface(s);
    std::printf("mock %s -> %s\n", which.c_str(), outFile.c_str());
    return rc == 0 ? 0 : 1;
}

}  // namespace

// Exit codes: 0 for success, 1 when setup or the chosen mode fails, 2 for too few arguments.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: contact_sheet ASSETS_DIR OUT.png [FOLDER]\n"
                     "       contact_sheet --mock ASSETS_DIR OUT.png game|menu|hub|popup\n");
        return 2;
    }
    // Must come before SDL_Init to have effect. No subsystem is initialised either, since surfaces
    // work in plain memory.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL init failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int rc;
    if (std::string(argv[1]) == "--mock") {
        if (argc < 5)
            return 2;
        // With --mock in front, the folder, output file and name each sit one argument further
        // along than in sheet mode.
        g_assets = argv[2];
        rc = Mock(argv[3], argv[4]);
    } else {
        g_assets = argv[1];
        rc = Sheet(argv[2], argc > 3 ? argv[3] : "");
    }
    // By now Sheet or Mock has freed its surfaces and closed its fonts, which has to happen before
    // the libraries shut down.
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return rc;
}
