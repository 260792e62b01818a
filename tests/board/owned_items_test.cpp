// The owned skins read and written on the shop's lock flags.
#include "board/owned_items.h"

#include <gtest/gtest.h>

#include "platform/storage/pref_store.h"

namespace board {
namespace {

TEST(OwnedItems, ASkinIsLockedUntilUnlockedOnItsShopFlag) {
    platform::PrefStore prefs(std::make_unique<platform::MemoryPrefBackend>());
    EXPECT_FALSE(ownsSkin(prefs, 28)) << "absent reads as locked";
    prefs.setInt("Tube27", 0);
    EXPECT_TRUE(ownsSkin(prefs, 27)) << "owned the way the shop stores it";
    EXPECT_TRUE(unlockSkin(prefs, 28));
    EXPECT_TRUE(ownsSkin(prefs, 28));
    EXPECT_EQ(prefs.getInt("Tube28", 1), 0);
    prefs.setInt("Tube28", 1);
    EXPECT_FALSE(ownsSkin(prefs, 28));
}

}  // namespace
}  // namespace board
