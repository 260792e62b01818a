// The menu's first-sight counter.
#include "flow/widgets/load_panel.h"

#include "data/event_counters.h"
#include "platform/core/engine.h"

namespace flow {

void LoadPanel::start() { data::UmengDisMgr::Instance(engine()).CountOnPeoples("new01"); }

}  // namespace flow
