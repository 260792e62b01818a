// The won panel and the win flow behind it.
#include "flow/won_panel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/game_manager.h"
#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "board/stored_values.h"
#include "data/level_counts.h"
#include "data/fly_ins/coins_collector.h"
#include "data/wallet.h"
#include "board/content_files.h"
#include "flow/basic_class.h"
#include "flow/level_label.h"
#include "flow/panel_loading.h"
#include "flow/reward_scale.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace flow {
namespace {

namespace keys = board::keys;
using board::GameManager;

// Builds the won panel from its layout and carries a win from the first wait to the coins landing
// on the counters. open() resets the buttons and starts GameWon2, which stores the win through
// storeWin, shows the panel and moves the bar; GameWon3 then frees the way out. Coins are stored
// at once but held back from the counters until UI_Won_MissBtn or hide releases them. The win's
// number, set by storeWin, lets the base coins and the claim's extra be paid once each, so a claim
// can pay only after storeWin has run.
void showButton(platform::Button* button, bool on) {
    if (button) button->gameObject().setActive(on);
}

// The percent the bar shows: rounded half to even, within 0..100.
std::string percentText(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value) * 100.0);
    // The clamp comes before the cast, so a huge value cannot overflow the int; 1.2 shows as 100%.
    return std::to_string(static_cast<int>(std::clamp(rounded, 0.0, 100.0))) + "%";
}

// Null when the layout lacks the widget; UI_Won_MissBtn then goes on without a fly-in.
data::fly_ins::CoinsCollector* collectorOn(const platform::Panel& panel, const char* name, const WinRewards& rewards,
                                  platform::GameObject* target) {
    platform::GameObject* object = panel.findWidget(name);
    if (!object) return nullptr;
    data::fly_ins::CoinsCollector& collector = object->addComponent<data::fly_ins::CoinsCollector>();
    collector.coinsToSpawn = rewards.flyInCoins;
    collector.minSpawnGap = collector.maxSpawnGap = rewards.flyInGap;
    collector.circleRadius = rewards.flyInRadius;
    collector.moveSpeed = rewards.flyInSpeed;
    if (target) collector.targetPos = platform::handleTo(*target);
    return &collector;
}

// A broken table costs only the tuning: the win still pays, by the defaults in WinRewards.
WinRewards readRewards(platform::Engine& engine) {
    const std::string file = (engine.resources().contentDir() / UIManager::kRewardsFile).string();
    board::Loaded<WinRewards> rewards = board::readContentFile<WinRewards>(file, readWinRewards);
    if (rewards) return *rewards.value;
    engine.log().error("Economy table broken, using the defaults=>" + rewards.error);
    return {};
}

}  // namespace

void WonPanel::build() {
    // Read before the layout is loaded, so storeWin has its amounts even when the panel is
    // missing.
    rewards_ = readRewards(ui_.engine());
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    wonPanel = &panel->gameObject();
    wonAnim = wonPanel->getComponent<platform::Animator>();
    // Emptied first, so a second build does not list the stars twice. A star missing from the
    // layout is skipped and the later ones move up an index.
    wpEarnedStarsB.clear();
    for (const char* name : {"wpStar1", "wpStar2", "wpStar3"})
        if (platform::Image* star = panel->findWidget<platform::Image>(name)) wpEarnedStarsB.push_back(star);
    wpModeTextB = panel->findWidget<platform::Text>("wpModeText");
    wpProgBarB = panel->findWidget<platform::Image>("wpProgBar");
    wpProgTextB = panel->findWidget<platform::Text>("wpProgText");
    if (platform::GameObject* meter = panel->findWidget("wpXRewardMeter")) {
        wpXRewardAnimB = meter->getComponent<platform::Animator>();
        rewardScale = &meter->addComponent<RewardScale>();
        if (platform::GameObject* needle = panel->findWidget("wpNeedle"))
            rewardScale->needle = platform::handleTo(*needle->getComponent<platform::RectTransform>());
        // The meter reports each multiplier here, so the amounts on the buttons follow the needle.
        rewardScale->onScale = [this](int x) { SetEarnedCoin_WP(x); };
    }
    // A claim before the meter has moved pays its first zone, never nothing.
    if (RewardScale::xRewardVal < 1) RewardScale::xRewardVal = rewards_.multiplierZones.front();
    wpXRewardBtnB = panel->findWidget<platform::Button>("wpXRewardBtn");
    wpXrewardTextB = panel->findWidget<platform::Text>("wpXrewardText");
    wpClaimBtnB = panel->findWidget<platform::Button>("wpClaimBtn");
    wpClaimCoinB = panel->findWidget<platform::Text>("wpClaimCoin");
    wpNextBtnB = panel->findWidget<platform::Button>("wpNextBtn");
    wpNextBtnTextB = panel->findWidget<platform::Text>("wpNextBtnText");
    wpHomeBtn = panel->findWidget<platform::Button>("wpHomeBtn");
    wpModeDone = panel->findWidget("wpModeDone");
    wpCoinText = panel->findWidget<platform::Text>("wpCoinText");
    if (wpCoinText) data::Wallet::addCounter(data::Wallet::kCoins, platform::handleTo(*wpCoinText));
    platform::GameObject* coinIcon = panel->findWidget("wpCoinIcon");
    wpXrewardGcB = collectorOn(*panel, "wpXrewardGc", rewards_, coinIcon);
    wpNextGcB = collectorOn(*panel, "wpNextGc", rewards_, coinIcon);
}

void WonPanel::open(bool isLevelSkiped) {
    ui_.isWonPanelOpened = true;
    meterOn(false);
    if (wonAnim) wonAnim->setEnabled(true);
    // Has to come after meterOn(false), which switches this same button off when there is a meter.
    setInteractable(wpXRewardBtnB, !isLevelSkiped);
    showButton(wpXRewardBtnB, true);
    showButton(wpClaimBtnB, false);
    showButton(wpNextBtnB, true);
    // Next and Home are visible but dead until GameWon3, so the player cannot leave through them
    // before the win is stored.
    setInteractable(wpNextBtnB, false);
    showButton(wpHomeBtn, true);
    setInteractable(wpHomeBtn, false);
    setActive(wpModeDone, false);
    if (wpModeTextB) wpModeTextB->setText(modeLevelLabel());
    ui_.GamePlayPanelOnOff(false, 0, 0.1f);
    board::HapticsManager::pulseMedium();
    playSound("GameWon");
    if (isLevelSkiped)
        fill_ = ui_.startRoutine(GameWon2(true));
    else
        AfterWonInter(false);
    UIManager::showInterstitial();
}

// Only a played win comes through here; a skipped one starts GameWon2 directly and gets no
// confetti.
void WonPanel::AfterWonInter(bool isLevelSkiped) {
    board::MainManager* main = board::MainManager::instance();
    if (main && main->confetti) main->confetti->setActive(true);
    playSound("Confetti");
    fill_ = ui_.startRoutine(GameWon2(isLevelSkiped));
}

// Runs as a routine on the coordinator, with its id in fill_ so hide can stop it at any wait.
// Texts, meter and stars are all set before the panel is switched on, so the previous win's values
// never show.
platform::Routine WonPanel::GameWon2(bool isLevelSkiped) {
    co_await platform::realSeconds(kFirstWait);
    platform::PrefStore& prefs = ui_.engine().prefs();
    // The level that was built, also once a mode is done and the stored level is past its end.
    const int level = GameManager::currLvlNum + 1;
    const int stars = ui_.EarnedStars();
    const keys::IntKey best = keys::LvlStars(GameManager::currModeNum, level);
    // Must be read before storeWin raises the stored best, or the gain would come out as 0.
    const int before = best.exists(prefs) ? best.get(prefs) : 0;
    showProgress(keys::ProgressVal().get(prefs));
    // Stays 0 unless storeWin moves the unlock mark. On a replay the bar is therefore never below
    // it, and the flow goes straight to GameWon3.
    float currVal = 0;
    int gain = 0;
    if (before < stars) {
        // Only stars above the old best pay: a best of 1 and 3 stars now gain 2, which is 100
        // coins at 50 a star. A skip gains nothing, even where it raises the best.
        gain = isLevelSkiped ? 0 : stars - before;
        meterOn(!isLevelSkiped);
    } else {
        meterOn(false);
    }
    storeWin(isLevelSkiped, level, stars, gain, currVal);
    // Holds coins, whatever the name says: the same base amount storeWin has just worked out,
    // before any multiplier.
    wpEarnedGems = rewards_.coinsPerStar * gain;
    if (wpNextBtnTextB) wpNextBtnTextB->setText(std::to_string(wpEarnedGems));
    SetEarnedCoin_WP(RewardScale::xRewardVal);
    if (!(before < stars) || isLevelSkiped)
        if (wpXrewardTextB) wpXrewardTextB->setText("0");
    std::vector<platform::Handle<platform::GameObject>> earned;
    for (size_t i = 0; i < wpEarnedStarsB.size(); ++i) {
        platform::GameObject& star = wpEarnedStarsB[i]->gameObject();
        // Every star starts at no size; only the earned ones are scaled up below, so the others
        // stay unseen.
        star.transform().setLocalScale({0, 0, 1});
        if (static_cast<int>(i) < stars) earned.push_back(platform::handleTo(star));
    }
    setActive(wonPanel, true);
    UIManager::showInterstitial();
    data::countLevelWon(ui_.engine());
    co_await platform::seconds(kStarsWait);
    // A routine of its own, so the stars pop up while this one goes on to the bar; hide needs its
    // id to stop it as well.
    stars_ = ui_.startRoutine(BasicClass::LerpScaleOneByOneSound(std::move(earned), {1, 1, 1}, 0.1f, "StarCollect"));
    // No bar moves for a skipped level: nothing is stored for it.
    if (!isLevelSkiped && wpProgBarB && wpProgBarB->fillAmount() < currVal) {
        co_await platform::realSeconds(kBarWait);
        platform::Tweens& tweens = ui_.engine().tweens();
        // Taking the step off again gives the progress before this win: at 0.6 with a step of 0.2
        // the text counts from 40% to 60%.
        const float from = currVal - keys::ProgValue().get(prefs, rewards_.progValue);
        if (wpProgTextB) {
            // The percent follows a value of its own, from one step below to the new fill.
            auto shown = std::make_shared<float>(from);
            // The lambdas share ownership of the number because the tween runs on after this
            // routine has ended.
            tweens.tweenFloat<platform::Text>(
                platform::handleTo(*wpProgTextB), [shown](const platform::Text&) { return *shown; },
                [shown](platform::Text& t, float v) {
                    *shown = v;
                    t.setText(percentText(v));
                },
                currVal, kBarSeconds);
        }
        // The bar's tween, not the text's, leads on to GameWon3, since the text may be missing
        // from the layout.
        tweens
            .tweenFloat<platform::Image>(
                platform::handleTo(*wpProgBarB), [](const platform::Image& i) { return i.fillAmount(); },
                [](platform::Image& i, float v) { i.setFillAmount(v); }, currVal, kBarSeconds)
            .onComplete([this, currVal] { GameWon3(currVal); });
    } else {
        GameWon3(currVal);
    }
    UIManager::showInterstitial();
}

// One commit for everything the win stores; a crash keeps all of it or none.
void WonPanel::storeWin(bool isLevelSkiped, int level, int stars, int gain, float& currVal) {
    platform::PrefStore& prefs = ui_.engine().prefs();
    const GameManager* game = GameManager::instance();
    const int mode = GameManager::currModeNum;
    // With no game or a mode out of range, the level itself counts as the last one, so the unlock
    // below can still step on.
    const int totalLvls =
        game && mode >= 1 && mode <= static_cast<int>(game->modes.size()) ? game->modes[mode - 1].totalLvls : level;
    bool completed = false;
    const int coins = rewards_.coinsPerStar * gain;
    bool paid = false;
    platform::Log& log = ui_.engine().log();
    prefs.transaction([&] {
        board::addCount(prefs, log, keys::LevelComplete(), 1);
        const keys::IntKey best = keys::LvlStars(mode, level);
        // A level with no stored best counts as 0, and a worse replay never lowers the best.
        if ((best.exists(prefs) ? best.get(prefs) : 0) < stars) best.set(prefs, stars);
        board::addCount(prefs, log, keys::CoinChestStars(), gain);
        if (gain > 0) {
            const int bank = board::storedInt(prefs, log, keys::GemBankCount(), 0, rewards_.bankMax);
            // Capped before the step is added, so the bank ends exactly at its limit: with a step
            // of 10 and a limit of 600, 595 becomes 590 + 10 = 600.
            keys::GemBankCount().set(prefs, std::min(bank, rewards_.bankMax - rewards_.bankGemsPerWin) + rewards_.bankGemsPerWin);
        }
        const keys::IntKey unlocked = keys::LvlUnlocked(mode);
        const int u = unlocked.get(prefs);
        // Only a win of the furthest unlocked level moves the mark and the progress; replaying an
        // earlier level leaves both alone.
        if (u == level) {
            if (totalLvls >= u) {
                // The mark may end one past the last level: winning level 50 of 50 stores 51.
                unlocked.set(prefs, u + 1);
                currVal = keys::ProgressVal().get(prefs) + keys::ProgValue().get(prefs, rewards_.progValue);
                // A skip unlocks the next level but adds no progress, though currVal is still
                // handed back to the caller.
                if (!isLevelSkiped) keys::ProgressVal().set(prefs, currVal);
            }
            const int storedMode = keys::CurrModeNum().get(prefs);
            const int storedTotal = game && storedMode >= 1 && storedMode <= static_cast<int>(game->modes.size())
                                        ? game->modes[storedMode - 1].totalLvls
                                        : totalLvls;
            // The flag is set in the same commit, so while it stays set no later win shows the
            // notice again.
            if (u >= storedTotal && keys::ModeCompleted(storedMode).get(prefs) == 0) {
                keys::ModeCompleted(storedMode).set(prefs, 1);
                completed = true;
            }
        }
        // Counted before the coins are paid, because this number is the mark both payments are
        // checked against; Give_X_Reward uses it later.
        winNumber_ = board::addCount(prefs, log, keys::WonLvls(), 1);
        // Paid up to the win before this one at most: a mark past it is not one this count made.
        if (coins > 0 && board::storedInt(prefs, log, keys::WonCoinsPaid(), 0, winNumber_ - 1, 0) < winNumber_) {
            keys::Currency(data::Wallet::kCoins).add(prefs, static_cast<float>(coins));
            keys::WonCoinsPaid().set(prefs, winNumber_);
            paid = true;
        }
    });
    // Only coins that were really stored are held back; otherwise the release would land coins the
    // store never received.
    if (paid) holdInFlight(static_cast<float>(coins));
    setActive(wpModeDone, completed);
    // Raised after the commit, so listeners read the new chest and bank.
    UIManager::savingsStored.raise();
}

// Reached when the bar has filled, or at once when no bar moves. The recount works from the stored
// best stars, so it has to follow storeWin.
void WonPanel::GameWon3(float currVal) {
    (void)currVal;
    ui_.CountTotalStars();
    ui_.isRewardedAdSeen = false;
    for (platform::Button* button : {wpNextBtnB, wpHomeBtn}) {
        showButton(button, true);
        setInteractable(button, true);
    }
    UIManager::showInterstitial();
}

void WonPanel::showProgress(float value) {
    // Stored progress may pass 1, for example 0.9 + 0.2; the bar then stands full and the text
    // reads 100%.
    if (wpProgBarB) wpProgBarB->setFillAmount(std::clamp(value, 0.0f, 1.0f));
    if (wpProgTextB) wpProgTextB->setText(percentText(value));
}

void WonPanel::meterOn(bool on) {
    // Without a meter the claim button keeps the state open() gave it.
    if (!wpXRewardAnimB) return;
    wpXRewardAnimB->gameObject().setActive(on);
    wpXRewardAnimB->setEnabled(on);
    setInteractable(wpXRewardBtnB, on);
}

// The argument is a multiplier, not an amount: 3 with 100 coins earned shows 300.
void WonPanel::SetEarnedCoin_WP(int val) {
    const std::string amount = std::to_string(val * wpEarnedGems);
    if (wpXrewardTextB) wpXrewardTextB->setText(amount);
    if (wpClaimCoinB) wpClaimCoinB->setText(amount);
}

void WonPanel::UI_Won_ClaimXRewardBtn() {
    playSound("BtnClick");
    // Switched off at once, so a second tap cannot queue another reward during the delay.
    setInteractable(wpXRewardBtnB, false);
    // The multiplier freezes at the zone last passed.
    if (wpXRewardAnimB) wpXRewardAnimB->setEnabled(false);
    setInteractable(wpNextBtnB, false);
    setInteractable(wpHomeBtn, false);
    // hide cancels this call by its name, so the two strings must stay the same.
    ui_.invoke("Give_X_Reward", kGiveDelay, [this] { Give_X_Reward(); });
    UIManager::showInterstitial();
    UIManager::showInterstitial();
}

void WonPanel::Give_X_Reward() {
    const int base = wpEarnedGems;
    // The base was paid by storeWin, so only the difference is paid here: 100 coins at 3 become
    // 300, and 200 are added. A multiplier below 1 counts as 1, so a claim never takes coins away.
    wpEarnedGems *= std::max(1, RewardScale::xRewardVal);
    const int extra = wpEarnedGems - base;
    platform::PrefStore& prefs = ui_.engine().prefs();
    bool paid = false;
    if (extra > 0 && winNumber_ > 0) {
        prefs.transaction([&] {
            // This leaves only the lambda: nothing is written and paid stays false. The claim has
            // its own mark, apart from the base coins' one, so one win can pay both but neither
            // twice.
            if (board::storedInt(prefs, ui_.engine().log(), keys::WonXCoinsPaid(), 0, winNumber_, 0) >= winNumber_) return;
            keys::Currency(data::Wallet::kCoins).add(prefs, static_cast<float>(extra));
            keys::WonXCoinsPaid().set(prefs, winNumber_);
            paid = true;
        });
    }
    if (paid) holdInFlight(static_cast<float>(extra));
    // The amount is already multiplied, so it is shown with a factor of 1.
    SetEarnedCoin_WP(1);
    showButton(wpXRewardBtnB, false);
    if (wonAnim) wonAnim->setEnabled(false);
    showButton(wpNextBtnB, false);
    showButton(wpHomeBtn, false);
    showButton(wpClaimBtnB, true);
    setInteractable(wpClaimBtnB, true);
}

void WonPanel::holdInFlight(float coins) {
    data::Wallet::startFlight(data::Wallet::kCoins, coins);
    // Adds up, since a win's base coins and its claim can both be waiting: 100 and then 200 make
    // 300.
    inFlight_ += coins;
}

float WonPanel::releaseInFlight() {
    const float coins = inFlight_;
    // Cleared before landing, so a second release, such as hide after UI_Won_MissBtn, finds 0 and
    // lands nothing.
    inFlight_ = 0;
    if (coins > 0) data::Wallet::land(data::Wallet::kCoins, coins);
    return coins;
}

void WonPanel::UI_Won_MissBtn() {
    playSound("BtnClick");
    // All four go off together, so no second tap can send the coins or move the flow on again.
    for (platform::Button* button : {wpNextBtnB, wpXRewardBtnB, wpClaimBtnB, wpHomeBtn}) setInteractable(button, false);
    data::fly_ins::CoinsCollector* collector = ui_.isRewardedAdSeen ? wpXrewardGcB : wpNextGcB;
    // The stored coins the counters still leave out are the ones that fly in now.
    const float amount = releaseInFlight();
    if (!collector) {
        // With nothing to fly, the counters are refreshed and the next step is called directly, or
        // the game would stay on this panel.
        data::Wallet::UpdateCurrency(ui_.engine().prefs());
        ui_.CoinSended();
        return;
    }
    collector->totalCoinsToAdd = amount;
    collector->callToMain = true;
    // Switched on last, once the amount is set.
    collector->gameObject().setActive(true);
}

// Whatever the win still had running goes with the panel, so none of it reaches a new board.
void WonPanel::hide() {
    ui_.stopRoutine(fill_);
    ui_.stopRoutine(stars_);
    // Zeroed so that a later hide does not stop a routine by an old id.
    fill_ = stars_ = 0;
    ui_.cancelInvoke("Give_X_Reward");
    platform::Tweens& tweens = ui_.engine().tweens();
    if (wpProgBarB) tweens.killTarget(*wpProgBarB);
    if (wpProgTextB) tweens.killTarget(*wpProgTextB);
    setActive(wonPanel, false);
    // Coins not sent through UI_Won_MissBtn, as when the player leaves by Home, land here without
    // a fly-in.
    releaseInFlight();
    // The celebration goes with the panel: left on, it would keep every frame busy.
    if (board::MainManager* main = board::MainManager::instance()) setActive(main->confetti.get(), false);
    ui_.isWonPanelOpened = false;
}

// False as well before build, or when the layout could not be loaded.
bool WonPanel::shown() const { return wonPanel && wonPanel->activeSelf(); }

}  // namespace flow
