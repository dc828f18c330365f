/*
 * Assembles the playable board scene in code and registers the templates its cards and entities
 * are made from. RegisterTemplates ties paths to builders; Build creates the camera, slots, cards,
 * services, canvas and controller, and wires them by setting their fields directly. The order
 * inside Build matters: the framing is applied before the cards are stacked on a spawn place, the
 * services are configured before the controller exists, and the run begins before MapManager is
 * added. Tutorial mode follows the same path, but applies its own settings last and skips the
 * goals popup and the start of a run.
 */
#include "game/board/GameScreen.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/CoinManager.h"
#include "data/FoodData.h"
#include "data/UserSettingsRepository.h"
#include "game/board/BoardFraming.h"
#include "game/board/CombatEngine.h"
#include "game/board/MapInitializerEngine.h"
#include "game/board/MapManager.h"
#include "game/board/MovementEngine.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/FortuneCookie.h"
#include "game/cards/Guest.h"
#include "game/cards/Hazards.h"
#include "game/cards/Hero.h"
#include "game/cards/HeroCardArrows.h"
#include "game/cards/Item.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "game/rules/RunSession.h"
#include "game/tray/FoodTrayController.h"
#include "game/tray/FoodTrayTemplates.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CameraBackdrop.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SnapshotText.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace tob {

namespace {

// Defaults of the screen's tuning (assets/screens/Game.json holds the values in use).
constexpr float kDefaultSlotSpacingX = 2.7f;
constexpr float kDefaultSlotSpacingY = 3.5f;
constexpr float kDefaultBoardCenterY = -1.2f;
constexpr float kDefaultHudTop = 440.0f;
constexpr float kDefaultBoardMarginBottom = 40.0f;
constexpr float kDefaultBoardMarginSide = 20.0f;
constexpr float kDefaultArrowOffset = 1.45f;
constexpr float kEntityPictureSize = 1.7f;
constexpr float kChefPictureSize = 2.0f;
constexpr float kBoardBackgroundWidth = 8.6f;
constexpr float kBoardBackgroundHeight = 11.2f;
// The backdrop and the board picture both sit at z 1, so these orders are what keeps the
// restaurant behind the board. Entity pictures use order 3 and stay above both.
constexpr int kBackdropOrder = -20;
constexpr int kBoardBackgroundOrder = -10;
constexpr float kBackdropZ = 1.0f;

constexpr float kCameraZ = -10.0f;

// A missing or empty entry quietly gives the fallback, while text that is not a colour also logs
// an error naming the file and key, so a typing mistake in the tuning shows up without stopping
// the screen.
eng::Color TuningColor(const eng::ScreenTuning& tuning, const std::string& key, eng::Color fallback) {
    std::string hex = tuning.String(key, "");
    if (hex.empty()) {
        return fallback;
    }
    if (auto colour = eng::Color::FromHex(hex)) {
        return *colour;
    }
    eng::Log::Error(tuning.File() + ": \"" + key + "\" is not a colour (#RRGGBB)");
    return fallback;
}

eng::Template SizedPicture(const std::string& picture, float size) {
    // The returned builder runs long after this call, so it captures the path and size by value.
    // References would dangle, because callers pass in short-lived strings.
    return [picture, size](eng::Scene& scene) {
        // The object is named after the last part of the path, so "Items/FortuneCookie" would give
        // "FortuneCookie"; a path without a slash is used whole.
        size_t slash = picture.rfind('/');
        eng::GameObject* object = scene.CreateObject(slash == std::string::npos ? picture : picture.substr(slash + 1));
        auto* renderer = object->AddComponent<eng::SpriteRenderer>(picture);
        renderer->size = {size, size};
        renderer->sortingOrder = 3;
        return object;
    };
}

// The board's own templates for these paths; a path that names a picture would otherwise make
// the bare picture object at the picture's natural size.
void RegisterBoardTemplate(eng::Resources& resources, const std::string& path, eng::Template builder) {
    if (!path.empty()) {
        resources.RegisterTemplate(path, std::move(builder));
    }
}

// Registers sized pictures for every record of a content file whose `key` names a picture.
void RegisterContentPictures(eng::Resources& resources, const std::string& file, const char* key, float size) {
    std::optional<std::string> text = resources.ReadText(file);
    if (!text) {
        return;
    }
    // Parsing with exceptions turned off yields a discarded value for malformed text. That value
    // is not an object, so the check below also covers broken JSON and the file simply registers
    // nothing.
    nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (!data.is_object() || !data.contains("gameData") || !data["gameData"].is_array()) {
        return;
    }
    for (const nlohmann::json& record : data["gameData"]) {
        // Records without a text value under the key are skipped one at a time, so one incomplete
        // record does not keep the others from getting their pictures.
        if (record.is_object() && record.contains(key) && record[key].is_string()) {
            std::string path = record[key].get<std::string>();
            RegisterBoardTemplate(resources, path, SizedPicture(path, size));
        }
    }
}

eng::GameObject* Place(eng::Scene& scene, const std::string& name, eng::Vec3 at) {
    eng::GameObject* object = scene.CreateObject(name);
    object->transform().localPosition = at;
    return object;
}

// Returns a copy of the named section, or an empty object when it is absent or of another type, so
// the Configure calls are handed an object whatever the file holds.
nlohmann::json Section(const nlohmann::json& values, const char* name) {
    if (values.is_object() && values.contains(name) && values[name].is_object()) {
        return values[name];
    }
    return nlohmann::json::object();
}

}  // namespace

void GameScreen::RegisterTemplates(eng::Resources& resources) {
    RegisterBoardTemplate(resources, kCardTemplate, &Card::BuildTemplate);
    // One entity carries all three components because the generator uses this template for food,
    // hazards and cookies alike and picks the component it needs with GetComponent. Removing one
    // here makes the generator add it to each new entity instead.
    RegisterBoardTemplate(resources, kItemEntityTemplate, [](eng::Scene& scene) {
        eng::GameObject* object = scene.CreateObject("Entity");
        object->AddComponent<Food>();
        object->AddComponent<Hazards>();
        object->AddComponent<Item>();
        return object;
    });
    RegisterBoardTemplate(resources, kGuestEntityTemplate, [](eng::Scene& scene) {
        eng::GameObject* object = scene.CreateObject("GuestEntity");
        object->AddComponent<Guest>();
        return object;
    });
    RegisterBoardTemplate(resources, "Items/FortuneCookie", &FortuneCookie::BuildTemplate);
    // The built-in food keys are registered without reading any file, so they have sized pictures
    // even if foods.json is missing. A path that the content file names again gets the same size,
    // so the two registrations agree.
    for (const char* key : FoodData::kFoodKeys) {
        std::string path = std::string("Foods/") + key;
        RegisterBoardTemplate(resources, path, SizedPicture(path, kEntityPictureSize));
    }
    RegisterContentPictures(resources, "data/foods.json", "sprite", kEntityPictureSize);
    RegisterContentPictures(resources, "data/hazards.json", "sprite", kEntityPictureSize);
    // Chefs get the larger picture size, 2.0 against 1.7 for entities, and their records keep the
    // path under a different key.
    RegisterContentPictures(resources, "data/heroes.json", "objectlocation", kChefPictureSize);
}

void GameScreen::Build(eng::Scene& scene, const eng::ScreenTuning& screenTuning, bool tutorial) {
    eng::Engine& engine = eng::Engine::Get();
    // The tutorial screens are the game screen: they play by the game's tuning.
    eng::ScreenTuning tuning = tutorial ? engine.screens().ReadTuning(kScreenName) : screenTuning;

    // Camera.
    eng::GameObject* cameraObject = Place(scene, "Main Camera", {0, 0, kCameraZ});
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->backgroundColor = TuningColor(tuning, "backgroundColor", eng::Color::Rgba8(0xf6, 0xe7, 0xcf));
    // CombatEngine::ShakeCamera looks for this component when a serve fails, a hazard hits or a
    // guest's time runs out.
    cameraObject->AddComponent<eng::CameraShake>();
    // Before the controller, so that the view and the deck are placed before the deal starts.
    auto* framing = cameraObject->AddComponent<BoardFraming>();

    // The restaurant behind the board, covering any screen shape.
    eng::GameObject* backdrop = Place(scene, "Backdrop", {0, 0, kBackdropZ});
    auto* backdropPicture = backdrop->AddComponent<eng::SpriteRenderer>();
    backdropPicture->picture = tuning.String("backgroundPicture", "Backgrounds/Game");
    backdropPicture->sortingOrder = kBackdropOrder;
    backdrop->AddComponent<eng::CameraBackdrop>();

    const float spacingX = tuning.Float("slotSpacingX", kDefaultSlotSpacingX);
    const float spacingY = tuning.Float("slotSpacingY", kDefaultSlotSpacingY);
    const float centerY = tuning.Float("boardCenterY", kDefaultBoardCenterY);
    // Measures from the chef's slot, which therefore lands at x 0 and boardCenterY. Columns grow
    // to the right and rows grow downwards: with the defaults, row 0 and column 2 give x (2 - 1) *
    // 2.7 = 2.7 and y -1.2 - (0 - 1) * 3.5 = 2.3.
    auto slotPosition = [&](int row, int column) {
        return eng::Vec3{(static_cast<float>(column) - kHeroColumn) * spacingX,
                         centerY - (static_cast<float>(row) - kHeroRow) * spacingY, 0};
    };

    eng::GameObject* board = Place(scene, "BoardBackground", {0, centerY, 1});
    auto* boardPicture = board->AddComponent<eng::SpriteRenderer>("Backgrounds/Board");
    boardPicture->size = {kBoardBackgroundWidth, kBoardBackgroundHeight};
    boardPicture->sortingOrder = kBoardBackgroundOrder;

    // Slots, spawn places, the guest counter place.
    std::vector<eng::Ref<eng::GameObject>> slots;
    // Filled row by row, so a slot's index is row * 3 + column and the chef's slot is index 4.
    // MovementEngine receives the list in this order.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            slots.emplace_back(
                Place(scene, "Slot " + std::to_string(row) + " " + std::to_string(column), slotPosition(row, column)));
        }
    }
    framing->boardSize = {kBoardBackgroundWidth, kBoardBackgroundHeight};
    framing->boardCenter = {0, centerY};
    framing->hudTop = tuning.Float("hudTop", kDefaultHudTop);
    framing->marginBottom = tuning.Float("boardMarginBottom", kDefaultBoardMarginBottom);
    framing->marginSide = tuning.Float("boardMarginSide", kDefaultBoardMarginSide);
    // The spawn places are created at the origin as plain markers and handed to the framing, which
    // has to hold all three, along with the board size and margins, before Apply runs.
    framing->spawnLeft = Place(scene, "SpawnLeft", {0, 0, 0});
    framing->spawnRight = Place(scene, "SpawnRight", {0, 0, 0});
    framing->spawnBottom = Place(scene, "SpawnBottom", {0, 0, 0});
    std::vector<eng::Ref<eng::GameObject>> spawns = {framing->spawnLeft, framing->spawnRight, framing->spawnBottom};
    // Has to come before the card loop, which reads the position of spawnBottom to stack the
    // waiting cards.
    framing->Apply();

    // The nine placed cards, row by row: the registry's order, which the deal follows.
    const eng::Color green = TuningColor(tuning, "timerGreen", eng::Color::Rgba8(0x5c, 0xb8, 0x5c));
    const eng::Color yellow = TuningColor(tuning, "timerYellow", eng::Color::Rgba8(0xf0, 0xc0, 0x3c));
    const eng::Color red = TuningColor(tuning, "timerRed", eng::Color::Rgba8(0xd9, 0x45, 0x3c));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            eng::GameObject* object = scene.Instantiate(&Card::BuildTemplate);
            Card* card = object->GetComponent<Card>();
            // Holds row then column, not x then y, so the card at the right end of the top row has
            // (0, 2).
            card->MapPosition = {static_cast<float>(row), static_cast<float>(column)};
            card->m_greenTimeColor = green;
            card->m_yellowTimeColor = yellow;
            card->m_redTimerColor = red;
            const bool hero = row == kHeroRow && column == kHeroColumn;
            if (hero) {
                object->name = "HeroCard";
                card->IsHeroCard = true;
                object->transform().SetPosition(slotPosition(row, column));
                // The arrows are a child of the chef's card, so they move along with it.
                eng::GameObject* arrowsObject = scene.CreateObject("Arrows", &object->transform());
                auto* arrows = arrowsObject->AddComponent<HeroCardArrows>();
                arrows->BuildArrows(tuning.Float("arrowOffset", kDefaultArrowOffset));
                card->m_heroCardArrows = arrows;
            } else {
                object->name = "Card " + std::to_string(row) + " " + std::to_string(column);
                // The eight other cards all start at the same spot and join the framing's deck;
                // the chef's card goes straight to its slot and stays out of the deck.
                object->transform().SetPosition(framing->spawnBottom->transform().Position());
                framing->deck.emplace_back(object);
            }
        }
    }

    // Per-screen services, configured from the tuning (the progression file, then the screen's
    // own sections over it).
    nlohmann::json progression = nlohmann::json::object();
    if (std::optional<std::string> text = engine.resources().ReadText(kProgressionTuning)) {
        progression = nlohmann::json::parse(*text, nullptr, false);
        // Malformed text is replaced by an empty object, so the sections read from it later are
        // empty too. A missing file leaves the same empty object, but without an error in the log.
        if (progression.is_discarded()) {
            eng::Log::Error(std::string(kProgressionTuning) + ": not valid JSON; the defaults are used");
            progression = nlohmann::json::object();
        }
    }
    // A tutorial screen's own file (assets/screens/Tutorial*.json) goes over the game's.
    std::vector<const nlohmann::json*> sources = {&progression, &tuning.Raw()};
    // The list stores pointers, so the progression object and both tunings have to stay alive
    // until the tray has been configured further down.
    if (tutorial) {
        sources.push_back(&screenTuning.Raw());
    }
    PacingSystem* pacing = PacingSystem::Instance();
    RewardManager* rewards = RewardManager::Instance();
    // Each service is configured once per source, from the most general file to the most specific
    // one. Changing the order of the list changes which file has the last word.
    for (const nlohmann::json* source : sources) {
        pacing->Configure(Section(*source, PacingSystem::kTuningSection));
        rewards->Configure(Section(*source, RewardManager::kTuningSection));
    }
    // The returned pointers are dropped; the calls are made only to ask for both instances at this
    // point, before the board's components are created.
    CardRepository::Instance();
    CoinManager::Instance();

    // Canvas: the tray display and the pause button.
    eng::GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<eng::Canvas>();
    FoodTrayHud hud = BuildFoodTrayHud(scene, *canvasObject);
    FoodTrayController* tray = hud.tray;
    // The tray comes into being with the HUD, so it cannot join the earlier loop; it goes through
    // the same sources in the same order.
    for (const nlohmann::json* source : sources) {
        tray->Configure(Section(*source, FoodTrayController::kTuningSection));
    }
    std::vector<eng::Ref<eng::GameObject>> foodSlots = hud.foodSlots;
    eng::Text* health = hud.health;
    eng::Button* pause = hud.pauseButton;
    eng::GameObject* guestCounter = hud.guestCounterPlace;
    if (!tutorial) {
        scene.Instantiate(engine.resources().LoadTemplate("PopUps/LevelGoalsPopup"), &canvasObject->transform());
    }

    // The board's components and the controller with the chef.
    eng::GameObject* boardObject = scene.CreateObject("Board");
    auto* generator = boardObject->AddComponent<MapInitializerEngine>();
    // Both paths are set up by RegisterTemplates, which has to run before this for the generator
    // to receive the board's own entity templates.
    generator->_itemGameObject = engine.resources().LoadTemplate(kItemEntityTemplate);
    generator->m_guestGameObject = engine.resources().LoadTemplate(kGuestEntityTemplate);
    auto* combat = boardObject->AddComponent<CombatEngine>();
    auto* movement = MovementEngine::Instance();
    movement->_mapInitializer = generator;
    movement->_cardPrefab = engine.resources().LoadTemplate(kCardTemplate);
    movement->m_p1GuestUILocation = guestCounter;
    movement->m_cardSpawnLocations = spawns;
    movement->m_boardDimension = {static_cast<float>(kRows), static_cast<float>(kColumns)};
    // The slots and spawn places were created above, so the movement engine gets references to
    // scene objects and not just coordinates.
    movement->m_boardPositions = slots;

    eng::GameObject* managerObject = scene.CreateObject("MapManager");
    // The chef's component shares an object with MapManager and is added first, with its tray and
    // health text already set when the controller arrives.
    auto* hero = managerObject->AddComponent<Hero>();
    hero->m_foodTrayController = tray;
    hero->m_hpText = health;
    if (!tutorial) {
        // Before any card is dealt: the run's replay keeps the generator's state from here.
        UserSettingsRepository* profile = UserSettingsRepository::Instance();
        // Without a profile the run starts with the tutorial's chef and 0 upgrades.
        const std::string chef = profile ? profile->UserData.currentHero : std::string(MapManager::kTutorialHeroName);
        RunSession::Get().BeginRun(chef, profile ? profile->GetUpgradesForHero(chef) : 0);
    }
    auto* manager = managerObject->AddComponent<MapManager>();
    manager->canvas = canvasObject;
    manager->m_isTutorial = tutorial;
    manager->_mapInitializer = generator;
    manager->_combatEngine = combat;
    manager->_movementEngine = movement;
    manager->m_foodUI = foodSlots;
    eng::Ref<MapManager> managerRef(manager);
    // The listener captures a Ref and tests it on each click, so a press that comes after the
    // controller is gone does nothing.
    pause->onClick.AddListener([managerRef]() {
        if (managerRef) {
            managerRef->PauseGame();
        }
    });
}

}  // namespace tob
