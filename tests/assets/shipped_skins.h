// The tube skins the content ships, by number (content/skins/tube_<n>.json).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace assets::testing {

// Collects the numbers in the skin file names, sorted because directory order is unspecified:
// "tube_12" gives 12. "tube_body" is skipped by name; another "tube_" name without a leading
// number would make std::stoi throw.
inline std::vector<int> shippedSkinNumbers() {
    std::vector<int> numbers;
    for (const auto& file : std::filesystem::directory_iterator(std::string(WATERSORT_CONTENT_DIR) + "/skins")) {
        const std::string stem = file.path().stem().string();
        if (stem.rfind("tube_", 0) == 0 && stem != "tube_body") numbers.push_back(std::stoi(stem.substr(5)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace assets::testing
