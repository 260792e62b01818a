// The shop panel: its pages, tabs, purchases and the menu's marker.
#include "economy/shop_panel.h"

#include <algorithm>
#include <string>

#include "board/main_manager.h"
#include "board/player_keys.h"
#include "board/themes.h"
#include "data/wallet.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/storage/pref_store.h"
#include "board/content_files.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace economy {
namespace {

// Builds the shop panel and runs its tabs, selections and random purchases. build() reads the
// content, makes pages and cells from the layout's templates, and hooks up the wallet, start-up
// and button callbacks. Opening the shop reloads every cell from the store and recomputes the
// lowest price before the panel is shown. A purchase is stored at the press and only then played
// out by a coroutine; pendingApply_ holds back its effect on the game until endReveal or closing
// calls applySelections. Cells are reached through raw pointers into the pages, so the pages stay
// fixed once built.
constexpr int kCellCode = 1000;
const platform::Color kTabOn = platform::Color::fromBytes(0x5B, 0x6C, 0xFF);
const platform::Color kTabOff = platform::Color::fromBytes(0x3C, 0x44, 0x70);

// Returns the T component of a named descendant. Null stands both for a missing object and for one
// without the component, so callers need a single check.
template <typename T>
T* part(platform::GameObject& object, std::string_view name) {
    platform::GameObject* found = object.findDeep(name);
    return found ? found->getComponent<T>() : nullptr;
}

platform::PrefStore& prefsOf(flow::UIManager& ui) { return ui.engine().prefs(); }

// The enum's value is the slot in the two-element per-category arrays, the thousands of a cell
// code and the category number given to MainManager, so all three depend on the enum's order.
int index(ShopCategory category) { return static_cast<int>(category); }

}  // namespace

ShopPanel::ShopPanel(flow::UIManager& ui) : Panel(ui), premium(ui, content, notEnoughGems) {}

ShopPanel::~ShopPanel() = default;

// An unreadable file is replaced by empty JSON and its reason is put first among the refused
// lines, so every problem is logged by the same loop and build() only has to look at
// content.usable.
void ShopPanel::readContent() {
    const std::string file = (ui_.engine().resources().contentDir() / flow::UIManager::kRewardsFile).string();
    std::string why;
    const std::optional<platform::Json> json = board::readJsonFile(file, why);
    content = readShopContent(json ? *json : platform::Json());
    if (!json) content.refused.insert(content.refused.begin(), why);
    for (const std::string& line : content.refused) ui_.engine().log().error(kShopRefusedLine + line);
}

// The menu's button and marker are looked up before the content is judged, so a shop that cannot
// load still hides them. After the early return shopPanelB stays null, which makes shown() false
// and UI_Main_ShopBtn do nothing.
void ShopPanel::build() {
    readContent();
    // The shop's button and its marker sit on the menu's own screen.
    if (const platform::PanelGroup* menu = ui_.mainPanel) {
        shopMenuBtn = menu->gameObject().findDeep("mmShopBtn");
        shopBuyNotif = menu->gameObject().findDeep("mmShopNotif");
    }
    flow::setActive(shopBuyNotif, false);
    flow::FlowPanel loaded = content.usable ? flow::loadFlowPanelWithTemplates(ui_, kLayout, false) : flow::FlowPanel{};
    // Without its content or its layout there is no shop to open.
    flow::setActive(shopMenuBtn, loaded.panel != nullptr);
    if (!loaded.panel) return;
    const platform::Panel& panel = *loaded.panel;
    shopPanelB = &panel.gameObject();
    tabViews = {panel.findWidget("shTubesView"), panel.findWidget("shThemesView"), panel.findWidget("shPremiumView")};
    tabImages = {panel.findWidget<platform::Image>("shTubesTab"), panel.findWidget<platform::Image>("shThemesTab"),
                 panel.findWidget<platform::Image>("shPremiumTab")};
    if (auto* coins = panel.findWidget<platform::Text>("shCoinText"))
        data::Wallet::addCounter(data::Wallet::kCoins, platform::handleTo(*coins));
    if (auto* gems = panel.findWidget<platform::Text>("shGemText"))
        data::Wallet::addCounter(data::Wallet::kGems, platform::handleTo(*gems));
    buildPages(*loaded.layout, panel);
    premium.build(panel);
    if (const platform::Panel* gc = flow::loadFlowPanel(ui_, kGetCoinLayout, false)) getCoin.build(*gc, content.videoCoins);
    getCoin.reward = [this] { premium.ShopVideoReward(); };
    if (const platform::Panel* message = flow::loadFlowPanel(ui_, kMessageLayout, false)) {
        notEnoughGems.notEnoughGems = &message->gameObject();
        notEnoughGems.text = message->findWidget<platform::Text>("notEnoughText");
    }
    // Must follow buildPages: it looks the stored selections up among the cells made there.
    checkSelection();
    // A wallet change only compares the new balance with the minimum already held; it does not
    // recompute any price.
    subscriptions_.emplace_back(data::Wallet::updated, [this] { CanBuyShopItem(); });
    ui_.onStartUp(flow::StartUpStep::TubesPanel1Check, [this] { TubesPanel1Check(); });
    ui_.onStartUp(flow::StartUpStep::TubesPanel2Check, [this] { TubesPanel2Check(); });
    ui_.onStartUp(flow::StartUpStep::ThemesPanel1Check, [this] { ThemesPanel1Check(); });
    ui_.onStartUp(flow::StartUpStep::ThemesPanel2Check, [this] { ThemesPanel2Check(); });
}

void ShopPanel::buildPages(const platform::PanelLayout& layout, const platform::Panel& panel) {
    // Both calls append to the same `pages` vector, so page numbers run on from tubes to themes:
    // after four tube pages the first theme page is number 4.
    buildTab(layout, panel, ShopCategory::Tube, "shTubes", tubesSwipe);
    buildTab(layout, panel, ShopCategory::Theme, "shThemes", themesSwipe);
}

// Fills one tab: the pages side by side on the mover, their cells, then the dots and the swipe.
// Widget names grow from `prefix`, so "shTubes" leads to shTubesMover, shTubesDots and
// shTubesView. Without a mover the tab stays empty.
void ShopPanel::buildTab(const platform::PanelLayout& layout, const platform::Panel& panel, ShopCategory category,
                         const char* prefix, SwipeShopTab& swipe) {
    const std::string tab = prefix;
    auto* mover = panel.findWidget<platform::RectTransform>(tab + "Mover");
    platform::GameObject* dots = panel.findWidget(tab + "Dots");
    if (!mover) return;
    platform::Scene& scene = ui_.scene();
    const std::vector<ShopPageContent>& contents = content.pages(category);
    for (size_t p = 0; p < contents.size(); ++p) {
        const ShopPageContent& pageContent = contents[p];
        platform::GameObject* object = platform::instantiateTemplate(scene, layout, "shopPage", &mover->gameObject(), pageContent.name);
        if (!object) return;
        auto page = std::make_unique<RandBuyPanel>();
        page->content = pageContent;
        page->page = object;
        // Page p lies p canvas widths to the right of the first, so page 2 starts at 2 *
        // canvWidth.
        if (auto* rect = object->getComponent<platform::RectTransform>())
            rect->anchoredPosition.x = static_cast<float>(p) * swipe.canvWidth;
        if (auto* title = part<platform::Text>(*object, "pageTitle")) title->setText(pageContent.title);
        platform::GameObject* buy = object->findDeep("pageBuyBtn");
        // All pages come from one template; the new name tells their buy buttons apart.
        if (buy) buy->setName(pageContent.name + "Btn");
        page->buyBtn = buy ? buy->getComponent<platform::Button>() : nullptr;
        page->buyPriceText = part<platform::Text>(*object, "pagePriceText");
        // Read before the push_back at the end of the loop, so the size is the very index this
        // page is about to get. RandBuyListner uses it to find the page again.
        if (page->buyBtn) page->buyBtn->setHandler("RandBuyListner", static_cast<int>(pages.size()));
        flow::setActive(buy, pageContent.forSale());
        // A page that is not for sale has no button; its note says instead that the items are won
        // in the place named by the title and are used by tapping them.
        if (auto* note = part<platform::Text>(*object, "pageNote"))
            note->setText(pageContent.forSale() ? "" : "在" + pageContent.title + "中获得，点击使用");
        platform::GameObject* grid = object->findDeep("pageGrid");
        for (int item : pageContent.items) {
            const std::string cellName = std::string("shop") + categoryName(category) + std::to_string(item);
            platform::GameObject* cellObject = platform::instantiateTemplate(scene, layout, "shopCell", grid, cellName);
            if (!cellObject) continue;
            ShopItems cellItem;
            cellItem.itemNum = item;
            cellItem.shopCategory = category;
            // Used as the lock's value while the store holds none, so the items owned at first
            // read as unlocked for a new player.
            cellItem.defaultLocked = !content.ownedAtFirst(category, item);
            cellItem.cell = cellObject;
            cellItem.myImage = cellObject->getComponent<platform::Image>();
            cellItem.itemImage = part<platform::Image>(*cellObject, "itemImage");
            cellItem.lockIcon = cellObject->findDeep("itemLock");
            // One handler argument carries both values: theme item 12 with category value 1
            // becomes 1012, which UI_OnSelectItem splits again. Item numbers must stay below 1000,
            // or they would spill into the category.
            if (auto* button = cellObject->getComponent<platform::Button>())
                button->setHandler("UI_OnSelectItem", index(category) * kCellCode + item);
            // The cell is copied into the page. cell() and currShopItem hand out pointers into
            // this vector, so adding cells after the build could leave them dangling.
            page->shopItems.push_back(cellItem);
        }
        if (grid)
            if (auto* group = grid->getComponent<platform::LayoutGroup>()) group->rebuild();
        pages.push_back(std::move(page));
    }
    // At least one canvas wide, so a category without pages does not give the mover a zero width.
    mover->sizeDelta.x = static_cast<float>(std::max<size_t>(contents.size(), 1)) * swipe.canvWidth;
    swipe.mover = mover;
    swipe.totalPages = static_cast<int>(contents.size());
    if (dots) {
        for (size_t p = 0; p < contents.size(); ++p)
            if (platform::GameObject* dot = platform::instantiateTemplate(scene, layout, "dot", dots, tab + "Dot" + std::to_string(p + 1)))
                swipe.dotImages.push_back(dot->getComponent<platform::Image>());
        if (auto* group = dots->getComponent<platform::LayoutGroup>()) group->rebuild();
    }
    // Called once the mover, the page count and the dots are all in place.
    swipe.Start();
    if (platform::GameObject* view = panel.findWidget(tab + "View")) {
        auto& drag = view->addComponent<platform::DragArea>();
        platform::Engine* engine = &ui_.engine();
        // `swipe` is captured by reference and used long after this call returns, so callers must
        // pass a member of the panel and not a local. The screen width is read at the end of each
        // drag, so a changed window size is taken into account.
        drag.onEndDrag = [&swipe, engine](platform::Vec2 start, platform::Vec2 end) {
            swipe.OnEndDrag(start, end, engine->input().screen().width);
        };
    }
}

// A stored selection the player does not own (an edited or imported store) is not shown.
void ShopPanel::checkSelection() {
    board::MainManager* main = board::MainManager::instance();
    if (!main) return;
    const platform::PrefStore& prefs = prefsOf(ui_);
    for (ShopCategory category : {ShopCategory::Tube, ShopCategory::Theme}) {
        const int picked = board::MainManager::pickedItemNum[static_cast<size_t>(index(category))];
        ShopItems* item = cell(category, picked);
        // Asks the store and not `isLocked`, which still holds its initial true until refreshCells
        // has run. A selection that has no cell in the shop is left alone.
        if (!item || !item->storedLocked(prefs)) continue;
        const int fallback = category == ShopCategory::Tube ? board::MainManager::kFallbackSkin : board::kFallbackTheme;
        ui_.engine().log().error(std::string("Stored selection locked=>") + categoryName(category) +
                                 std::to_string(picked) + ", using " + std::to_string(fallback));
        main->StoreItemUsing(index(category), fallback);
    }
}

// The category is compared as well as the number, because a tube and a theme may share one. The
// result points into the page's own vector, and is null when no page holds the item.
ShopItems* ShopPanel::cell(ShopCategory category, int item) {
    for (const auto& page : pages)
        if (page->content.category == category)
            for (ShopItems& c : page->shopItems)
                if (c.itemNum == item) return &c;
    return nullptr;
}

RandBuyPanel* ShopPanel::page(std::string_view pageName) {
    for (const auto& p : pages)
        if (p->content.name == pageName) return p.get();
    return nullptr;
}

bool ShopPanel::shown() const { return shopPanelB && shopPanelB->activeSelf(); }

void ShopPanel::refreshCells() {
    const platform::PrefStore& prefs = prefsOf(ui_);
    // Cleared first, so a category whose picked item is locked or has no cell ends up null and
    // does not keep the cell of an earlier selection.
    currShopItem = {};
    for (const auto& page : pages)
        for (ShopItems& c : page->shopItems) {
            const size_t category = static_cast<size_t>(index(c.shopCategory));
            const bool inUse = board::MainManager::pickedItemNum[category] == c.itemNum;
            c.OnSceneLoad(prefs, inUse);
            if (inUse && !c.isLocked) currShopItem[category] = &c;
        }
}

void ShopPanel::CanBuyShopItem() {
    if (!shopBuyNotif) return;
    // kNoPrice alone would not be enough: with 600000 coins and nothing on sale, 500000 <= 600000
    // would light the marker. The anyForSale_ flag rules that out.
    const float coins = data::Wallet::balance(prefsOf(ui_), data::Wallet::kCoins);
    // Nothing on sale: nothing to point at, whatever the coins.
    shopBuyNotif->setActive(anyForSale_ && minBuyPrice <= coins);
}

// A page that returns no price changes neither the flag nor the minimum. Prices of 800 and 600
// leave 600, whichever page comes first.
void ShopPanel::checkPage(RandBuyPanel& page) {
    const std::optional<float> price = page.check(prefsOf(ui_));
    if (!price) return;
    anyForSale_ = true;
    if (*price <= minBuyPrice) minBuyPrice = *price;
}

void ShopPanel::checkPages(ShopCategory category, bool first) {
    // Counts only the category's pages that are for sale, so a page that is not for sale never
    // takes the place of the first. With three on sale, `first` true checks number 0 and `first`
    // false checks 1 and 2; the two calls together cover each page once.
    int sale = 0;
    for (const auto& page : pages) {
        if (page->content.category != category || !page->content.forSale()) continue;
        // The first page of its kind, or every page after it.
        if ((sale == 0) == first) checkPage(*page);
        ++sale;
    }
}

// The only step that resets the minimum and the flag. It has to run before the other three, which
// can only lower the price it leaves.
void ShopPanel::TubesPanel1Check() {
    minBuyPrice = kNoPrice;
    anyForSale_ = false;
    checkPages(ShopCategory::Tube, true);
}

void ShopPanel::TubesPanel2Check() { checkPages(ShopCategory::Tube, false); }

void ShopPanel::ThemesPanel1Check() { checkPages(ShopCategory::Theme, true); }

// The last step, so the marker is set only after every page on sale has been counted.
void ShopPanel::ThemesPanel2Check() {
    checkPages(ShopCategory::Theme, false);
    CanBuyShopItem();
}

// Runs the whole sequence again. Without the reset in its first step, a minimum from a page that
// has since sold out or changed its price would remain.
void ShopPanel::pageChecks() {
    TubesPanel1Check();
    TubesPanel2Check();
    ThemesPanel1Check();
    ThemesPanel2Check();
}

void ShopPanel::UI_Main_ShopBtn() {
    if (!shopPanelB || shown()) return;
    // The shop belongs to the menu: never over a won level's panel.
    const platform::PanelGroup* menu = ui_.mainPanel;
    // An active menu can still be invisible, so its alpha is tested besides its place in the
    // hierarchy.
    if (ui_.isWonPanelOpened || !menu || !menu->gameObject().activeInHierarchy() || !(menu->alpha > 0)) return;
    flow::playClick();
    // Cells and prices are brought up to date while the panel is still hidden, so old looks are
    // not seen when it appears.
    refreshCells();
    pageChecks();
    shopPanelB->setActive(true);
    // Reopens the tab used last.
    UI_Shop_Tab(currentTab);
}

void ShopPanel::UI_Shop_CloseBtn() {
    if (!shown()) return;
    flow::playClick();
    // Reveals are ended first, since applySelections holds a category back while one of its pages
    // is revealing in an open shop. With two tube pages revealing, ending the first leaves the
    // selection waiting and ending the second applies it.
    for (const auto& page : pages)
        if (page->revealing) endReveal(*page, false);
    applySelections();
    notEnoughGems.hide(ui_);
    getCoin.HideGetCoinPanel();
    shopPanelB->setActive(false);
    ui_.ShopClosed();
}

// Closes one layer for each press: the coin panel if it is up, otherwise the shop.
flow::Back ShopPanel::back() {
    if (getCoin.shown())
        getCoin.HideGetCoinPanel();
    else
        UI_Shop_CloseBtn();
    return flow::Back::Handled;
}

void ShopPanel::GetCoinClick() { getCoin.GetCoinClick(ui_); }

void ShopPanel::UI_Shop_Tab(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    // No click when the same tab is set again. UI_Main_ShopBtn relies on this, as it has already
    // played its own.
    if (shown() && tab != currentTab) flow::playClick();
    currentTab = tab;
    for (int t = 0; t < kTabs; ++t) {
        flow::setActive(tabViews[static_cast<size_t>(t)], t == tab);
        if (platform::Image* image = tabImages[static_cast<size_t>(t)]) image->color = t == tab ? kTabOn : kTabOff;
    }
}

void ShopPanel::UI_OnSelectItem(int cellCode) {
    // Undoes the packing done in buildTab: 1012 gives category 1 and item 12. Other categories are
    // turned away before the value is cast to the enum.
    const int category = cellCode / kCellCode;
    if (category != index(ShopCategory::Tube) && category != index(ShopCategory::Theme)) return;
    ShopItems* item = cell(static_cast<ShopCategory>(category), cellCode % kCellCode);
    // The lock as stored now: an item won elsewhere since the shop opened is usable.
    if (!item || item->storedLocked(prefsOf(ui_))) return;
    flow::playClick();
    const size_t slot = static_cast<size_t>(category);
    // Tapping the item already in use skips the reset but is still passed on to MainManager.
    if (currShopItem[slot] && currShopItem[slot] != item) currShopItem[slot]->ResetItem();
    // Brings the cached lock in line with the store, which has just said the item is unlocked.
    item->isLocked = false;
    item->SelectItem();
    currShopItem[slot] = item;
    // This choice takes the place of a purchase still waiting to be applied, so applySelections
    // has nothing left to do for the category.
    pendingApply_[slot] = false;
    if (board::MainManager* main = board::MainManager::instance()) main->NewItemUsing(category, item->itemNum);
}

void ShopPanel::RandBuyListner(int pageIndex) {
    flow::playClick();
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) return;
    RandBuyPanel& page = *pages[static_cast<size_t>(pageIndex)];
    // One reveal at a time on a page. Other pages can still sell meanwhile, even of the same
    // category.
    if (!page.content.forSale() || page.revealing) return;
    platform::PrefStore& prefs = prefsOf(ui_);
    // The locks as stored at the press: an item owned by another route is never sold again.
    const std::vector<ShopItems*> locked = page.lockedItems(prefs);
    if (locked.empty()) {
        ui_.engine().log().info("All objects bought on this page.");
        pageChecks();
        return;
    }
    // The price depends on how many of the page's items are already owned: nine cells with six
    // locked give index 3, the fourth price. As `locked` is not empty here, the index stays below
    // the number of cells.
    const float buyingPrice = page.buyPrices()[page.shopItems.size() - locked.size()];
    // Written as a negation so that a price that is not a number counts as too expensive.
    if (!(buyingPrice <= data::Wallet::balance(prefs, data::Wallet::kCoins))) {
        if (page.buyBtn) notEnoughGems.show(ui_, page.buyBtn->gameObject(), content.notEnoughCoins);
        getCoin.ShowGetCoinPanel();
        return;
    }
    // Drawn, paid, unlocked and put in use at the press, in one commit; the picks only show it.
    ShopItems& bought = *locked[static_cast<size_t>(ui_.engine().random().range(0, static_cast<int>(locked.size())))];
    const int category = index(bought.shopCategory);
    bool paid = false;
    // Payment, unlock and selection belong in one commit, so coins cannot be stored as spent
    // without the item. If Spend refuses, nothing after it is written, `paid` stays false and no
    // reveal starts.
    prefs.transaction([&] {
        if (!data::Wallet::Spend(prefs, buyingPrice, data::Wallet::kCoins)) return;
        board::keys::ShopItemLocked(categoryName(bought.shopCategory), bought.itemNum).set(prefs, false);
        if (board::MainManager* main = board::MainManager::instance()) main->StoreItemUsing(category, bought.itemNum);
        paid = true;
    });
    if (!paid) return;
    pendingApply_[static_cast<size_t>(category)] = true;
    // Set before the routine starts, because this flag is what turns away a second press on the
    // page.
    page.revealing = true;
    pageChecks();
    // Taken from the list read before the transaction, so the bought item is still among the
    // picks. When it was the last locked one, all five picks land on it.
    std::vector<int> picks;
    for (const ShopItems* item : locked) picks.push_back(item->itemNum);
    page.reveal = ui_.startRoutine(ShopBuyRandBtn(&page, std::move(picks), bought.itemNum));
}

// Plays the draw: one frame of waiting, then five picks of 0.15 seconds, 0.75 in all. `picks` is
// passed by value because the coroutine outlives the caller's list. `page` stays valid because
// each page is held by its own unique_ptr.
platform::Routine ShopPanel::ShopBuyRandBtn(RandBuyPanel* page, std::vector<int> picks, int bought) {
    const ShopCategory category = page->content.category;
    // The new selection is already stored, so the old cell gives up its in-use look before the
    // draw begins.
    if (ShopItems* inUse = currShopItem[static_cast<size_t>(index(category))]) inUse->ResetItem();
    co_await platform::nextFrame();
    ShopItems* previous = nullptr;
    for (int i = 0; i < kPicks; ++i) {
        // The last pick is the purchase; the others are drawn among the page's locked items.
        const int item = i == kPicks - 1 ? bought
                                         : picks[static_cast<size_t>(ui_.engine().random().range(0, static_cast<int>(picks.size())))];
        ShopItems* pick = cell(category, item);
        // The old cell shrinks before the new one grows. Should the same item be drawn twice in a
        // row, it ends enlarged; the other order would leave it at normal size.
        if (previous && previous->cell) previous->cell->transform().setLocalScale({1, 1, 1});
        if (pick && pick->cell) pick->cell->transform().setLocalScale({kPickScale, kPickScale, 1});
        previous = pick;
        flow::playSound("ShopBoxPop");
        co_await platform::seconds(kPickSeconds);
    }
    // Ending here: the routine must not stop itself.
    page->reveal = 0;
    endReveal(*page, true);
}

// Reached from the routine's own end, with the unlock sound, or from closing the shop, without it.
// Returns at once if the page is not revealing, and clears the flag before applySelections, which
// would otherwise hold this page's category back.
void ShopPanel::endReveal(RandBuyPanel& page, bool heard) {
    if (!page.revealing) return;
    if (page.reveal) ui_.stopRoutine(page.reveal);
    page.reveal = 0;
    page.revealing = false;
    // A reveal cut short leaves its current cell enlarged, and neither showLocked nor SelectItem
    // restores the scale, so it is done here for the whole page.
    for (ShopItems& c : page.shopItems)
        if (c.cell) c.cell->transform().setLocalScale({1, 1, 1});
    if (heard) flow::playSound("TubeUnlock");
    refreshCells();
    applySelections();
    pageChecks();
}

void ShopPanel::applySelections() {
    board::MainManager* main = board::MainManager::instance();
    for (size_t category = 0; category < pendingApply_.size(); ++category) {
        if (!pendingApply_[category]) continue;
        // Another purchase of the kind is still being shown; it applies when it ends.
        bool stillShowing = false;
        for (const auto& page : pages)
            stillShowing = stillShowing || (page->revealing && static_cast<size_t>(index(page->content.category)) == category);
        // Held back only while the shop is on screen; once it is hidden there is no draw left to
        // spoil.
        if (stillShowing && shown()) continue;
        pendingApply_[category] = false;
        if (main) main->ApplyItemUsing(static_cast<int>(category));
    }
}

}  // namespace economy
