// Named interface handlers ("UI_Game_UndoBtn" -> a call). Game code fills it at set-up; buttons
// built from layouts look their handler up here at each click. Handlers that take an argument
// (a level number, a text) live beside the plain ones under their own kind: a name may be
// registered once per kind, and a button finds only the kind its argument has.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class UiHandlers {
public:
    using Handler = std::function<void()>;
    using IntHandler = std::function<void(int)>;
    using TextHandler = std::function<void(const std::string&)>;

    // Each replaces any handler of the same name and kind.
    void set(std::string name, Handler handler) { plain_.set(std::move(name), std::move(handler)); }
    void setInt(std::string name, IntHandler handler) { ints_.set(std::move(name), std::move(handler)); }
    void setText(std::string name, TextHandler handler) { texts_.set(std::move(name), std::move(handler)); }

    void remove(std::string_view name) { plain_.remove(name); }
    void removeInt(std::string_view name) { ints_.remove(name); }
    void removeText(std::string_view name) { texts_.remove(name); }
    void clear() {
        plain_.clear();
        ints_.clear();
        texts_.clear();
    }

    bool has(std::string_view name) const { return plain_.find(name) != nullptr; }
    bool hasInt(std::string_view name) const { return ints_.find(name) != nullptr; }
    bool hasText(std::string_view name) const { return texts_.find(name) != nullptr; }
    // Plain handlers only.
    int count() const { return plain_.count(); }
    // nullptr when nothing of that kind is registered under the name.
    const Handler* find(std::string_view name) const { return plain_.find(name); }
    const IntHandler* findInt(std::string_view name) const { return ints_.find(name); }
    const TextHandler* findText(std::string_view name) const { return texts_.find(name); }

private:
    template <typename F>
    class Table {
    public:
        void set(std::string name, F f) { map_[std::move(name)] = std::move(f); }
        void remove(std::string_view name) {
            if (auto it = map_.find(name); it != map_.end()) map_.erase(it);
        }
        void clear() { map_.clear(); }
        int count() const { return static_cast<int>(map_.size()); }
        const F* find(std::string_view name) const {
            auto it = map_.find(name);
            return it == map_.end() ? nullptr : &it->second;
        }

    private:
        std::map<std::string, F, std::less<>> map_;
    };

    Table<Handler> plain_;
    Table<IntHandler> ints_;
    Table<TextHandler> texts_;
};

}  // namespace platform
