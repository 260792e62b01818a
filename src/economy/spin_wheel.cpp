// The spin wheel, its spin panel and its button on the main menu.
#include "economy/spin_wheel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/haptics_manager.h"
#include "board/player_keys.h"
#include "board/stored_values.h"
#include "data/fly_ins/placement.h"
#include "data/wallet.h"
#include "economy/countdown.h"
#include "economy/reward_panels.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "economy/savings_widgets.h"
#include "platform/ui/hex_color.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace economy {
namespace {

namespace keys = board::keys;
using data::fly_ins::Space;

// The prize pictures sit this far out from the wheel's centre, in canvas units.
constexpr float kPrizeRadius = 272;
// Farther out than the prizes, so a peg marks the rim while a prize picture sits inside its
// segment. placeOnWheel uses both radii with the same formula.
constexpr float kPegRadius = 345;
// A reward image's flight: this many units at its speed of 3 or 4.
constexpr double kFlightUnits = 2.4;

// std::fmod keeps the sign of its argument, so a negative remainder is raised by one turn: -30
// gives 330, 750 gives 30. A tiny negative value can round up to exactly 360, which
// itemUnderStopper has to allow for.
float mod360(float degrees) {
    const float m = std::fmod(degrees, 360.0f);
    return m < 0 ? m + 360.0f : m;
}

// Tolerates a null button, since build() keeps whatever findWidget returned for a widget the
// layout may lack.
void setInteractable(platform::Button* button, bool on) {
    if (button) button->interactable = on;
}

void setShown(platform::Button* button, bool on) {
    if (button) button->gameObject().setActive(on);
}

}  // namespace

// Loads the content and both layouts, finds the widgets, then hangs countdowns, wheel parts,
// reward images and the menu button on them. content_ is the switch for the whole feature: a
// failed step resets it, so offered() stays false and the menu entry points return at once.
void SpinWheel::build() {
    content_ = loadWheel(ui_.engine());
    if (!content_) return;
    flow::FlowPanel loaded = flow::loadFlowPanelWithTemplates(ui_, kLayout, false);
    const platform::Panel* spin = flow::loadFlowPanel(ui_, kSpinLayout, false);
    // The wheel and the spin panel lead into each other, so one without the other is not offered.
    // No member points into either layout yet, so resetting the content is enough.
    if (!loaded.panel || !spin) {
        content_.reset();
        return;
    }
    const platform::Panel& panel = *loaded.panel;
    wheelPanel = &panel.gameObject();
    spinWheel = panel.findWidget("spinWheel");
    stopper = panel.findWidget("stopper");
    spinBtn = panel.findWidget<platform::Button>("spinBtn");
    spinWithAdBtn = panel.findWidget<platform::Button>("spinWithAdBtn");
    crossBtn = panel.findWidget<platform::Button>("crossBtn");
    spinNowBg = panel.findWidget("spinNowBg");
    timerBg = panel.findWidget("timerBg");
    coinsTxt = panel.findWidget<platform::Text>("coinsTxt");
    gemsTxt = panel.findWidget<platform::Text>("gemsTxt");
    undoTxt = panel.findWidget<platform::Text>("undoTxt");
    xtraTubeTxt = panel.findWidget<platform::Text>("xtraTubeTxt");
    hintsTxt = panel.findWidget<platform::Text>("hintsTxt");
    // targetOf() uses the SpinItemName value as an index here, so this order (gems, coins, undo
    // moves, extra tubes, hints) must match the enum's.
    targets_ = {panel.findWidget("gemTargetPos"), panel.findWidget("coinTargetPos"), panel.findWidget("undoTargetPos"),
                panel.findWidget("xtraTargetPos"), panel.findWidget("hintTargetPos")};
    // placeOnWheel and FakeRotaion use spinWheel without a null check, so its absence ends the
    // build here. Clearing wheelPanel as well keeps wheelOpen() false.
    if (!spinWheel) {
        ui_.engine().log().error("Wheel content broken=>the layout has no spinWheel");
        content_.reset();
        wheelPanel = nullptr;
        return;
    }
    // This countdown gets an empty end action, unlike the one in the spin panel: the wheel is
    // already open, and its buttons are switched by showWaiting and openWheel.
    if (auto* text = panel.findWidget<platform::Text>("swTimerText")) {
        wheelTimer = &text->gameObject().addComponent<Countdown>();
        wheelTimer->configure(keys::SpinTime(), spinGapHours, text, {});
    }
    spinPanel = &spin->gameObject();
    if (auto* text = spin->findWidget<platform::Text>("spinTimerText")) {
        spinTimer = &text->gameObject().addComponent<Countdown>();
        // The wait ran out with the panel open: the wheel opens for the free spin.
        spinTimer->configure(keys::SpinTime(), spinGapHours, text, [this] { SpinRewardReturn(); });
    }
    buildWheel(*loaded.layout);
    // Stopping at the first failed image just makes the bunch smaller. Even with none,
    // MoveRewardImages goes on to showWaiting.
    for (int i = 0; i < content_->pictures; ++i) {
        platform::GameObject* image = platform::instantiateTemplate(ui_.scene(), *loaded.layout, "swEarnImage", wheelPanel,
                                                                    "swEarnImage" + std::to_string(i + 1));
        if (!image) break;
        image->setActive(false);
        earnImages_.push_back(platform::handleTo(*image));
    }
    // The menu button is optional. Without it mmSpinTimer stays null, and SpinWheelCheck still
    // keeps the stamp but has no label to write.
    if (ui_.mainPanel) {
        mmSpinBtn = platform::instantiateTemplate(ui_.scene(), *loaded.layout, "mmSpinBtn", &ui_.mainPanel->gameObject(),
                                                  "mmSpinBtn");
        if (platform::GameObject* label = mmSpinBtn ? mmSpinBtn->findDeep("mmSpinTimer") : nullptr) {
            mmSpinTimerText = label->getComponent<platform::Text>();
            mmSpinTimer = &label->addComponent<Countdown>();
            // Kept off until SpinWheelCheck decides between a running countdown and the ready
            // text, so that the two do not write to the same label.
            mmSpinTimer->setEnabled(false);
            mmSpinTimer->configure(keys::SpinTime(), spinGapHours, mmSpinTimerText, [this] { SpinWheelCheck(); });
        }
    }
    ui_.onStartUp(flow::StartUpStep::SpinWheelCheck, [this] {
        // A kill during an ad spin must not leave the next free spin unstamped.
        keys::SpinWithAd().set(ui_.engine().prefs(), 0);
        SpinWheelCheck();
    });
    // The tutorial may have been won or the wait may have run out since the menu was last shown,
    // so the label is worked out again on each showing.
    subscriptions_.emplace_back(flow::UIManager::mainMenuShown, [this](bool) { SpinWheelCheck(); });
}

// Makes one peg and one prize per item as children of the wheel, numbered from 1, and then lays
// them out at angle 0. Needs content_ and spinWheel to be set.
void SpinWheel::buildWheel(const platform::PanelLayout& layout) {
    const size_t n = content_->spinItems.size();
    for (size_t i = 0; i < n; ++i) {
        const SpinItem& item = content_->spinItems[i];
        const std::string number = std::to_string(i + 1);
        if (platform::GameObject* peg = platform::instantiateTemplate(ui_.scene(), layout, "swPeg", spinWheel, "swPeg" + number))
            pegs_.push_back(peg);
        platform::GameObject* prize =
            platform::instantiateTemplate(ui_.scene(), layout, "swPrize", spinWheel, "swPrize" + number);
        if (!prize) continue;
        prizes_.push_back(prize);
        // An empty or unreadable colour leaves the disc with the one from the template.
        if (auto* disc = prize->getComponent<platform::Image>(); disc && !item.color.empty())
            disc->color = platform::parseHexColor(item.color).value_or(disc->color);
        if (auto* icon = componentIn<platform::Image>(*prize, "swPrizeIcon")) icon->sprite = item.itemSp;
        // An extra spin is written with a plus sign, so a quantity of 1 reads "+1", while 50 coins
        // read "50".
        if (auto* text = componentIn<platform::Text>(*prize, "swPrizeText"))
            text->setText(item.itemName == SpinItemName::spins ? "+" + std::to_string(item.quantity)
                                                               : std::to_string(item.quantity));
    }
    placeOnWheel(0);
}

// The canvas draws no turned rectangles, so the wheel's parts are placed around its centre from
// the wheel's angle, each picture kept upright.
void SpinWheel::placeOnWheel(float angle) {
    // The transform is where the wheel's angle is kept: wheelAngle() reads it back, and the next
    // spin starts from it.
    spinWheel->transform().setLocalEulerAngles({0, 0, angle});
    const size_t n = content_->spinItems.size();
    const float seg = 360.0f / static_cast<float>(n);
    // Angles run clockwise from the top, hence sine for x and cosine for y. A positive wheel angle
    // moves the parts counter-clockwise, so it is subtracted. With 8 items the first prize's
    // centre is at 22.5 degrees; at wheel angle 22.5 the difference is 0 and it stands at (0,
    // 272), right at the top.
    const auto place = [angle](platform::GameObject* object, float clockwiseFromTop, float radius) {
        auto* rect = object ? object->getComponent<platform::RectTransform>() : nullptr;
        if (!rect) return;
        const float at = (clockwiseFromTop - angle) * std::numbers::pi_v<float> / 180.0f;
        rect->anchoredPosition = {radius * std::sin(at), radius * std::cos(at)};
    };
    // Prizes take the middle of their segment and pegs its starting edge: with 8 items, prize 0 is
    // at 22.5 degrees and peg 0 at 0.
    for (size_t i = 0; i < prizes_.size(); ++i) place(prizes_[i], (static_cast<float>(i) + 0.5f) * seg, kPrizeRadius);
    for (size_t i = 0; i < pegs_.size(); ++i) place(pegs_[i], static_cast<float>(i) * seg, kPegRadius);
}

bool SpinWheel::wheelOpen() const { return wheelPanel && wheelPanel->activeSelf(); }
bool SpinWheel::spinPanelOpen() const { return spinPanel && spinPanel->activeSelf(); }
bool SpinWheel::isOpen() const { return wheelOpen() || spinPanelOpen(); }

// The wheel is looked at first because it alone can be locked. Its close ends in UI_Spin_CloseBtn
// too, so both ways out refresh the menu.
flow::Back SpinWheel::back() {
    if (wheelOpen()) {
        if (locked()) return flow::Back::Refused;
        UI_CloseBtn();
        return flow::Back::Handled;
    }
    UI_Spin_CloseBtn();
    return flow::Back::Handled;
}

// Measured in UTC, so a change of time zone does not shift the wait. Exactly 24 hours already
// counts as due.
bool SpinWheel::due() const {
    platform::Engine& engine = ui_.engine();
    return engine.clock().utcNow().hoursSince(readStamp(engine, keys::SpinTime())) >= spinGapHours;
}

float SpinWheel::wheelAngle() const { return spinWheel ? spinWheel->transform().localEulerAngles().z : 0; }

// Segment k covers the angles from k to k + 1 segment widths. With 8 items a segment is 45
// degrees, so angle 100 gives 100 / 45, cut to item 2. The clamp catches an angle that rounded up
// to 360, which would otherwise give index n.
size_t SpinWheel::itemUnderStopper() const {
    if (!content_) return 0;
    const size_t n = content_->spinItems.size();
    const auto k = static_cast<size_t>(mod360(wheelAngle()) / (360.0f / static_cast<float>(n)));
    return k < n ? k : n - 1;
}

void SpinWheel::SpinWheelCheck() {
    if (!offered()) return;
    platform::Engine& engine = ui_.engine();
    platform::PrefStore& prefs = engine.prefs();
    // The 24 hours begin only once the tutorial is won.
    if (!keys::IsTutorialPlayed().get(prefs) || !keys::SpinTime().exists(prefs)) writeStamp(engine, keys::SpinTime());
    // The stamp above is written before this return, so the wait runs even when there is no menu
    // button.
    if (!mmSpinTimer) return;
    if (due()) {
        mmSpinTimer->setEnabled(false);
        if (mmSpinTimerText) mmSpinTimerText->setText(kSpinNow);
    } else {
        mmSpinTimer->setEnabled(true);
        mmSpinTimer->tick();
    }
}

// Either opens the wheel for a free spin or shows the spin panel with the remaining wait. Does
// nothing while one of them is already open.
void SpinWheel::UI_Spin_OpenWheel() {
    if (!offered() || isOpen()) return;
    flow::UIManager::lastBtnPressed.clear();
    flow::playClick();
    if (due()) {
        // Behind the fade; under another fade already running, at once.
        ui_.FadeInOutPanel([this](bool) {
            // The state is tested again because the fade may call back later, when another tap has
            // already opened a panel.
            if (isOpen()) return;
            // Zero marks the coming spin as free, which makes GiveReward write a new SpinTime
            // stamp.
            keys::SpinWithAd().set(ui_.engine().prefs(), 0);
            openWheel();
        });
        return;
    }
    spinPanel->setActive(true);
}

// lastBtnPressed serves as a guard: a second tap during the fade finds "VideoReward" and returns.
// UI_Spin_CloseBtn clears it, and closing the wheel passes through there as well.
void SpinWheel::UI_Spin_SpinWithAd() {
    if (!spinPanelOpen() || flow::UIManager::lastBtnPressed == "VideoReward") return;
    flow::playClick();
    flow::UIManager::lastBtnPressed = "VideoReward";
    ui_.FadeInOutPanel([this](bool) {
        if (!spinPanelOpen()) return;
        // One marks an ad spin, so GiveReward leaves SpinTime alone and the wait for the free spin
        // runs on.
        keys::SpinWithAd().set(ui_.engine().prefs(), 1);
        spinPanel->setActive(false);
        openWheel();
    });
    flow::UIManager::showInterstitial();
}

// Shared by both panels' ways out. A spin may have changed the balances, the counts and the stamp,
// so the menu's label and counters are brought up to date here.
void SpinWheel::UI_Spin_CloseBtn() {
    flow::UIManager::lastBtnPressed.clear();
    flow::playClick();
    SpinWheelCheck();
    ui_.UpdateCurrency();
    ui_.SetUndoCount();
    ui_.SetXtraTubeCount();
    ui_.SetHintCount();
    if (spinPanel) spinPanel->setActive(false);
}

void SpinWheel::SpinRewardReturn() {
    // The panel must be hidden first: UI_Spin_OpenWheel returns early while isOpen() is true, and
    // the wheel would not open.
    if (spinPanel) spinPanel->setActive(false);
    ui_.UpdateCurrency();
    SpinWheelCheck();
    UI_Spin_OpenWheel();
}

// Puts the wheel into its ready state: spin button shown, ad button and timer hidden, last draw
// forgotten. Callers set SpinWithAd beforehand, since that flag decides whether the spin is free.
void SpinWheel::openWheel() {
    spinItem_.reset();
    refreshCounters();
    setShown(spinBtn, true);
    setInteractable(spinBtn, true);
    setInteractable(crossBtn, true);
    setShown(spinWithAdBtn, false);
    flow::setActive(timerBg, false);
    flow::setActive(spinNowBg, true);
    wheelPanel->setActive(true);
}

// The state after a finished spin: the ad button takes the spin button's place and the timer
// shows. The counters are refreshed here and not when the prize is stored, so the numbers change
// as the last image lands.
void SpinWheel::showWaiting() {
    setInteractable(crossBtn, true);
    setShown(spinBtn, false);
    setShown(spinWithAdBtn, true);
    flow::setActive(timerBg, true);
    flow::setActive(spinNowBg, false);
    refreshCounters();
}

void SpinWheel::refreshCounters() {
    const platform::PrefStore& prefs = ui_.engine().prefs();
    const auto set = [](platform::Text* text, long long value) {
        if (text) text->setText(std::to_string(value));
    };
    set(coinsTxt, data::Wallet::shown(prefs, data::Wallet::kCoins));
    set(gemsTxt, data::Wallet::shown(prefs, data::Wallet::kGems));
    set(undoTxt, keys::UndoMoves().get(prefs));
    set(xtraTubeTxt, keys::EmptyTubes().get(prefs));
    set(hintsTxt, keys::HintCounts().get(prefs));
}

void SpinWheel::UI_OnSpinClick() {
    // locked() turns away a second tap during a turn or a flight. The activeSelf test turns away a
    // call made while the ad button stands in the spin button's place.
    if (!wheelOpen() || locked() || !spinBtn || !spinBtn->gameObject().activeSelf()) return;
    flow::playClick();
    const std::optional<SpinDraw> draw = drawSpin(content_->spinItems, ui_.engine().random());
    // With no item able to win, this returns before anything is locked, so the wheel can still be
    // closed.
    if (!draw) return;
    setInteractable(spinBtn, false);
    setInteractable(crossBtn, false);
    // Must be set before FakeRotaion, which reads it unchecked to find where to stop.
    spinItem_ = draw->item;
    spinning_ = true;
    FakeRotaion();
}

// Turns the wheel clockwise, by falling angles, to the middle of the drawn segment. With 8 items,
// 5 rounds, start 0 and item 2, the centre is 112.5, a is 247.5 and the turn is 247.5 + 4 * 360 =
// 1687.5. The end angle, mod360(-1687.5), is 112.5 again, inside item 2's range of 90 to 135.
void SpinWheel::FakeRotaion() {
    const float seg = 360.0f / static_cast<float>(content_->spinItems.size());
    const float start = mod360(wheelAngle());
    placeOnWheel(start);
    // The prize's segment centre, clockwise from the top of the wheel.
    const float centre = (static_cast<float>(*spinItem_) + 0.5f) * seg;
    const float a = mod360(start - centre);
    const float turn = a + 360.0f * static_cast<float>(content_->rounds - 1);
    platform::Tweens& tweens = ui_.engine().tweens();
    // A tween still running on the wheel would fight this one over the angle.
    tweens.killTarget(*spinWheel);
    // Starting from the current segment keeps the first frame silent: from 100 degrees with
    // 45-degree segments this is 2, and the first tick comes when the angle falls below 90.
    lastPeg_ = static_cast<int>(std::floor(start / seg));
    tweens.floatTo(0, turn, content_->rotaionTime, [this, start, turn, seg](float done) {
            // The end lands exactly on the segment's centre.
            const float angle = done == turn ? mod360(start - turn) : start - done;
            placeOnWheel(angle);
            // A peg at each segment's edge ticks the stopper as it passes.
            const int peg = static_cast<int>(std::floor((start - done) / seg));
            // Compares segment numbers, so several pegs passed within one frame make a single
            // click.
            if (peg == lastPeg_) return;
            lastPeg_ = peg;
            flow::playClick();
        })
        .setTarget(*spinWheel)
        .setEase(platform::Ease::OutSine)
        .onComplete([this] {
            flow::playSound("FilledTube");
            GiveReward();
        });
}

// Settles the spin when the turn ends. It stores the prize first and then picks the follow-up:
// another spin, the waiting state at once, or the flight of the images. For a flight the lock
// passes from spinning_ to flying_ within this call.
void SpinWheel::GiveReward() {
    spinning_ = false;
    if (!spinItem_ || !content_) return;
    const SpinItem& item = content_->spinItems[*spinItem_];
    platform::Engine& engine = ui_.engine();
    platform::PrefStore& prefs = engine.prefs();
    const bool free = keys::SpinWithAd().get(prefs) == 0;
    // A won extra spin does not use up the free one, so the 24 hours start with the first other
    // prize. Skips do stamp, though they credit nothing.
    const bool stamps = free && item.itemName != SpinItemName::spins;
    const bool pays = item.itemName != SpinItemName::spins && item.itemName != SpinItemName::skips;
    // The prize, the stamp and the cleared ad flag go together.
    const bool stored = prefs.transaction([&] {
        if (stamps) keys::SpinTime().set(prefs, platform::formatDateTime(engine.clock().utcNow()));
        const auto q = static_cast<float>(item.quantity);
        switch (item.itemName) {
            case SpinItemName::gems: data::Wallet::AddCurrency(prefs, q, data::Wallet::kGems); break;
            case SpinItemName::coins: data::Wallet::AddCurrency(prefs, q, data::Wallet::kCoins); break;
            case SpinItemName::undoMoves: board::addCount(prefs, engine.log(), keys::UndoMoves(), item.quantity); break;
            case SpinItemName::xtraTubes: board::addCount(prefs, engine.log(), keys::EmptyTubes(), item.quantity); break;
            case SpinItemName::hints: board::addCount(prefs, engine.log(), keys::HintCounts(), item.quantity); break;
            case SpinItemName::skips:
            case SpinItemName::spins: break;
        }
        // An extra spin won on an ad spin keeps the flag at 1, so the spin that follows is not
        // taken for a free one and does not stamp.
        if (pays) keys::SpinWithAd().set(prefs, 0);
    });
    if (!stored) engine.log().error("Spin reward not stored=>" + std::to_string(*spinItem_));
    if (stamps) SetSpinNotification();
    if (item.itemName == SpinItemName::spins) {
        // Another spin of the same kind: a free one stays free.
        setInteractable(spinBtn, true);
        setInteractable(crossBtn, true);
        return;
    }
    // Skips have nothing to carry to a counter, so the flight is left out.
    if (!pays) {
        showWaiting();
        return;
    }
    MoveRewardImages(item);
}

// A kind beyond the table has no counter to fly to and gives null.
platform::GameObject* SpinWheel::targetOf(SpinItemName kind) const {
    const auto i = static_cast<size_t>(kind);
    return i < targets_.size() ? targets_[i] : nullptr;
}

void SpinWheel::MoveRewardImages(const SpinItem& item) {
    platform::GameObject* target = targetOf(item.itemName);
    const platform::Vec3 from = data::fly_ins::positionOf(*spinWheel, Space::Canvas);
    // Without a target the images gather at the wheel's centre, and the flight still ends and
    // unlocks the wheel.
    const platform::Vec3 to = target ? data::fly_ins::positionOf(*target, Space::Canvas) : from;
    flying_ = 0;
    for (size_t i = 0; i < earnImages_.size(); ++i) {
        platform::GameObject* image = earnImages_[i].get();
        if (!image) continue;
        if (auto* picture = image->getComponent<platform::Image>()) picture->sprite = item.itemSp;
        // A small spread so the images leave as a bunch.
        const float dx = static_cast<float>(static_cast<int>(i % 3) - 1) * 40.0f;
        // Images fill rows of three, 40 units apart: image 5 has column 5 % 3 = 2 and row 5 / 3 =
        // 1, so it starts at (40, 0) from the centre.
        const float dy = static_cast<float>(static_cast<int>(i / 3) - 1) * 40.0f;
        const platform::Vec3 start = from + platform::Vec3{dx, dy, 0};
        data::fly_ins::placeAt(*image, start, Space::Canvas);
        image->setActive(true);
        ++flying_;
        // The integer range leaves out its upper bound, giving 3 or 4, so a flight lasts 2.4 / 3 =
        // 0.8 or 2.4 / 4 = 0.6 seconds.
        const int speed = ui_.engine().random().range(3, 5);
        // The callbacks hold a handle instead of the raw pointer, because the image may be
        // destroyed while its tween is pending.
        platform::Handle<platform::GameObject> handle = earnImages_[i];
        ui_.engine()
            .tweens()
            .floatTo(0, 1, kFlightUnits / speed,
                     [handle, start, to](float t) {
                         if (platform::GameObject* flying = handle.get())
                             data::fly_ins::placeAt(*flying, start + (to - start) * t, Space::Canvas);
                     })
            .setTarget(*image)
            .setTimeKind(platform::TimeKind::Real)
            .setDelay(0.05 * static_cast<double>(i))
            .onComplete([this, handle] {
                if (platform::GameObject* landed = handle.get()) landed->setActive(false);
                // Counted even when the image is gone; otherwise flying_ would not reach 0 and the
                // wheel would stay locked.
                RewardImageSent();
            });
    }
    // With no image in flight RewardImageSent is not called, so the waiting state is set here.
    if (flying_ == 0) showWaiting();
}

void SpinWheel::RewardImageSent() {
    board::HapticsManager::pulseShort();
    // With three images the count goes 3, 2, 1 and the first two landings return here; the third
    // brings it to 0 and goes on to showWaiting.
    if (flying_ > 0 && --flying_ > 0) return;
    showWaiting();
}

// An ad spin taken from within the open wheel. It swaps the waiting state back to the ready one,
// and the flag set to 1 keeps the running 24-hour wait untouched.
void SpinWheel::UI_SpinWithAd() {
    if (!wheelOpen() || locked()) return;
    flow::playClick();
    keys::SpinWithAd().set(ui_.engine().prefs(), 1);
    setShown(spinWithAdBtn, false);
    flow::setActive(timerBg, false);
    flow::setActive(spinNowBg, true);
    setShown(spinBtn, true);
    setInteractable(spinBtn, true);
    spinItem_.reset();
    flow::UIManager::showInterstitial();
}

void SpinWheel::UI_CloseBtn() {
    if (!wheelOpen() || locked()) return;
    flow::playClick();
    // An ad spin left unused is dropped here, so the flag cannot carry over and keep a later free
    // spin from being stamped.
    keys::SpinWithAd().set(ui_.engine().prefs(), 0);
    ShowChestPanel(ui_, false);
    wheelPanel->setActive(false);
    UI_Spin_CloseBtn();
}

}  // namespace economy
