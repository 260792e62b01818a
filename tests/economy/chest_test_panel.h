// A panel of the economy's kind, written for the tests: its own layout (fixtures/ui/ChestTest.json)
// with one close button, added to the coordinator from above the game flow.
#pragma once

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
}

namespace economy::testing {

class ChestTestPanel : public flow::Panel {
public:
    explicit ChestTestPanel(flow::UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "chest test"; }
    void build() override;
    void registerHandlers(flow::HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override;
    flow::Back back() override;
    void levelEnded() override { ++levelsEnded; }

    void open();
    void UI_ChestTest_CloseBtn();

    platform::GameObject* chestTestPanel = nullptr;
    int levelsEnded = 0;

private:
    static constexpr flow::Handler<ChestTestPanel> kHandlers[] = {
        {"UI_ChestTest_CloseBtn", &ChestTestPanel::UI_ChestTest_CloseBtn},
    };
};

}  // namespace economy::testing
