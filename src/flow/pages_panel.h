// The pages panel (content/ui/Pages.json): a mode's levels in pages of 250, one button each
// (made from the layout's "SubLvlBtn" template) with its span and stars; a page is open once its
// first level is unlocked. Its button opens the page's level grid.
#pragma once

#include <memory>
#include <vector>

#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/handle.h"

namespace platform {
class GameObject;
struct PanelLayout;
}  // namespace platform

namespace flow {

class UIManager;

class PagesPanel : public Panel {
public:
    static constexpr const char* kLayout = "Pages";
    static constexpr const char* kTemplate = "SubLvlBtn";

    explicit PagesPanel(UIManager& ui);

    std::string_view name() const override { return "pages"; }
    ~PagesPanel();

    void build() override;
    bool isOpen() const override { return shown(); }
    Back back() override;
    void registerHandlers(HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
        registry.add(*this, kIntHandlers);
    }

    platform::GameObject* slvlPanel = nullptr;
    platform::GameObject* slvlBtnParent = nullptr;
    // "pageBtn_1", "pageBtn_2", ... in page order.
    std::vector<platform::Handle<platform::GameObject>> pageBtns;

    // The old buttons go and the mode's pages pop in.
    void buildPages(int modeNum);
    void destroyPages();
    void stopTweens();
    // A page button's argument is its first level; the page ends 249 later or at the mode's end.
    void UI_SLP_MainBtn(int stPoint);
    void UI_SLP_MainBtn(int stPoint, int endPoint);
    void UI_SLP_CloseBtn();
    void show();
    void hide();
    bool shown() const;

private:
    void pageFirstLevel(int first) { UI_SLP_MainBtn(first); }
    static constexpr Handler<PagesPanel> kHandlers[] = {
        {"UI_SLP_CloseBtn", &PagesPanel::UI_SLP_CloseBtn},
    };
    static constexpr IntHandler<PagesPanel> kIntHandlers[] = {
        {"UI_SLP_MainBtn", &PagesPanel::pageFirstLevel},
    };

    std::shared_ptr<const platform::PanelLayout> layout_;
};

}  // namespace flow
