// What the shop sells and for how much (the "shop" section of content/economy.json): the pages of
// tube skins and themes with their prices, the items a new player owns, the gem-to-coin packages,
// the power-up packs, the coins a video pays and the not-enough texts. A part that would break
// the shop is refused with a line and its feature is not offered; the rest stays.
#pragma once

#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace economy {

enum class ShopCategory { Tube = 0, Theme = 1, Cap = 2 };
// "Tube", "Theme", "Cap": the start of an item's lock key ("Tube" + n).
const char* categoryName(ShopCategory category);

struct ShopPageContent {
    std::string name;
    ShopCategory category = ShopCategory::Tube;
    std::string title;
    // Item numbers in cell order (one to nine).
    std::vector<int> items;
    // Entry k while k of the page's items are owned; none on a page whose items are won elsewhere.
    std::vector<float> buyPrices;
    bool forSale() const { return !buyPrices.empty(); }
};

struct GemPackage {
    float gems = 0;
    float coins = 0;
};

struct PowerUpPack {
    float gems = 0;
    // "UndoMoves", "EmptyTubes" or "HintCounts".
    std::string stock;
    int added = 0;
};

struct ShopContent {
    static constexpr int kTubeItems = 36;
    static constexpr int kThemeItems = 18;
    static constexpr int kPageCells = 9;

    // False when the section is missing or unusable: the shop is not offered at all.
    bool usable = false;
    std::vector<ShopPageContent> tubePages;
    std::vector<ShopPageContent> themePages;
    std::vector<int> ownedTubes{1};
    std::vector<int> ownedThemes{2};
    // Empty when refused: their buttons are hidden.
    std::vector<GemPackage> gemPackages;
    std::vector<PowerUpPack> powerUpPacks;
    // 0 when refused: the video buttons are hidden.
    float videoCoins = 0;
    std::string notEnoughCoins = "金币不足";
    std::string notEnoughGems = "钻石不足";
    // One line per refused part.
    std::vector<std::string> refused;

    bool ownedAtFirst(ShopCategory category, int item) const;
    const std::vector<ShopPageContent>& pages(ShopCategory category) const {
        return category == ShopCategory::Theme ? themePages : tubePages;
    }
};

inline constexpr const char* kShopRefusedLine = "Shop content refused=>";

// Reads the "shop" object of the economy document.
ShopContent readShopContent(const platform::Json& economy);

}  // namespace economy
