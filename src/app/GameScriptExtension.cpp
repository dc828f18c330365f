/*
 * Carries out script commands on the running engine. CheckArguments parses a command's words into
 * a GameCommand and stores it in `checked`; Run takes it from there, so checking has to come
 * before running. The template Run then sends the command to the input queue, the profile, the
 * settings, the chef or a card. Card commands share one path: find the board and the card, refuse
 * the chef's card, clear what is there, and let the matching PutOn overload fill it. The running
 * functions return an empty string on success and a message on failure.
 */
#include "app/GameScriptExtension.h"

#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "app/GameScriptCommands.h"
#include "app/GameSnapshot.h"
#include "data/FoodRepository.h"
#include "data/GuestRepository.h"
#include "data/HazardRepository.h"
#include "data/SettingsKeys.h"
#include "data/UserSettingsRepository.h"
#include "game/board/MapInitializerEngine.h"
#include "game/board/MapManager.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/FortuneCookie.h"
#include "game/cards/Guest.h"
#include "game/cards/GuestCard.h"
#include "game/cards/Hazards.h"
#include "game/cards/Hero.h"
#include "game/cards/Item.h"
#include "game/tray/FoodTrayController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"

namespace tob {

namespace {

// Matches the three pairs of item fields that PutGuest writes on a Guest. Its two pointer arrays
// are indexed up to this count, so a larger number needs longer arrays.
constexpr int kMaxOrderLines = 3;

// Gives a pointer into the profile so that the caller can write the field, or null for a name not
// listed. Run writes through the result directly, so a field name that the parser accepts needs an
// entry here.
int* ProfileInt(UserData& profile, const std::string& field) {
    if (field == "coins") {
        return &profile.coins;
    }
    if (field == "coinsLastRound") {
        return &profile.coinsLastRound;
    }
    if (field == "highestScore") {
        return &profile.highestScore;
    }
    if (field == "totalScore") {
        return &profile.totalScore;
    }
    if (field == "highestGuest") {
        return &profile.highestGuest;
    }
    if (field == "totalGuest") {
        return &profile.totalGuest;
    }
    return nullptr;
}

// --- fixtures on the live board -------------------------------------------------------------

// Takes the card's content away so another can be put on it: its timer stops, its entity and
// the entity's picture go, and the card shows nothing.
void ClearCard(Card& card) {
    eng::Scene& scene = card.scene();
    card.HazardRemoveReset();
    if (card._entitySprite) {
        // A local list of the children, so destroying them in the loop does not change the list
        // being walked.
        std::vector<eng::Transform*> children = card._entitySprite->transform().Children();
        for (eng::Transform* child : children) {
            scene.Destroy(&child->gameObject());
        }
    }
    if (card.m_itemObject) {
        scene.Destroy(card.m_itemObject.Get());
    }
    // Comes after the destroy above, which still needs the handle to reach the object.
    card.m_itemObject.Reset();
    card.ResetCard();
    card._activeFood.Reset();
    card._activeGuest.Reset();
    card._activeHazard.Reset();
    card.m_maxHazardTime = 0;
    card.m_currentHazardTime = 0;
    if (card.m_timerObject) {
        card.m_timerObject->SetActive(false);
    }
    card.SetAmount(std::nullopt);
}

// Builds from the template when there is one and it yields an object; otherwise makes a bare
// object, and that is the one case where `name` is used. A bare object has no game component yet,
// so callers pass the result through ComponentOn.
eng::GameObject* MakeEntity(eng::Scene& scene, const eng::Template& builder, const char* name) {
    if (builder) {
        if (eng::GameObject* object = scene.Instantiate(builder)) {
            return object;
        }
    }
    return scene.CreateObject(name);
}

// Reuses the component a template already brought, so the object does not end up with two of the
// same type, and adds one to a bare object.
template <typename T>
T* ComponentOn(eng::GameObject* object) {
    T* component = object->GetComponent<T>();
    return component ? component : object->AddComponent<T>();
}

// The record is looked up before an object is made, so an unknown key leaves nothing stray in the
// scene. Run has cleared the card by then, so after the error the card stays empty.
std::string PutFood(Card& card, MapInitializerEngine& generator, const std::string& key, int amount) {
    FoodRepository* foods = FoodRepository::Instance();
    std::shared_ptr<const FoodData> record = foods ? foods->GetFoodByName(key) : nullptr;
    if (!record) {
        return "no food record \"" + key + "\"";
    }
    eng::GameObject* object = MakeEntity(card.scene(), generator._itemGameObject, "Food");
    Food* food = ComponentOn<Food>(object);
    // The food gets its values and its card first; only then is the finished entity handed to the
    // card.
    food->Init(record->value, record->name, record->effect, record->sprite, &card, amount);
    card.Init(food, object);
    return "";
}

// Expects one to three order lines, as the command's grammar has them. The lookup takes no name,
// so the script chooses the order and the timer but not which guest appears.
std::string PutGuest(Card& card, MapInitializerEngine& generator, const std::vector<script::OrderLine>& order,
                     int timer, int maxTimer) {
    GuestRepository* guests = GuestRepository::Instance();
    std::shared_ptr<const GuestData> record = guests ? guests->GetGuestByName() : nullptr;
    if (!record) {
        return "no guest record";
    }
    eng::GameObject* object = MakeEntity(card.scene(), generator.m_guestGameObject, "Guest");
    Guest* guest = ComponentOn<Guest>(object);
    guest->Init(&card, *record);
    // The order is written after the guest's Init, so it replaces whatever Init left in these
    // fields. The total is the count of lines that the snapshot later reads back.
    std::string* kinds[] = {&guest->m_item1FoodType, &guest->m_item2FoodType, &guest->m_item3FoodType};
    int* amounts[] = {&guest->m_item1FoodAmount, &guest->m_item2FoodAmount, &guest->m_item3FoodAmount};
    guest->m_totalFoodItems = static_cast<int>(order.size());
    // Runs over the three places even for a shorter order, so no old line survives. With two lines
    // given, the third gets an empty kind and amount 0.
    for (int i = 0; i < kMaxOrderLines; ++i) {
        const bool used = i < static_cast<int>(order.size());
        *kinds[i] = used ? order[static_cast<size_t>(i)].food : std::string();
        *amounts[i] = used ? order[static_cast<size_t>(i)].amount : 0;
    }
    // The guest's picture keeps its own copy of the order rows, so it is reset and told the new
    // record, count and rows. Without this it would go on showing what it had before the script's
    // order was written.
    if (GuestCard* look = guest->GetGuestCard()) {
        look->ResetCard();
        look->SetMyGuestData(record.get());
        look->m_foodTypeAmount = guest->m_totalFoodItems;
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string sprite = guest->GetFoodSprite(order[i].food);
            if (i == 0) {
                look->ConfigureFoodItem1(order[i].amount, sprite);
            } else if (i == 1) {
                look->ConfigureFoodItem2(order[i].amount, sprite);
            } else {
                look->ConfigureFoodItem3(order[i].amount, sprite);
            }
        }
    }
    card.Init(guest, object);
    // Follows the card's Init, so the script's timer stands over any value set there.
    card.SetTimerValues(timer, maxTimer);
    return "";
}

// The script decides the timer but not the kind, which is drawn at random. With no maximum in the
// command, the one number serves as both: `timer 5` passes 5 as the current value and 5 as the
// maximum.
std::string PutHazard(Card& card, MapInitializerEngine& generator, int timer) {
    HazardRepository* hazards = HazardRepository::Instance();
    std::shared_ptr<const HazardData> record = hazards ? hazards->GetRandomHazard() : nullptr;
    if (!record) {
        return "no hazard record";
    }
    eng::GameObject* object = MakeEntity(card.scene(), generator._itemGameObject, "Hazard");
    Hazards* hazard = ComponentOn<Hazards>(object);
    hazard->Name = record->name;
    hazard->Init(record->healthEffect, record->coinsEffect, record->foodEffect, record->sprite);
    card.Init(hazard, object);
    card.SetTimerValues(timer, timer);
    return "";
}

// Reaches the reward by way of a cookie: create one on the card, break it, then convert the same
// object into the reward. CreateFortuneCookie gives no result here, so a card without an item
// afterwards is read as a missing record.
std::string PutReward(Card& card, MapInitializerEngine& generator, const std::string& reward, int value) {
    generator.CreateFortuneCookie(&card);
    Item* cookie = card.GetItem();
    if (!cookie) {
        return "no fortune-cookie record";
    }
    if (cookie->m_spriteObject) {
        if (auto* look = cookie->m_spriteObject->GetComponent<FortuneCookie>()) {
            look->BreakCookie();
        }
    }
    // Fetched before ResetCard so the conversion has the object at hand, whatever the reset does
    // to the card's own reference.
    eng::GameObject* kept = card.m_itemObject.Get();
    card.ResetCard();
    if (reward == "Coin") {
        generator.ConvertCookieToCoin(&card, kept, value);
    } else if (reward == "Heart") {
        generator.ConvertCookieToHP(&card, kept, value);
    } else {
        // Takes every word other than Coin and Heart, so the choice of valid reward words is left
        // to the parser.
        generator.ConvertCookieToPoints(&card, kept, value);
    }
    // The conversions report nothing here, so success is judged by whether the card now holds an
    // item.
    return card.GetEntity() == ActiveEntity::Item ? "" : "no " + reward + " item record";
}

// Row goes first and column second, the order in which the snapshot reads them back from a card's
// x and y.
MapPoint PointOf(const script::BoardSlot& slot) {
    return {static_cast<float>(slot.row), static_cast<float>(slot.col)};
}

std::string Where(const script::BoardSlot& slot) {
    return slot.rowText + " " + slot.colText;
}

// Prefers the manager's own reference and falls back to a Hero component on the manager's object;
// null when there is neither. The snapshot looks in the same two places, so fixtures and snapshot
// speak of the same chef.
Hero* ChefOf(MapManager& manager) {
    Hero* hero = manager.Hero.Get();
    return hero ? hero : manager.GetComponent<Hero>();
}

// Decides which path a command takes in Run. A new card command has to be added here; otherwise it
// goes down the chef's path, where no RunOnChef overload accepts it and the build fails.
template <typename T>
constexpr bool kPutsOnACard = std::is_same_v<T, script::PutFood> || std::is_same_v<T, script::PutGuest> ||
                              std::is_same_v<T, script::PutHazard> || std::is_same_v<T, script::PutCookie> ||
                              std::is_same_v<T, script::PutReward> || std::is_same_v<T, script::ClearSlot>;

// Where the card now at a board position is on the screen; nothing off the board.
std::optional<eng::Vec2> CardScreenPoint(eng::Engine& engine, const MapPoint& at) {
    eng::Scene& scene = engine.scene();
    CardRepository* registry = scene.FindObjectOfType<CardRepository>();
    eng::Camera* camera = eng::Camera::Main(scene);
    // Gives the same empty result as a position without a card. RunTap therefore tests for the
    // registry and camera itself first, to tell the two cases apart in its message.
    if (!registry || !camera) {
        return std::nullopt;
    }
    Card* card = registry->GetCardAtPoint(at);
    if (!card) {
        return std::nullopt;
    }
    return camera->WorldToScreen(card->transform().Position());
}

std::string RunTap(const script::Tap& tap, eng::Engine& engine) {
    eng::Scene& scene = engine.scene();
    if (!scene.FindObjectOfType<CardRepository>() || !eng::Camera::Main(scene)) {
        return "tap: this screen has no board";
    }
    std::optional<eng::Vec2> point = CardScreenPoint(engine, PointOf(tap.slot));
    if (!point) {
        return "tap: no card at " + Where(tap.slot);
    }
    // The touch is held at one point for a single frame. The release is queued after that frame
    // has run, so it waits for the next frame the engine steps; queued earlier, press and release
    // would fall in the same one.
    engine.input().QueueFingerDown(0, *point);
    engine.input().QueueFingerMove(0, *point);
    engine.Frame(ScriptRunner::kFrameSeconds);
    engine.input().QueueFingerUp(0);
    return "";
}

// Applies the change to the profile in memory and then saves it. When saving fails the message
// says so, but the change in memory stays.
std::string RunProfile(const std::function<void(UserData&)>& change) {
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    if (!profile) {
        return "set profile: no profile on this screen";
    }
    change(profile->UserData);
    return profile->Save() ? "" : "set profile: the profile could not be saved";
}

// The maximum is left alone unless the command gave one, and health is not compared with it.
std::string RunOnChef(Hero& hero, const script::SetHeroHealth& set) {
    hero.Health = set.health;
    if (set.maxHealth) {
        hero.MaxHealth = *set.maxHealth;
    }
    // Health was written straight into the field, so the tray's label is brought up to date by
    // hand.
    if (FoodTrayController* tray = hero.m_foodTrayController.Get()) {
        tray->SetHealthLabel(hero.m_hpText, hero.Health);
    }
    return "";
}

std::string RunOnChef(Hero& hero, const script::SetHeroFood& set) {
    hero.SetFoodAmount(set.food, set.amount);
    return "";
}

// The PutOn overloads unpack a command for the function that does the work, and Run picks one by
// the command's type. Each finds the card already cleared, and a new card command needs its own
// overload.
std::string PutOn(Card& card, MapInitializerEngine& generator, const script::PutFood& put) {
    return PutFood(card, generator, put.food, put.amount);
}

std::string PutOn(Card& card, MapInitializerEngine& generator, const script::PutGuest& put) {
    return PutGuest(card, generator, put.order, put.timer, put.maxTimer);
}

std::string PutOn(Card& card, MapInitializerEngine& generator, const script::PutHazard& put) {
    return PutHazard(card, generator, put.timer);
}

// The creation reports nothing here, so the card's entity tells whether it worked.
std::string PutOn(Card& card, MapInitializerEngine& generator, const script::PutCookie&) {
    generator.CreateFortuneCookie(&card);
    return card.GetEntity() == ActiveEntity::Item ? "" : "no fortune-cookie record";
}

std::string PutOn(Card& card, MapInitializerEngine& generator, const script::PutReward& put) {
    return PutReward(card, generator, put.reward, put.value);
}

// Nothing is left to do, because Run has cleared the card before it calls PutOn.
std::string PutOn(Card&, MapInitializerEngine&, const script::ClearSlot&) {
    return "";
}

}  // namespace

bool GameScriptExtension::Knows(const std::string& command) const {
    return command == "tap" || command == "set";
}

// Fills `checked` only when parsing succeeds; otherwise it is left as it was and the parser's
// message goes back to the caller.
std::string GameScriptExtension::CheckArguments(ScriptCommand& command) const {
    std::string error;
    std::optional<script::GameCommand> parsed = script::ParseGameCommand(command, error);
    if (parsed) {
        // The whole variant is stored, not the struct inside it, because Run asks for exactly a
        // GameCommand and would get null for another type.
        command.checked = std::move(*parsed);
    }
    return error;
}

std::string GameScriptExtension::Run(const ScriptCommand& command, eng::Engine& engine) {
    // The pointer form of any_cast gives null for an empty or different value instead of throwing,
    // so an unchecked command ends in a message.
    const auto* parsed = std::any_cast<script::GameCommand>(&command.checked);
    if (!parsed) {
        return command.name + " was not checked before it ran";
    }
    // The visited value is one of the command structs, so this call goes to the template Run and
    // not back into this function.
    return std::visit([&](const auto& c) { return Run(c, engine); }, *parsed);
}

std::optional<eng::Vec2> GameScriptExtension::Locate(const std::vector<std::string>& target, eng::Engine& engine) {
    if (target.size() != 3 || target[0] != "card") {
        return std::nullopt;
    }
    std::optional<int> row = script::ParseInt(target[1]);
    std::optional<int> col = script::ParseInt(target[2]);
    // ParseInt accepts a whole word or nothing, so `card 1 2x` has no place while `card 1 2` means
    // row 1, column 2.
    if (!row || !col) {
        return std::nullopt;
    }
    return CardScreenPoint(engine, MapPoint{static_cast<float>(*row), static_cast<float>(*col)});
}

// The branches are chosen while compiling, so a command's version holds just its own branch. That
// is required, since members such as `field` or `slot` exist in some command types and not in
// others.
template <typename Command>
std::string GameScriptExtension::Run(const Command& command, eng::Engine& engine) {
    if constexpr (std::is_same_v<Command, script::Tap>) {
        return RunTap(command, engine);
    } else if constexpr (std::is_same_v<Command, script::SetProfileHero>) {
        return RunProfile([&](UserData& profile) { profile.currentHero = command.hero; });
    } else if constexpr (std::is_same_v<Command, script::SetProfileNumber>) {
        return RunProfile([&](UserData& profile) { *ProfileInt(profile, command.field) = command.value; });
    } else if constexpr (std::is_same_v<Command, script::SetSetting>) {
        // The player's name is text whatever it looks like; other keys are integers when they
        // read as one.
        std::optional<int> number =
            command.key == SettingsKeys::kPlayerName ? std::nullopt : script::ParseInt(command.value);
        // The value's look decides its stored type: `12` is kept as an integer and `on` as text,
        // while a player name of `12` remains text.
        if (number) {
            engine.settings().SetInt(command.key, *number);
        } else {
            engine.settings().SetString(command.key, command.value);
        }
        return "";
    } else {
        constexpr bool kOnCard = kPutsOnACard<Command>;
        MapManager* manager = engine.scene().FindObjectOfType<MapManager>();
        if (!manager) {
            return std::string(kOnCard ? "set card" : "set hero") + ": this screen has no board";
        }
        if constexpr (!kOnCard) {
            Hero* hero = ChefOf(*manager);
            if (!hero) {
                return "set hero: the board has no chef";
            }
            return RunOnChef(*hero, command);
        } else {
            CardRepository* registry = engine.scene().FindObjectOfType<CardRepository>();
            MapInitializerEngine* generator = manager->_mapInitializer.Get();
            if (!registry || !generator) {
                return "set card: the board is not set up";
            }
            Card* card = registry->GetCardAtPoint(PointOf(command.slot));
            if (!card) {
                return "set card: no card at " + Where(command.slot);
            }
            // Tested before ClearCard, which would otherwise take the chef's own content off the
            // board.
            if (card->IsHeroCard || card->GetEntity() == ActiveEntity::Hero) {
                return "set card: " + Where(command.slot) + " is the chef's card";
            }
            // Runs after the checks above, so a command refused by them leaves the board
            // untouched.
            ClearCard(*card);
            return PutOn(*card, *generator, command);
        }
    }
}

void GameScriptExtension::AddToSnapshot(nlohmann::json& snapshot, eng::Engine& engine) {
    AddGameSnapshot(snapshot, engine);
}

}  // namespace tob
