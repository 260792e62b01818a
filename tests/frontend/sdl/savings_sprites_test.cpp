// Every picture the coin chest's and the gems bank's layouts name is one the front-end draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "frontend/sdl/ui_sprites.h"
#include "platform/storage/json.h"

namespace frontend {
namespace {

// Gathers the sprite names that two layout files mention, then asks the interface painter to draw
// each. collectSprites walks the parsed JSON depth first through objects and arrays, so a picture
// is found however deeply it is nested, and the set means a name used several times is painted
// once.
void collectSprites(const platform::Json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (node.contains("image") && node["image"].contains("sprite")) out.insert(node["image"]["sprite"].get<std::string>());
        for (const auto& [key, value] : node.items()) collectSprites(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) collectSprites(value, out);
    }
}

TEST(SavingsSprites, TheChestAndBankLayoutsNameOnlyDrawnSprites) {
    std::set<std::string> sprites;
    for (const char* layout : {"CoinChest", "GemsBank"}) {
        std::ifstream in(std::filesystem::path(WATERSORT_CONTENT_DIR) / "ui" / (std::string(layout) + ".json"));
        collectSprites(platform::Json::parse(in), sprites);
    }
    // Known names are looked for first, since a walk that found nothing would leave the loop below
    // with nothing to check.
    for (const char* drawn : {"UI/ChestClosed", "UI/ChestOpen", "UI/Safe", "UI/SafeDoor"})
        EXPECT_EQ(sprites.count(drawn), 1u) << drawn;
    for (const std::string& name : sprites) {
        SCOPED_TRACE(name);
        Mesh mesh;
        EXPECT_TRUE(paintUiSprite(mesh, name, 0, {0, 0, 120, 100}, {1, 1, 1, 1}));
        // An empty name may leave the mesh empty, though the painter must still accept it.
        EXPECT_FALSE(mesh.empty() && !name.empty()) << "drawn as nothing";
    }
}

}  // namespace
}  // namespace frontend
