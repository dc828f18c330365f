#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"

namespace eng {
class Button;
class Resources;
class Text;
}  // namespace eng

namespace tob {

class FoodTrayController;

// The templates of the tray's pooled objects and the tray's place on the game screen's canvas.
namespace tray_templates {

constexpr const char* kAmountText = "Tray/AmountText";
constexpr const char* kPointsText = "Tray/PointsText";
constexpr const char* kCoinAmountText = "Tray/CoinAmountText";
constexpr const char* kCoin = "Tray/Coin";
constexpr const char* kHeart = "Tray/Heart";
constexpr const char* kPointsIcon = "Tray/PointsIcon";
constexpr const char* kSuccess = "Tray/Success";
constexpr const char* kFail = "Tray/Fail";
constexpr const char* kTimeOver = "Tray/TimeOver";
// "Tray/Food/<food key>" for each kind.
std::string FoodItemPath(const std::string& foodKey);

// How long a pooled object of that template is lent before its pool takes it back (0 for a path
// that is not a tray template).
float LifetimeSeconds(const std::string& path);

// Registers every tray template under its path (an already registered path is left alone).
void RegisterTemplates(eng::Resources& resources);
// Gives the tray its pools of floating amounts, outcome popups, coins, hearts and points icons
// (its own object holds them and the objects they lend).
void AddFeedbackPools(FoodTrayController& controller);

}  // namespace tray_templates

// What the game screen wires to the tray's displays.
struct FoodTrayHud {
    FoodTrayController* tray = nullptr;
    // The seven food counters in food-key order, hidden until the screen reveals them.
    std::vector<eng::Ref<eng::GameObject>> foodSlots;
    // The chef's health label (beside the heart icon).
    eng::Text* health = nullptr;
    // The run's coins; bound to the coin manager as the point thrown coins fly to.
    eng::Text* coins = nullptr;
    // The pause button, named "PauseButton"; the screen binds its click.
    eng::Button* pauseButton = nullptr;
    // A world object kept under the guests-served display: where a served guest's card flies.
    eng::GameObject* guestCounterPlace = nullptr;
};

// Builds the tray on the canvas: a full-canvas tray object with its pools; the tray bar at the top
// with the seven counters and the points, guests-served, health and coin displays; and the pause
// button below it. Everything hangs from the top edge and is centred across, so nothing is cut
// off from 9:21 phones to 3:4 tablets. Binds the coin manager's coin text.
FoodTrayHud BuildFoodTrayHud(eng::Scene& scene, eng::GameObject& canvas);

}  // namespace tob
