#include "app/GameScriptExtension.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "data/CoinManager.h"
#include "data/FoodData.h"
#include "data/FoodRepository.h"
#include "data/GuestRepository.h"
#include "data/HazardRepository.h"
#include "data/ItemRepository.h"
#include "data/SettingsKeys.h"
#include "data/UserSettingsRepository.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/FortuneCookie.h"
#include "game/cards/Hazards.h"
#include "game/cards/Item.h"
#include "game/board/MapInitializerEngine.h"
#include "game/board/MapManager.h"
#include "game/tray/FoodTrayController.h"
#include "game/rules/FoodTypeGoal.h"
#include "game/cards/Guest.h"
#include "game/cards/GuestCard.h"
#include "game/cards/Hero.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"
#include "ui/BaseEngine.h"

namespace tob {

namespace {

using json = nlohmann::json;

constexpr int kBoardSize = 3;
constexpr int kMaxOrderLines = 3;

struct OrderLine {
    std::string food;
    int amount = 0;
};

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

bool IsFoodKey(const std::string& key) {
    return std::find(FoodData::kFoodKeys.begin(), FoodData::kFoodKeys.end(), key) != FoodData::kFoodKeys.end();
}

std::string FoodKeyList() {
    std::string list;
    for (const char* key : FoodData::kFoodKeys) {
        list += list.empty() ? key : std::string(", ") + key;
    }
    return list;
}

// "KEY:N[,KEY:N[,KEY:N]]"; an empty result and a reason when the order is not one.
std::vector<OrderLine> ParseOrder(const std::string& text, std::string& error) {
    std::vector<OrderLine> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = part.find(':');
        if (colon == std::string::npos) {
            error = "order line \"" + part + "\" is not KEY:N";
            return {};
        }
        OrderLine line{part.substr(0, colon), 0};
        std::optional<int> amount = ParseInt(part.substr(colon + 1));
        if (!IsFoodKey(line.food)) {
            error = "\"" + line.food + "\" is not a food key (" + FoodKeyList() + ")";
            return {};
        }
        if (!amount || *amount < 1) {
            error = "order amount \"" + part.substr(colon + 1) + "\" is not a whole number of at least 1";
            return {};
        }
        for (const OrderLine& earlier : lines) {
            if (earlier.food == line.food) {
                error = "food \"" + line.food + "\" is ordered twice";
                return {};
            }
        }
        line.amount = *amount;
        lines.push_back(line);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (lines.empty() || static_cast<int>(lines.size()) > kMaxOrderLines) {
        error = "an order has 1 to 3 lines";
        return {};
    }
    return lines;
}

const char* const kProfileIntFields[] = {"coins",         "coinsLastRound", "highestScore",
                                         "totalScore",    "highestGuest",   "totalGuest"};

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

bool IsProfileField(const std::string& field) {
    if (field == "currentHero") {
        return true;
    }
    return std::any_of(std::begin(kProfileIntFields), std::end(kProfileIntFields),
                       [&](const char* name) { return field == name; });
}

std::string CheckPosition(const std::vector<std::string>& a, size_t first) {
    if (a.size() < first + 2) {
        return "needs ROW COL";
    }
    for (size_t i = first; i < first + 2; ++i) {
        std::optional<int> v = ParseInt(a[i]);
        if (!v || *v < 0 || *v >= kBoardSize) {
            return "\"" + a[i] + "\" is not a board row or column (0 to 2)";
        }
    }
    return "";
}

std::string CheckCardFixture(const std::vector<std::string>& a) {
    // a: card ROW COL KIND ...
    if (std::string bad = CheckPosition(a, 1); !bad.empty()) {
        return "set card: " + bad;
    }
    if (a.size() < 4) {
        return "set card ROW COL: needs a content (food, guest, hazard, cookie, reward, empty)";
    }
    const std::string& kind = a[3];
    if (kind == "food") {
        if (a.size() != 6) {
            return "set card ROW COL food KEY AMOUNT";
        }
        if (!IsFoodKey(a[4])) {
            return "\"" + a[4] + "\" is not a food key (" + FoodKeyList() + ")";
        }
        std::optional<int> amount = ParseInt(a[5]);
        if (!amount || *amount < 1) {
            return "food amount \"" + a[5] + "\" is not a whole number of at least 1";
        }
        return "";
    }
    if (kind == "guest") {
        if (a.size() != 7 && a.size() != 9) {
            return "set card ROW COL guest KEY:N[,KEY:N[,KEY:N]] timer T [max M]";
        }
        std::string error;
        ParseOrder(a[4], error);
        if (!error.empty()) {
            return "guest order: " + error;
        }
        if (a[5] != "timer") {
            return "guest: expected \"timer\", found \"" + a[5] + "\"";
        }
        std::optional<int> timer = ParseInt(a[6]);
        if (!timer || *timer < 0) {
            return "guest timer \"" + a[6] + "\" is not a whole number of at least 0";
        }
        if (a.size() == 9) {
            std::optional<int> most = ParseInt(a[8]);
            if (a[7] != "max") {
                return "guest: expected \"max\", found \"" + a[7] + "\"";
            }
            if (!most || *most < 1 || *most < *timer) {
                return "guest timer max \"" + a[8] + "\" is not a whole number of at least 1 and the timer";
            }
        }
        return "";
    }
    if (kind == "hazard") {
        if (a.size() != 6 || a[4] != "timer") {
            return "set card ROW COL hazard timer T";
        }
        std::optional<int> timer = ParseInt(a[5]);
        if (!timer || *timer < 0) {
            return "hazard timer \"" + a[5] + "\" is not a whole number of at least 0";
        }
        return "";
    }
    if (kind == "cookie" || kind == "empty") {
        return a.size() == 4 ? "" : "set card ROW COL " + kind + " takes nothing more";
    }
    if (kind == "reward") {
        if (a.size() != 6 || (a[4] != "Coin" && a[4] != "Heart" && a[4] != "Points")) {
            return "set card ROW COL reward Coin|Heart|Points VALUE";
        }
        std::optional<int> value = ParseInt(a[5]);
        if (!value || *value < 0) {
            return "reward value \"" + a[5] + "\" is not a whole number of at least 0";
        }
        return "";
    }
    return "set card: unknown content \"" + kind + "\" (food, guest, hazard, cookie, reward, empty)";
}

// --- fixtures on the live board -------------------------------------------------------------

// Takes the card's content away so another can be put on it: its timer stops, its entity and
// the entity's picture go, and the card shows nothing.
void ClearCard(Card& card) {
    eng::Scene& scene = card.scene();
    card.HazardRemoveReset();
    if (card._entitySprite) {
        std::vector<eng::Transform*> children = card._entitySprite->transform().Children();
        for (eng::Transform* child : children) {
            scene.Destroy(&child->gameObject());
        }
    }
    if (card.m_itemObject) {
        scene.Destroy(card.m_itemObject.Get());
    }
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
    if (card.m_foodAmountText) {
        card.m_foodAmountText->text.clear();
    }
}

eng::GameObject* MakeEntity(eng::Scene& scene, const eng::Template& builder, const char* name) {
    if (builder) {
        if (eng::GameObject* object = scene.Instantiate(builder)) {
            return object;
        }
    }
    return scene.CreateObject(name);
}

template <typename T>
T* ComponentOn(eng::GameObject* object) {
    T* component = object->GetComponent<T>();
    return component ? component : object->AddComponent<T>();
}

std::string PutFood(Card& card, MapInitializerEngine& generator, const std::string& key, int amount) {
    FoodRepository* foods = FoodRepository::Instance();
    std::shared_ptr<const FoodData> record = foods ? foods->GetFoodByName(key) : nullptr;
    if (!record) {
        return "no food record \"" + key + "\"";
    }
    eng::GameObject* object = MakeEntity(card.scene(), generator._itemGameObject, "Food");
    Food* food = ComponentOn<Food>(object);
    food->Init(record->value, record->name, record->effect, record->sprite, &card, amount);
    card.Init(food, object);
    return "";
}

std::string PutGuest(Card& card, MapInitializerEngine& generator, const std::vector<OrderLine>& order, int timer,
                     int maxTimer) {
    GuestRepository* guests = GuestRepository::Instance();
    std::shared_ptr<const GuestData> record = guests ? guests->GetGuestByName() : nullptr;
    if (!record) {
        return "no guest record";
    }
    eng::GameObject* object = MakeEntity(card.scene(), generator.m_guestGameObject, "Guest");
    Guest* guest = ComponentOn<Guest>(object);
    guest->Init(&card, *record);
    std::string* kinds[] = {&guest->m_item1FoodType, &guest->m_item2FoodType, &guest->m_item3FoodType};
    int* amounts[] = {&guest->m_item1FoodAmount, &guest->m_item2FoodAmount, &guest->m_item3FoodAmount};
    guest->m_totalFoodItems = static_cast<int>(order.size());
    for (int i = 0; i < kMaxOrderLines; ++i) {
        const bool used = i < static_cast<int>(order.size());
        *kinds[i] = used ? order[static_cast<size_t>(i)].food : std::string();
        *amounts[i] = used ? order[static_cast<size_t>(i)].amount : 0;
    }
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
    card.SetTimerValues(timer, maxTimer);
    return "";
}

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
    eng::GameObject* kept = card.m_itemObject.Get();
    card.ResetCard();
    if (reward == "Coin") {
        generator.ConvertCookieToCoin(&card, kept, value);
    } else if (reward == "Heart") {
        generator.ConvertCookieToHP(&card, kept, value);
    } else {
        generator.ConvertCookieToPoints(&card, kept, value);
    }
    return card.GetEntity() == ActiveEntity::Item ? "" : "no " + reward + " item record";
}

// --- snapshot parts -------------------------------------------------------------------------

json Pair(IntPair pair) {
    return json::array({pair.x, pair.y});
}

std::string RewardName(const std::string& itemName) {
    if (itemName.empty() || itemName == MapInitializerEngine::kFortuneCookieName) {
        return itemName;
    }
    std::string name = itemName;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

json CardJson(const Card& card) {
    json c = json::object();
    c["row"] = static_cast<int>(card.MapPosition.x);
    c["col"] = static_cast<int>(card.MapPosition.y);
    c["entity"] = ActiveEntityName(card.GetEntity());
    auto timer = [&]() { return json{{"current", card.m_currentHazardTime}, {"max", card.m_maxHazardTime}}; };
    switch (card.GetEntity()) {
    case ActiveEntity::Food:
        if (Food* food = card.GetFood()) {
            c["name"] = food->Name;
            c["amount"] = food->m_amount;
        }
        break;
    case ActiveEntity::Guest:
        c["timer"] = timer();
        if (Guest* guest = card.GetGuest()) {
            json order = json::array();
            const std::string* kinds[] = {&guest->m_item1FoodType, &guest->m_item2FoodType, &guest->m_item3FoodType};
            const int amounts[] = {guest->m_item1FoodAmount, guest->m_item2FoodAmount, guest->m_item3FoodAmount};
            for (int i = 0; i < std::min(guest->m_totalFoodItems, kMaxOrderLines); ++i) {
                order.push_back({{"food", *kinds[i]}, {"amount", amounts[i]}});
            }
            c["order"] = order;
        }
        break;
    case ActiveEntity::Hazard:
        c["timer"] = timer();
        if (Hazards* hazard = card.GetHazard()) {
            c["name"] = hazard->Name;
        }
        break;
    case ActiveEntity::Item:
        if (Item* item = card.GetItem()) {
            c["name"] = RewardName(item->Name);
            if (item->Name != MapInitializerEngine::kFortuneCookieName) {
                c["value"] = item->Value;
            }
        }
        break;
    default:
        break;
    }
    return c;
}

}  // namespace

bool GameScriptExtension::Knows(const std::string& command) const {
    return command == "tap" || command == "set";
}

std::string GameScriptExtension::CheckArguments(const ScriptCommand& command) const {
    const std::vector<std::string>& a = command.args;
    if (command.name == "tap") {
        if (a.size() != 2) {
            return "tap ROW COL";
        }
        return CheckPosition(a, 0);
    }
    if (a.empty()) {
        return "set: needs hero, card, profile or setting";
    }
    if (a[0] == "hero") {
        if (a.size() >= 2 && a[1] == "health") {
            if (a.size() != 3 && a.size() != 5) {
                return "set hero health H [max M]";
            }
            if (!ParseInt(a[2])) {
                return "health \"" + a[2] + "\" is not a whole number";
            }
            if (a.size() == 5 && (a[3] != "max" || !ParseInt(a[4]) || *ParseInt(a[4]) < 1)) {
                return "set hero health H max M (M a whole number of at least 1)";
            }
            return "";
        }
        if (a.size() >= 2 && a[1] == "food") {
            if (a.size() != 4) {
                return "set hero food KEY N";
            }
            if (!IsFoodKey(a[2])) {
                return "\"" + a[2] + "\" is not a food key (" + FoodKeyList() + ")";
            }
            std::optional<int> amount = ParseInt(a[3]);
            if (!amount || *amount < 0) {
                return "food count \"" + a[3] + "\" is not a whole number of at least 0";
            }
            return "";
        }
        return "set hero: health or food";
    }
    if (a[0] == "card") {
        return CheckCardFixture(a);
    }
    if (a[0] == "profile") {
        if (a.size() != 3) {
            return "set profile FIELD VALUE";
        }
        if (!IsProfileField(a[1])) {
            return "set profile: unknown field \"" + a[1] +
                   "\" (currentHero, coins, coinsLastRound, highestScore, totalScore, highestGuest, totalGuest)";
        }
        if (a[1] != "currentHero" && !ParseInt(a[2])) {
            return "profile " + a[1] + " \"" + a[2] + "\" is not a whole number";
        }
        return "";
    }
    if (a[0] == "setting") {
        return a.size() == 3 ? "" : "set setting KEY VALUE";
    }
    return "set: unknown fixture \"" + a[0] + "\" (hero, card, profile, setting)";
}

std::string GameScriptExtension::Run(const ScriptCommand& command, eng::Engine& engine) {
    if (command.name == "tap") {
        return Tap(command, engine);
    }
    return Set(command, engine);
}

std::string GameScriptExtension::Tap(const ScriptCommand& command, eng::Engine& engine) {
    eng::Scene& scene = engine.scene();
    CardRepository* registry = scene.FindObjectOfType<CardRepository>();
    eng::Camera* camera = eng::Camera::Main(scene);
    if (!registry || !camera) {
        return "tap: this screen has no board";
    }
    MapPoint at{static_cast<float>(*ParseInt(command.args[0])), static_cast<float>(*ParseInt(command.args[1]))};
    Card* card = registry->GetCardAtPoint(at);
    if (!card) {
        return "tap: no card at " + command.args[0] + " " + command.args[1];
    }
    eng::Vec2 point = camera->WorldToScreen(card->transform().Position());
    engine.input().QueueFingerDown(0, point);
    engine.input().QueueFingerMove(0, point);
    engine.Frame(ScriptRunner::kFrameSeconds);
    engine.input().QueueFingerUp(0);
    return "";
}

std::string GameScriptExtension::Set(const ScriptCommand& command, eng::Engine& engine) {
    const std::vector<std::string>& a = command.args;
    eng::Scene& scene = engine.scene();
    if (a[0] == "profile") {
        UserSettingsRepository* profile = UserSettingsRepository::Instance();
        if (!profile) {
            return "set profile: no profile on this screen";
        }
        if (a[1] == "currentHero") {
            profile->UserData.currentHero = a[2];
        } else {
            *ProfileInt(profile->UserData, a[1]) = *ParseInt(a[2]);
        }
        return profile->Save() ? "" : "set profile: the profile could not be saved";
    }
    if (a[0] == "setting") {
        // The player's name is text whatever it looks like; other keys are integers when they
        // read as one.
        std::optional<int> number = a[1] == SettingsKeys::kPlayerName ? std::nullopt : ParseInt(a[2]);
        if (number) {
            engine.settings().SetInt(a[1], *number);
        } else {
            engine.settings().SetString(a[1], a[2]);
        }
        return "";
    }
    MapManager* manager = scene.FindObjectOfType<MapManager>();
    if (!manager) {
        return "set " + a[0] + ": this screen has no board";
    }
    if (a[0] == "hero") {
        Hero* hero = manager->Hero.Get();
        if (!hero) {
            hero = manager->GetComponent<Hero>();
        }
        if (!hero) {
            return "set hero: the board has no chef";
        }
        if (a[1] == "food") {
            hero->SetFoodAmount(a[2], *ParseInt(a[3]));
            return "";
        }
        hero->Health = *ParseInt(a[2]);
        if (a.size() == 5) {
            hero->MaxHealth = *ParseInt(a[4]);
        }
        if (FoodTrayController* tray = hero->m_foodTrayController.Get()) {
            tray->SetHealthLabel(hero->m_hpText, hero->Health);
        }
        return "";
    }
    // set card ROW COL ...
    CardRepository* registry = scene.FindObjectOfType<CardRepository>();
    MapInitializerEngine* generator = manager->_mapInitializer.Get();
    if (!registry || !generator) {
        return "set card: the board is not set up";
    }
    Card* card = registry->GetCardAtPoint({static_cast<float>(*ParseInt(a[1])), static_cast<float>(*ParseInt(a[2]))});
    if (!card) {
        return "set card: no card at " + a[1] + " " + a[2];
    }
    if (card->IsHeroCard || card->GetEntity() == ActiveEntity::Hero) {
        return "set card: " + a[1] + " " + a[2] + " is the chef's card";
    }
    ClearCard(*card);
    const std::string& kind = a[3];
    if (kind == "food") {
        return PutFood(*card, *generator, a[4], *ParseInt(a[5]));
    }
    if (kind == "guest") {
        std::string error;
        std::vector<OrderLine> order = ParseOrder(a[4], error);
        int timer = *ParseInt(a[6]);
        int most = a.size() == 9 ? *ParseInt(a[8]) : timer;
        return PutGuest(*card, *generator, order, timer, most);
    }
    if (kind == "hazard") {
        return PutHazard(*card, *generator, *ParseInt(a[5]));
    }
    if (kind == "cookie") {
        generator->CreateFortuneCookie(card);
        return card->GetEntity() == ActiveEntity::Item ? "" : "no fortune-cookie record";
    }
    if (kind == "reward") {
        return PutReward(*card, *generator, a[4], *ParseInt(a[5]));
    }
    return "";
}

void GameScriptExtension::AddToSnapshot(json& snapshot, eng::Engine& engine) {
    eng::Scene& scene = engine.scene();
    if (BaseEngine* controller = scene.FindObjectOfType<BaseEngine>()) {
        snapshot["popups"] = controller->OpenPopupPaths();
    }
    if (UserSettingsRepository* profile = scene.FindObjectOfType<UserSettingsRepository>()) {
        snapshot["profile"] = profile->UserData.ToJson();
    }
    CoinManager* coins = scene.FindObjectOfType<CoinManager>();
    MapManager* manager = scene.FindObjectOfType<MapManager>();
    if (coins) {
        json c = json::object();
        c["run"] = coins->Coins;
        if (UserSettingsRepository* profile = scene.FindObjectOfType<UserSettingsRepository>()) {
            c["profile"] = profile->UserData.coins;
        }
        snapshot["coins"] = c;
    }
    if (!manager) {
        return;
    }
    snapshot["busy"] = manager->m_isBusy;
    snapshot["tutorialBusy"] = manager->m_isTutorialBusy;
    snapshot["dead"] = manager->_deathAlready;

    Hero* hero = manager->Hero.Get();
    if (!hero) {
        hero = manager->GetComponent<Hero>();
    }
    if (hero) {
        json h = json::object();
        MapPoint at = hero->MapPosition();
        h["row"] = static_cast<int>(at.x);
        h["col"] = static_cast<int>(at.y);
        h["name"] = hero->Name;
        h["health"] = hero->Health;
        h["maxHealth"] = hero->MaxHealth;
        h["points"] = hero->m_points;
        json food = json::object();
        for (const char* key : FoodData::kFoodKeys) {
            food[key] = hero->GetFoodAmount(key);
        }
        h["food"] = food;
        snapshot["hero"] = h;
        if (FoodTrayController* tray = hero->m_foodTrayController.Get()) {
            json t = json::object();
            for (const char* key : FoodData::kFoodKeys) {
                t[key] = tray->ShownFoodCount(key);
            }
            t["points"] = tray->ShownPoints();
            t["guests"] = tray->ShownGuests();
            t["health"] = tray->ShownHealth();
            snapshot["tray"] = t;
        }
    }
    if (CardRepository* registry = scene.FindObjectOfType<CardRepository>()) {
        json cards = json::array();
        for (Card* card : registry->LiveCards()) {
            cards.push_back(CardJson(*card));
        }
        snapshot["cards"] = cards;
    }
    if (PacingSystem* pacing = scene.FindObjectOfType<PacingSystem>()) {
        json p = json::object();
        p["level"] = pacing->CurrentPacingLevel();
        p["movesInLevel"] = pacing->MovesLevelUp().currentLevelUpAmount;
        p["levelLength"] = pacing->MovesLevelUp().levelUpAmount;
        const CardTypeSpawnPercentages& shares = pacing->CurrentSpawnPercentages();
        p["percentages"] = {{"fortuneCookie", shares.fortuneCookie},
                            {"hazard", shares.hazard},
                            {"guest", shares.guest},
                            {"food", shares.food}};
        p["windows"] = {{"cookie", Pair(pacing->CookieSpawnRange())},
                        {"hazard", Pair(pacing->HazardSpawnRange())},
                        {"guest", Pair(pacing->GuestSpawnRange())},
                        {"food", Pair(pacing->FoodSpawnRange())}};
        p["guestTimerRange"] = Pair(pacing->CurrentGuestTimerRange());
        p["hazardTimerRange"] = Pair(pacing->CurrentHazardTimerRange());
        json enabled = json::array();
        for (const FoodType& type : pacing->EnabledFoodTypes()) {
            enabled.push_back(FoodKeyOf(type.m_foodType));
        }
        p["enabledFoods"] = enabled;
        snapshot["pacing"] = p;
    }
    if (RewardManager* rewards = scene.FindObjectOfType<RewardManager>()) {
        snapshot["reward"] = {{"combo", rewards->CurrentComboCount()},
                              {"score", rewards->Player1CurrentScore()},
                              {"guestsServed", rewards->Player1ServedGuests()},
                              {"scoreToAdd", rewards->AddedScoreValue()},
                              {"coinsToAdd", rewards->AddedCoins()}};
    }
}

}  // namespace tob
