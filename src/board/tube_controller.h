// One tube on the board: its contents and the queries every pour rests on, its stage in pours,
// the tap rules, and its set-up on the first frame.
#pragma once

#include <array>
#include <vector>

#include "board/colors.h"
#include "board/tube_model.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
class Collider2D;
class GameObject;
class SortingGroup;
}  // namespace platform

namespace board {

class TubeData;
struct Flow;

enum class TubeStage { Idle = 0, Sending = 1, Receiving = 2 };

class TubeController : public platform::Behaviour {
public:
    // Contents.
    int filledColors = 0;
    std::vector<ColorNames> colorNames;
    TubeData* data = nullptr;  // the visual part, a child of this tube
    bool haveKey = false;
    platform::Vec3 startPos;
    platform::Animator* anim = nullptr;
    // Pours.
    TubeStage tubeStage = TubeStage::Idle;
    std::vector<platform::Handle<TubeController>> sendersList;
    int tempReceiving = 0;
    // Portions this tube's running pour has still to send (the board's state already lacks them).
    int portionsToSend = 0;
    bool isSendingStart = false;
    int flowIndex = 0;
    bool isFliped = false;
    platform::Vec3 partPos;
    platform::Collider2D* col = nullptr;
    platform::SortingGroup* sg = nullptr;

    // Queries (Part of every pour; they read at most four slots and allocate nothing).
    platform::Color CurrLiqColor() const;
    void SetCurrLiqColor(platform::Color color);
    int PortionCanSend() const;
    int PortionCanReceive() const;
    bool IsColorsMatched() const;
    bool IsColorsWillMatch() const;
    float LiquidSurfaceY() const;
    void SetColorOnIndex(int index, platform::Color color);
    void SetColorOnIndexToOnward(platform::Color color);
    ColorNames GetColorIndex(int point) const;
    void SetTubeFoamColor();
    void LerpFoamColor();
    platform::Color slotColor(int index) const { return slots_[static_cast<size_t>(index)]; }

    // Taps and stages.
    void ClickedOnTube();
    void SendingCheck();
    void CancelSendingInvoke();
    void SetTubePos(platform::Vec3 targetPos);
    static void SwitchOffBlinking();

    // Pour helpers.
    platform::Vec3 GetNearFillPoint(const TubeController& sender) const;
    // The lip the liquid leaves from (none without a visual part).
    platform::GameObject* GetCurrTopPoint(float dataTubeAngle) const;
    Flow* GetFlow();
    void SetBubbleOnTop();
    void SetTubeOnMatch();
    void SetTubeOnMatch(bool isMatch);
    void WaterReceived();
    void SendingWater(bool isSendeing);
    // A gentle refusal shake of the tube.
    void Shake();

    // The contents the tube shows, as plain values (colours looked up in the table), for the
    // tools and the checks that the tube agrees with the board's state.
    TubeContents contents() const;

    // The set-up, normally run by the tube's first frame (or one second later when levels are
    // being made).
    void LoadTubeData();

    static constexpr double kPutDownSeconds = 5.0;

    // Frame hooks.
    void start() override;

private:
    void writeSlot(int index, platform::Color color);
    bool slotsMatchSlotZero() const;

    std::array<platform::Color, 4> slots_{kOpaqueBlack, kOpaqueBlack, kOpaqueBlack, kOpaqueBlack};
};

}  // namespace board
