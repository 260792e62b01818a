// The long-lived manager of the run, as far as the board needs it: frame rates, the lift height,
// the selected skin and theme, every sound effect by name and the refusal feedback of taps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace board {

struct ThemeTable;

class MainManager : public platform::Behaviour {
public:
    static platform::Handle<MainManager> inst;
    static constexpr std::uint8_t normalFps = 150;
    static constexpr int uiFps = 80;
    static constexpr float tubeHeightUp = 0.5f;
    // Entry 0: tube skin in use; entry 1: background theme in use.
    static std::array<int, 2> pickedItemNum;
    // This run is the first on the device; the event counting above the board reads it.
    static bool isNewUser;
    static MainManager* instance() { return inst.get(); }
    static void resetStatics();

    // Every effect name the game uses.
    static bool isKnownClip(std::string_view clipName);
    // What is used instead of a skin it has no usable template for. The themes it takes are
    // those of the themes table (board/themes.h), one outside it becomes the table's fallback.
    static constexpr int kFallbackSkin = 1;
    static std::string skinTemplate(int skin);

    // The celebration shown at a won level, and the panel that covers the menu until the start-up
    // decisions are made; the game flow sets both when it builds them.
    platform::Handle<platform::GameObject> confetti;
    platform::Handle<platform::GameObject> updatingPanel;
    // The start-up decisions are made.
    void ABResult();
    // Clears the buttons' debounce; runs one second after each scene load.
    void SceneLoadDelay();
    static constexpr double kSceneLoadDelay = 1.0;

    // A new skin (category 0) or theme (1) was chosen: stored, then the level restarts with the
    // skin's tubes, or the background takes the theme. A theme the table does not hold is refused
    // ("Theme not found=>" + n).
    static constexpr int kTubeCategory = 0;
    static constexpr int kThemeCategory = 1;
    void NewItemUsing(int itemCategory, int newItemNum);
    // The two halves of it, for a purchase that stores its selection with its payment and shows
    // it later: StoreItemUsing stores a changed selection (false when nothing changed or the item
    // is refused), ApplyItemUsing shows the stored one (the tubes rebuilt, or the theme drawn).
    bool StoreItemUsing(int itemCategory, int newItemNum);
    void ApplyItemUsing(int itemCategory);

    void PlayOneShot(std::string_view clipName);
    void PlayCorkPop() { PlayOneShot("CorkPop"); }
    void EmptyTubeClicked();
    void FilledTubeClicked();

    // Frame hooks.
    void awake() override;
    void onDestroy() override;

private:
    platform::Subscription sceneLoaded_;
    // Held while the scene lives, so the table is read (and a broken one told of) once.
    std::shared_ptr<const ThemeTable> themes_;
};

}  // namespace board
