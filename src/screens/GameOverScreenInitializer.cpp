/*
 * Writes the coin manager's last-round total into up to two text holders, once, at Start; later
 * changes are not followed. Without a manager it shows 0.
 */
#include "screens/GameOverScreenInitializer.h"

#include <string>

#include "data/CoinManager.h"
#include "platform/Text.h"

namespace tob {

void GameOverScreenInitializer::Start() {
    CoinManager* coins = CoinManager::Instance();
    const std::string shown = std::to_string(coins ? coins->GetCoinsLastRound() : 0);
    for (const eng::Ref<eng::GameObject>& holder : {coinsLastRoundText, incentivizedCoinsText}) {
        if (!holder) {
            continue;
        }
        if (auto* text = holder->GetComponentInChildren<eng::Text>(true)) {
            text->text = shown;
        }
    }
}

}  // namespace tob
