// One shop page: nine cells and, on a page that sells, the random-buy button with the price that
// rises as the page empties. Its check rebuilds the price and the button from the stored locks.
#pragma once

#include <optional>
#include <vector>

#include "economy/shop_content.h"
#include "economy/shop_items.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class GameObject;
class PrefStore;
class Text;
}  // namespace platform

namespace economy {

class RandBuyPanel {
public:
    ShopPageContent content;
    platform::GameObject* page = nullptr;
    platform::Button* buyBtn = nullptr;
    platform::Text* buyPriceText = nullptr;
    std::vector<ShopItems> shopItems;
    // The reveal of a purchase on this page, while it runs.
    platform::RoutineId reveal = 0;
    bool revealing = false;

    const std::vector<float>& buyPrices() const { return content.buyPrices; }
    // The page's items still locked in the store, in page order.
    std::vector<ShopItems*> lockedItems(const platform::PrefStore& prefs);
    // The price of the next purchase; none when the page sells nothing or is sold out.
    std::optional<float> price(const platform::PrefStore& prefs);
    // Shows the price (the last one once sold out) and makes the button usable exactly when
    // something is for sale and no reveal runs; returns the price on sale.
    std::optional<float> check(const platform::PrefStore& prefs);
};

// A price as the page shows it: its shortest decimal form (500, 12.5).
std::string priceText(float price);

}  // namespace economy
