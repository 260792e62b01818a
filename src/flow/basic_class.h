// BasicClass: one shared behaviour that survives scene loads, and the small motion routines the
// menus share (panel fades, delayed show/hide, scale-ins one after another, a snap in a scroll
// view). The routines are static: a caller starts them on its own behaviour with startRoutine,
// or on Instance() when it may go before they end.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
class PanelGroup;
class RectTransform;
class ScrollView;
class Scene;
}  // namespace platform

namespace flow {

class BasicClass : public platform::Behaviour {
public:
    // The registered one, else one found in the scene, else a new object "BaseClass" that
    // survives scene loads.
    static BasicClass& Instance(platform::Scene& scene);
    static void resetStatics();

    // Fades the group's alpha towards targetValue by lerpSpeed of the way per frame; speed >= 1
    // or <= 0 ends at once. Target 1 switches the object on first, target 0 off at the end; at
    // the end the group blocks input exactly when the target is not 0.
    static platform::Routine LerpPanelView(platform::Handle<platform::PanelGroup> panel, float targetValue,
                                           float lerpSpeed);
    // Waits `time` game seconds, then shows or hides the object.
    static platform::Routine EnableDisableObject(platform::Handle<platform::GameObject> object, float time,
                                                 bool doEnable);
    // Scales each item in turn to targetScale (lerpSpeed of the way per frame), playing clipName
    // as each one lands.
    static platform::Routine LerpScaleOneByOneSound(std::vector<platform::Handle<platform::GameObject>> items,
                                                    platform::Vec3 targetScale, float lerpSpeed,
                                                    std::string clipName);

    // Level buttons pinging in: those just past lvlUnlocked (the next 49) tween to (1,1,0) over
    // lerpSpeed seconds, each 0.013 s after the one before; the others take it at once.
    static void ScaleWithPing(const std::vector<platform::Handle<platform::GameObject>>& transforms, int lvlUnlocked,
                              float lerpSpeed);
    // Every one tweens to (1,1,0) over lerpSpeed seconds after 0.013 s.
    static void ScaleWithPing(const std::vector<platform::Handle<platform::GameObject>>& transforms, float lerpSpeed);
    static constexpr float kPingGap = 0.013f;
    static constexpr int kPingCount = 50;

    // Tweens the content's local y over 1 s so that the target sits `offset` above the content's
    // place in the scroll view.
    static void SnapToY(platform::ScrollView& scrollView, platform::RectTransform& content,
                        platform::RectTransform& target, float offset);

    // levels::GetRandomIntArray seeded from the engine's clock.
    std::vector<int> GetRandomIntArray(int minVal, int maxVal, int length);

    void onDestroy() override;

private:
    static platform::Handle<BasicClass> registered_;
};

}  // namespace flow
