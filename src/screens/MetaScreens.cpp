/*
 * Ties names to builder functions: screens go to the engine's screen registry, popups to its
 * resource templates. The quit popup's name comes from MenuManager's constant, so both places
 * share one spelling.
 */
#include "screens/MetaScreens.h"

#include "platform/Engine.h"
#include "screens/CreditsPopup.h"
#include "screens/HeroSelectScreen.h"
#include "screens/HubScreen.h"
#include "screens/MenuManager.h"
#include "screens/MenuScreen.h"
#include "screens/QuitPopup.h"

namespace tob {

void RegisterMetaScreens(eng::Engine& engine) {
    engine.screens().Register("Menu", BuildMenuScreen);
    engine.screens().Register("Hub", BuildHubScreen);
    engine.screens().Register("HeroSelect", BuildHeroSelectScreen);
    engine.resources().RegisterTemplate("PopUps/CreditsPopup", BuildCreditsPopup);
    engine.resources().RegisterTemplate(MenuManager::kQuitPopup, BuildQuitPopup);
}

}  // namespace tob
