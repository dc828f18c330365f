/*
 * Writes one coin count into the bound text at start and does not follow later changes; without a
 * CoinManager instance the text is left alone.
 */
#include "data/CoinUiInitializer.h"

#include <string>

#include "data/CoinManager.h"

namespace tob {

void CoinUiInitializer::Start() {
    if (!IsGlobalCoinAmount && !IsLastRoundCoinAmount) {
        return;
    }
    CoinManager* coins = CoinManager::Instance();
    if (!coins) {
        return;
    }
    if (IsGlobalCoinAmount) {
        _coinText.SetText(std::to_string(coins->GetUserDataCoins()));
        return;
    }
    _coinText.SetText(std::to_string(coins->GetCoinsLastRound()));
}

}  // namespace tob
