// Named interface handlers ("UI_Game_UndoBtn" -> a call). Game code fills it at set-up; buttons
// built from layouts look their handler up here at each click.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class UiHandlers {
public:
    using Handler = std::function<void()>;

    // Replaces any handler of the same name.
    void set(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }
    void remove(std::string_view name) {
        if (auto it = handlers_.find(name); it != handlers_.end()) handlers_.erase(it);
    }
    void clear() { handlers_.clear(); }
    bool has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }
    int count() const { return static_cast<int>(handlers_.size()); }
    // nullptr when nothing is registered under the name.
    const Handler* find(std::string_view name) const {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace platform
