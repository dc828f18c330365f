#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Scene.h"

namespace tob {

class Card;
class PacingSystem;

// What the generator makes of one roll.
enum class GeneratedCardKind { FortuneCookie, Hazard, Guest, Food };

// Decides what a freshly dealt card holds and builds it: a roll of 1 to 99 against the pacing
// system's windows makes a fortune cookie, a hazard, a guest or food (the fall-back), from the
// content records, and puts the new entity on the card. It also turns an opened fortune cookie
// into its coin, heart or points reward. A component of the game screen.
class MapInitializerEngine : public eng::Component {
public:
    static constexpr int kRollMin = 1;
    static constexpr int kRollMaxExclusive = 100;
    static constexpr const char* kFortuneCookieName = "FortuneCookie";

    // Entity object for food, hazards and fortune cookies (carries Food, Hazards and Item).
    eng::Template _itemGameObject;
    // Entity object of a guest (carries a Guest).
    eng::Template m_guestGameObject;

    // The kind a roll makes with the pacing system's windows as they are now (tutorial mode and
    // its force flags included). Each window is inclusive at both ends and tested in the order
    // cookie, hazard, guest; food when none holds the roll.
    static GeneratedCardKind KindForRoll(int roll, const PacingSystem& pacing);

    // Rolls, decides and builds the card's content; returns what it made.
    GeneratedCardKind GenerateCard(Card* cardOnMap);
    void CreateFood(Card* cardOnMap, const std::string& itemName);
    void CreateGuest(Card* cardOnMap);
    void CreateHazard(Card* cardOnMap);
    void CreateFortuneCookie(Card* cardOnMap);
    void ConvertCookieToCoin(Card* cardOnMap, eng::GameObject* existingObject, int coinAmount);
    void ConvertCookieToHP(Card* cardOnMap, eng::GameObject* existingObject, int hpAmount);
    void ConvertCookieToPoints(Card* cardOnMap, eng::GameObject* existingObject, int pointsAmount);

private:
    eng::GameObject* MakeEntityObject(const eng::Template& builder, const char* fallbackName);
};

}  // namespace tob
