// The key table: every family reads its usual default on an empty store, is written with its
// own kind and reads back what was written; a flag is true only for a stored 1.
#include <gtest/gtest.h>

#include "board/player_keys.h"
#include "support/recording_prefs.h"

namespace board::keys {
namespace {

using platform::PrefKind;
using platform::testing::RecordingPrefs;

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17, the web build's).
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A value unlike every usual default, and the kind the store must hold after writing it.
struct Sample {
    PrefKind kind;
    bool readsBack;
};

// Writes exactly once, which the caller's event count depends on. The read back runs only if the
// write reported success.
Sample writeSample(const AnyKey& any, platform::PrefStore& prefs) {
    return std::visit(Overloaded{
                          [&](const IntKey& key) { return Sample{PrefKind::Int, key.set(prefs, -7) && key.get(prefs) == -7}; },
                          [&](const FloatKey& key) {
                              // 2.5 has an exact binary form, so comparing with == is sound here.
                              return Sample{PrefKind::Float, key.set(prefs, 2.5f) && key.get(prefs) == 2.5f};
                          },
                          [&](const TextKey& key) {
                              return Sample{PrefKind::String, key.set(prefs, "a text") && key.get(prefs) == "a text"};
                          },
                          [&](const FlagKey& key) {
                              // A flag has just two values, so the opposite of its default is the
                              // only one that proves the write took effect. It is stored as an
                              // int.
                              const bool value = !key.defaultValue();
                              return Sample{PrefKind::Int, key.set(prefs, value) && key.get(prefs) == value};
                          },
                          [&](const IntListKey& key) {
                              return Sample{PrefKind::IntList, key.set(prefs, {4, 5, 6}) &&
                                                                   key.get(prefs) == std::vector<int>{4, 5, 6}};
                          },
                      },
                      any);
}

TEST(PlayerKeys, EveryFamilyReadsItsDefaultAndIsWrittenWithItsKind) {
    for (const AnyKey& any : families()) {
        const std::string name = std::visit([](const auto& key) { return key.name(); }, any);
        SCOPED_TRACE(name);
        // A fresh store for each family keeps one family's write out of the next one's default
        // check and event count.
        RecordingPrefs prefs;
        // Must run before the sample is written, while the key is still absent.
        const bool readsDefault =
            std::visit([&](const auto& key) { return key.get(prefs.store) == key.defaultValue(); }, any);
        EXPECT_TRUE(readsDefault);
        EXPECT_FALSE(std::visit([&](const auto& key) { return key.exists(prefs.store); }, any));

        const Sample sample = writeSample(any, prefs.store);
        EXPECT_TRUE(sample.readsBack);
        const auto& events = prefs.backend->events();
        // Stops the test here on a mismatch, because the next lines index the first event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].key, name);
        EXPECT_EQ(platform::kindOf(events[0].value), sample.kind);
    }
}

TEST(PlayerKeys, AFlagIsTrueOnlyForAStoredOne) {
    // The fallback counts only when nothing is stored: a stored 0 with fallback true reads false,
    // while an absent value with fallback true reads true.
    const struct {
        std::optional<int> stored;
        bool fallback;
        bool reads;
    } cases[] = {
        {1, false, true}, {2, false, false}, {0, true, false}, {-1, true, false},
        {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? std::to_string(*c.stored) : "absent") << " default " << c.fallback);
        platform::PrefStore prefs;
        const FlagKey flag = ShopItemLocked("Tube", 4);
        // The absent cases skip the write, so the key stays unset.
        if (c.stored) prefs.setInt(flag.name(), *c.stored);
        EXPECT_EQ(flag.get(prefs, c.fallback), c.reads);
    }
}

}  // namespace
}  // namespace board::keys
