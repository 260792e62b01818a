// The maps the local event counters keep, and their JSON form. They enumerate in the order the
// entries were added (and as stored), which the split of the label counts depends on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/json.h"

namespace data {

// A text-keyed map in the order its entries were added; the maps are small, so a lookup walks it.
template <typename Value>
class OrderedCounts {
public:
    using Entry = std::pair<std::string, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedCounts() = default;
    OrderedCounts(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
    }

    // Adds a value-initialised entry at the end when the key is new.
    Value& operator[](std::string_view key) {
        if (Value* found = find(key)) return *found;
        return entries_.emplace_back(std::string(key), Value{}).second;
    }
    // Adds an entry whose key is known to be new (a document's own keys), without the walk.
    void append(std::string key, Value value) { entries_.emplace_back(std::move(key), std::move(value)); }
    Value* find(std::string_view key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Value* find(std::string_view key) const { return const_cast<OrderedCounts*>(this)->find(key); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    friend bool operator==(const OrderedCounts&, const OrderedCounts&) = default;

private:
    std::vector<Entry> entries_;
};

using PeopleCounts = OrderedCounts<bool>;
using NumberCounts = OrderedCounts<int>;
using LabelCounts = OrderedCounts<NumberCounts>;

platform::Json toJson(const PeopleCounts& counts);
platform::Json toJson(const NumberCounts& counts);
platform::Json toJson(const LabelCounts& counts);

// nullopt, with `why`, when the document is not an object of values of the map's type.
std::optional<PeopleCounts> readPeopleCounts(const platform::Json& document, std::string* why);
std::optional<NumberCounts> readNumberCounts(const platform::Json& document, std::string* why);
std::optional<LabelCounts> readLabelCounts(const platform::Json& document, std::string* why);

}  // namespace data
