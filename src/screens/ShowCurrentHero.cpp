/*
 * Looks up the profile's current hero when the component starts and hangs that hero's portrait
 * under this object, at this object's own position.
 */
#include "screens/ShowCurrentHero.h"

#include <optional>

#include "data/ChefRepository.h"
#include "data/HeroRepository.h"
#include "data/UserSettingsRepository.h"
#include "platform/Log.h"
#include "screens/MetaWidgets.h"

namespace tob {

void ShowCurrentHero::Start() {
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    HeroRepository* heroes = HeroRepository::Instance();
    std::optional<HeroData> hero;
    // Either repository may be absent; hero then stays empty and a portrait is still made, so the
    // calls below always have an object to place.
    if (profile && heroes) {
        hero = heroes->GetHeroWithUpgradesByName(profile->UserData.currentHero);
    }
    // A chef the content no longer has shows the locked silhouette rather than nothing.
    eng::GameObject* portrait =
        meta_ui::MakePortrait(scene(), hero ? hero->sprite : std::string(), nullptr, m_portraitSize);
    portrait->transform().SetParent(&transform(), true);
    portrait->transform().SetPosition(transform().Position());
    if (ChefRepository* chefs = ChefRepository::Instance()) {
        chefs->DisplayTest();
    }
}

}  // namespace tob
