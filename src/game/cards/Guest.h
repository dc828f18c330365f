#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tob {

class Card;
class GuestCard;
struct GuestData;

// The entity of a guest card: a visitor who orders one to three different food kinds, each in a
// number of units, and waits a number of chef moves. The order is drawn from the pacing rules
// when the guest is created and never changes; the serve rule reads it and tells the guest the
// outcome. An order never has more lines than there are different food kinds enabled.
class Guest : public eng::Component {
public:
    // Tries to draw a kind different from the lines before; after this many the draw is taken
    // from the kinds not yet ordered.
    static constexpr int kMaxOrderRedraws = 64;

    eng::Ref<eng::GameObject> m_spriteObject;
    eng::Ref<tob::Card> Card;
    std::string m_charSiewBaoSprite = "Foods/CharSiewBao";
    std::string m_siewMaiSprite = "Foods/SiewMai";
    std::string m_haGowSprite = "Foods/HaGow";
    std::string m_eggTartSprite = "Foods/EggTart";
    std::string m_eggRollSprite = "Foods/SpringRoll";
    std::string m_spongeCakeSprite = "Foods/SpongeCake";
    std::string m_fengZhuaSprite = "Foods/ChickenFeet";
    int m_totalFoodItems = 0;
    std::string m_item1FoodType;
    int m_item1FoodAmount = 0;
    std::string m_item2FoodType;
    int m_item2FoodAmount = 0;
    std::string m_item3FoodType;
    int m_item3FoodAmount = 0;
    const GuestData* m_guestData = nullptr;

    // Makes the visible object from the record's template (a bare object with a GuestCard when
    // the template gives nothing) and draws the order.
    void Init(tob::Card* card, const GuestData& guestDat);

    void SuccessfulServe();
    void FailedServe();
    void FailedTimeServe();

    // The picture path of a food key; empty for a key outside the table.
    std::string GetFoodSprite(const std::string& foodname) const;
    int TestFoodItemAmount(const std::string& foodname) const;

    // The board card's map position ((0, 0) without a card).
    eng::Vec2 MapPosition() const;
    // World position of the visible object (of this object when there is none).
    eng::Vec3 SpritePosition() const;
    int TotalFoodTypes() const {
        return m_totalFoodItems;
    }
    const std::string& FirstFoodItem() const {
        return m_item1FoodType;
    }
    int FirstFoodItemAmount() const {
        return m_item1FoodAmount;
    }
    const std::string& SecondFoodItem() const {
        return m_item2FoodType;
    }
    int SecondFoodItemAmount() const {
        return m_item2FoodAmount;
    }
    const std::string& ThirdFoodItem() const {
        return m_item3FoodType;
    }
    int ThirdFoodItemAmount() const {
        return m_item3FoodAmount;
    }
    GuestCard* GetGuestCard() const;

    // Draws the order; Init calls it once the visible object exists.
    void TestGuestInitialize();

private:
    std::string DrawDifferentKind(const std::string& first, const std::string& second);
};

}  // namespace tob
