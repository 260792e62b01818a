// A shop page's price and button.
#include "economy/rand_buy_panel.h"

#include <cstdio>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace economy {

// Works out what the next random buy on a page costs from the stored locks: check asks price,
// price counts lockedItems, and the label and button follow from that answer.
std::string priceText(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(price));
    return text;
}

// The pointers lead into shopItems, so they hold only until that vector is resized.
std::vector<ShopItems*> RandBuyPanel::lockedItems(const platform::PrefStore& prefs) {
    std::vector<ShopItems*> locked;
    for (ShopItems& item : shopItems)
        if (item.storedLocked(prefs)) locked.push_back(&item);
    return locked;
}

std::optional<float> RandBuyPanel::price(const platform::PrefStore& prefs) {
    if (!content.forSale()) return std::nullopt;
    const size_t locked = lockedItems(prefs).size();
    if (locked == 0) return std::nullopt;
    // The number of unlocked items picks the entry: nine items with seven still locked read entry
    // 2, the third price.
    return buyPrices()[shopItems.size() - locked];
}

std::optional<float> RandBuyPanel::check(const platform::PrefStore& prefs) {
    const std::optional<float> onSale = price(prefs);
    if (buyBtn) buyBtn->interactable = onSale.has_value() && !revealing;
    // Only a page with prices has a last one to fall back on when sold out.
    if (buyPriceText && content.forSale())
        buyPriceText->setText("<sprite=\"Coin\" index=0> " + priceText(onSale ? *onSale : buyPrices().back()));
    return onSale;
}

}  // namespace economy
