// Flow's panels: one line each. A panel built later lies over those before it.
#include "flow/flow_panels.h"

#include "flow/gameplay_panel.h"
#include "flow/leaderboard_panel.h"
#include "flow/level_grid_panel.h"
#include "flow/lose_panel.h"
#include "flow/main_menu.h"
#include "flow/mode_notice.h"
#include "flow/modes_panel.h"
#include "flow/no_more_moves_panel.h"
#include "flow/out_btn_click.h"
#include "flow/pages_panel.h"
#include "flow/pause_panel.h"
#include "flow/power_ups.h"
#include "flow/privacy_panel.h"
#include "flow/review_system.h"
#include "flow/settings_panel.h"
#include "flow/ui_manager.h"
#include "flow/won_panel.h"

namespace flow {

void addFlowPanels(UIManager& ui) {
    ui.addPanel<GameplayPanel>();
    ui.addPanel<PowerUps>();
    ui.addPanel<NoMoreMovesPanel>();
    // The menu lies under every panel that can open over it.
    ui.addPanel<MainMenu>();
    ui.addPanel<PrivacyPanel>();
    ui.addPanel<OutBtnClick>();
    ui.addPanel<PausePanel>();
    ui.addPanel<LosePanel>();
    ui.addPanel<WonPanel>();
    ui.addPanel<ModeNotice>();
    ui.addPanel<ReviewSystem>();
    ui.addPanel<ModesPanel>();
    ui.addPanel<PagesPanel>();
    ui.addPanel<LevelGridPanel>();
    ui.addPanel<SettingsPanel>();
    ui.addPanel<LeaderboardPanel>();
}

}  // namespace flow
