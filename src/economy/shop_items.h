// One item cell of the shop: its lock read from the store, and the frame that shows it locked,
// owned or in use (a theme in use is tinted). The shop decides which cell is in use.
#pragma once

#include "economy/shop_content.h"
#include "platform/core/math.h"

namespace platform {
class Button;
class GameObject;
class Image;
class PrefStore;
}  // namespace platform

namespace economy {

class ShopItems {
public:
    static constexpr const char* itemLocked = "itemLocked";
    static constexpr const char* itemUnlocked = "itemUnlocked";
    static constexpr const char* itemSelected = "itemSelected";
    static constexpr const char* itemUnlocked2 = "itemUnlocked2";
    static constexpr platform::Color itemSelectedCol{0, 1, 0, 1};

    int itemNum = 1;
    ShopCategory shopCategory = ShopCategory::Tube;
    bool defaultLocked = true;
    bool isLocked = true;
    platform::GameObject* cell = nullptr;
    platform::Image* myImage = nullptr;
    platform::Image* itemImage = nullptr;
    platform::GameObject* lockIcon = nullptr;

    // The lock as stored, read with the item's own default.
    bool storedLocked(const platform::PrefStore& prefs) const;
    // Reloads the lock and shows it; `inUse`: the selection of its category is this item.
    void OnSceneLoad(const platform::PrefStore& prefs, bool inUse);
    // The in-use look.
    void SelectItem();
    // The owned look, at its normal size.
    void ResetItem();
    void showLocked();
    // The preview sprite ("ShopBottles/007", "ShopThemes/012").
    static const char* previewFolder(ShopCategory category);
};

}  // namespace economy
