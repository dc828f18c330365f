#pragma once

#include "data/TextBinding.h"
#include "platform/Object.h"

namespace tob {

// Fills a coin text from the profile on its first frame: the coins owned (IsGlobalCoinAmount),
// else the coins of the last run that earned any (IsLastRoundCoinAmount), else nothing.
class CoinUiInitializer : public eng::Component {
public:
    // The text widget to fill (set in the screen).
    TextBinding _coinText;
    bool IsGlobalCoinAmount = false;
    bool IsLastRoundCoinAmount = false;

protected:
    void Start() override;
};

}  // namespace tob
