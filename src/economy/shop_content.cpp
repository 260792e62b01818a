// Reading the shop's section, part by part.
#include "economy/shop_content.h"

#include <algorithm>
#include <cmath>

namespace economy {
namespace {

// Turns the shop section into content the shop can use without checking it again. Each part is
// validated by itself: a bad one adds a line to `refused` and is left empty or at its default,
// while the rest is still read. Pages go through readPages, which drops a broken page but keeps a
// page whose prices alone are broken, as one that sells nothing. Only a missing or non-object
// section leaves the content unusable.
constexpr double kMaxAmount = 1e9;

// Accepts a finite number from `low` to kMaxAmount and writes `out` only then, so a refused value
// leaves the caller's default in place. The range is tested as a double, before the narrowing to
// float.
bool amount(const platform::Json& v, double low, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > kMaxAmount) return false;
    out = static_cast<float>(d);
    return true;
}

// Accepts a non-empty list of different whole numbers from 1 to maxItem, with at most maxCount
// entries. One bad entry refuses the whole list.
bool itemList(const platform::Json& v, int maxItem, size_t maxCount, std::vector<int>& out) {
    if (!v.is_array() || v.empty() || v.size() > maxCount) return false;
    std::vector<int> items;
    for (const platform::Json& n : v) {
        if (!n.is_number_integer() || n.get<long long>() < 1 || n.get<long long>() > maxItem) return false;
        const int item = n.get<int>();
        // A repeated item would fill two cells with one lock.
        if (std::find(items.begin(), items.end(), item) != items.end()) return false;
        items.push_back(item);
    }
    // Handed over only when complete, so a refusal leaves `out` as it was; the owned lists rely on
    // this to keep their defaults.
    out = std::move(items);
    return true;
}

// Appends the good pages to `out` in document order. A refused page is skipped, so a page's index
// in `out` can be lower than the index its refusal line shows.
void readPages(const platform::Json& shop, const char* key, ShopCategory category, int maxItem,
               std::vector<ShopPageContent>& out, std::vector<std::string>& refused) {
    if (!shop.contains(key) || !shop[key].is_array()) {
        refused.push_back(std::string(key) + ": not a list of pages");
        return;
    }
    const platform::Json& pages = shop[key];
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        const platform::Json& p = pages[i];
        ShopPageContent page;
        page.category = category;
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
            refused.push_back(where + ": a page needs a name");
            continue;
        }
        page.name = p["name"].get<std::string>();
        // The title is optional: when absent or not a string it stays empty, with no refusal.
        if (p.contains("title") && p["title"].is_string()) page.title = p["title"].get<std::string>();
        if (!p.contains("items") || !itemList(p["items"], maxItem, ShopContent::kPageCells, page.items)) {
            refused.push_back(where + ".items: not one to nine different items from 1 to " + std::to_string(maxItem));
            continue;
        }
        if (p.contains("buyPrices")) {
            const platform::Json& prices = p["buyPrices"];
            // A price for every count of owned items, or the pick would read past the list.
            bool ok = prices.is_array() && prices.size() >= page.items.size();
            // Only as many prices as there are items are read, and extra ones are ignored. A page
            // of nine reads entries 0 to 8: entry 0 applies while none is owned, entry 8 while
            // eight are.
            for (size_t k = 0; ok && k < page.items.size(); ++k) {
                float price = 0;
                ok = amount(prices[k], 0, price);
                if (ok) page.buyPrices.push_back(price);
            }
            if (!ok) {
                // Prices gathered before the bad one must go, because forSale only asks whether
                // the list is empty.
                page.buyPrices.clear();
                refused.push_back(where + ".buyPrices: not a price from 0 for each of its " +
                                  std::to_string(page.items.size()) + " items; it sells nothing");
            }
        }
        // Two pages holding one item would sell it twice.
        bool shared = false;
        for (const ShopPageContent& other : out)
            for (int item : page.items)
                shared = shared || std::find(other.items.begin(), other.items.end(), item) != other.items.end();
        // Only pages already accepted count, so of two pages sharing an item the earlier one
        // stays, and a refused page reserves nothing. Tubes and themes are read into separate
        // lists, so tube 3 and theme 3 don't clash.
        if (shared) {
            refused.push_back(where + ".items: an item another page holds");
            continue;
        }
        out.push_back(std::move(page));
    }
}

}  // namespace

// These words begin the stored lock keys, so changing one would cut players off from the locks
// saved under it.
const char* categoryName(ShopCategory category) {
    switch (category) {
        case ShopCategory::Tube: return "Tube";
        case ShopCategory::Theme: return "Theme";
        case ShopCategory::Cap: return "Cap";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "Tube";
}

bool ShopContent::ownedAtFirst(ShopCategory category, int item) const {
    // Theme has its own list; the other categories are looked up in ownedTubes.
    const std::vector<int>& owned = category == ShopCategory::Theme ? ownedThemes : ownedTubes;
    return std::find(owned.begin(), owned.end(), item) != owned.end();
}

ShopContent readShopContent(const platform::Json& economy) {
    ShopContent content;
    if (!economy.is_object() || !economy.contains("shop") || !economy["shop"].is_object()) {
        content.refused.push_back("shop: missing or not an object; no shop");
        return content;
    }
    const platform::Json& shop = economy["shop"];
    // Set before the parts are read: the shop counts as usable even if each of them is then
    // refused.
    content.usable = true;
    readPages(shop, "tubePages", ShopCategory::Tube, ShopContent::kTubeItems, content.tubePages, content.refused);
    readPages(shop, "themePages", ShopCategory::Theme, ShopContent::kThemeItems, content.themePages, content.refused);

    // A missing key silently keeps the default, tube 1; a bad list keeps it too, but with a line.
    // The count limit equals the number of items, so a list owning all 36 is allowed.
    if (shop.contains("ownedTubes") && !itemList(shop["ownedTubes"], ShopContent::kTubeItems, ShopContent::kTubeItems, content.ownedTubes))
        content.refused.push_back("ownedTubes: not a list of tube items; tube 1 is owned");
    if (shop.contains("ownedThemes") && !itemList(shop["ownedThemes"], ShopContent::kThemeItems, ShopContent::kThemeItems, content.ownedThemes))
        content.refused.push_back("ownedThemes: not a list of themes; theme 2 is owned");

    if (shop.contains("gemPackages") && shop["gemPackages"].is_array()) {
        for (const platform::Json& p : shop["gemPackages"]) {
            GemPackage package;
            if (!p.is_object() || !p.contains("gems") || !p.contains("coins") || !amount(p["gems"], 1, package.gems) ||
                !amount(p["coins"], 1, package.coins)) {
                // One bad package drops them all, including those already read. The empty list
                // then brings the single refusal line below, as a missing key or an empty array
                // does.
                content.gemPackages.clear();
                break;
            }
            content.gemPackages.push_back(package);
        }
    }
    if (content.gemPackages.empty()) content.refused.push_back("gemPackages: not a list of {gems, coins} from 1; no packages");

    if (shop.contains("powerUpPacks") && shop["powerUpPacks"].is_array()) {
        for (const platform::Json& p : shop["powerUpPacks"]) {
            PowerUpPack pack;
            // The order matters: each key is known to exist and have the right type before its
            // value is read. `added` is bounded as long long, so the later read as int can't
            // overflow.
            const bool ok = p.is_object() && p.contains("gems") && amount(p["gems"], 1, pack.gems) && p.contains("stock") &&
                            p["stock"].is_string() && p.contains("added") && p["added"].is_number_integer() &&
                            p["added"].get<long long>() >= 1 && p["added"].get<long long>() <= 1000000;
            if (ok) pack.stock = p["stock"].get<std::string>();
            // The three names are matched exactly, so a different spelling or case drops all
            // packs, as with the gem packages.
            if (!ok || (pack.stock != "UndoMoves" && pack.stock != "EmptyTubes" && pack.stock != "HintCounts")) {
                content.powerUpPacks.clear();
                break;
            }
            pack.added = p["added"].get<int>();
            content.powerUpPacks.push_back(pack);
        }
    }
    if (content.powerUpPacks.empty())
        content.refused.push_back("powerUpPacks: not a list of {gems, stock, added}; no packs");

    if (!shop.contains("videoCoins") || !amount(shop["videoCoins"], 1, content.videoCoins)) {
        // Zero is the mark for no video reward, and an accepted amount is at least 1, so the two
        // can't be confused.
        content.videoCoins = 0;
        content.refused.push_back("videoCoins: not an amount from 1; no video reward");
    }
    // Both texts are optional and read separately: one that is missing or not a string keeps its
    // default wording and adds no refusal line.
    if (shop.contains("notEnough") && shop["notEnough"].is_object()) {
        const platform::Json& texts = shop["notEnough"];
        if (texts.contains("coins") && texts["coins"].is_string()) content.notEnoughCoins = texts["coins"].get<std::string>();
        if (texts.contains("gems") && texts["gems"].is_string()) content.notEnoughGems = texts["gems"].get<std::string>();
    }
    return content;
}

}  // namespace economy
