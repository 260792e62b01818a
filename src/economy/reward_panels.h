// The reward panels' way in and out, shared by the gift boxes and the progression box: opening
// one over the won screen behind the full-screen fade, and closing it into the next level.
#pragma once

#include <functional>

namespace flow {
class UIManager;
}

namespace economy {

// Runs the fade (with an interstitial when asked); once the screen is covered, `whenCovered`
// shows the panel. False, and nothing opens, when another fade is running.
bool OpenChestPanel(flow::UIManager& ui, bool interstitial, std::function<void()> whenCovered);
// What the won screen keeps on show (its celebration) goes while a reward panel is up.
void ShowChestPanel(flow::UIManager& ui, bool showPanel);
// The won screen's leftovers back, the furthest level stored and loaded behind the fade, an
// interstitial. The panel itself goes once the fade covers it.
void CloseChestPanel(flow::UIManager& ui);
// True from the frame the fade covers the screen (or when no fade runs): a closing panel goes then.
bool screenCovered(const flow::UIManager& ui);

}  // namespace economy
