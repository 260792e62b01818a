// The board file readers against damaged documents: mutated valid files and random bytes may only
// ever give errors, never a crash or an exception.
#include <gtest/gtest.h>

#include "board/content_files.h"
#include "levels/board_files.h"
#include "levels/level_list.h"
#include "platform/services/random.h"

namespace levels {
namespace {

using platform::Json;

// Damages three valid sample documents and checks that no reader lets an exception escape. One
// test edits the parsed tree through mutate, the other edits raw characters and also makes up
// short byte strings. Raw text goes to readLevelsText whether or not it parses, while readAll gets
// only documents that exist as a Json value. Both tests use fixed seeds, so a failing document
// comes up again on the next run.
const char* const kCorpus[] = {
    R"({"mode":"Classic","levels":[{"name":"Level 001","tubesToSort":2,"minMovesToSort":4,"minTimeToSort":30.0,"haveKey":false,"tubes":[[11,11,11,5],[5,11,5,5],[],[]],"solution":[[0,2],[1,2]]}]})",
    R"({"levels":[{"lvlName":"Level 101","colorsToSort":1,"minMoveToSort":7,"minTimeToSort":12.5,"tubeControls":[{"filledColor":2,"colorNames":[1,18],"haveKey":true},{"filledColor":0,"colorNames":[],"haveKey":false}]}]})",
    R"({"levels":[{"name":"a","tubes":[[1,2],[2,1],[]],"colors":2}]})",
};

// Every reader on one document; none may throw.
void readAll(const Json& json) {
    // The results are dropped because a mutated document may still be valid; the one thing checked
    // is that nothing is thrown. The dump after the macro shows the document that failed.
    EXPECT_NO_THROW({
        (void)readBoards(json);
        (void)board::readPresetBook(json);
        (void)readLevels(json);
    }) << platform::dumpJson(json);
}

// Values sit on both sides of what a field accepts: the upper end of range is exclusive, so case 2
// gives -3 to 24 around the colours 0 to 18, and 1e300 is past any int or float.
Json randomValue(platform::Random& random) {
    switch (random.range(0, 9)) {
        case 0: return nullptr;
        case 1: return random.range(0, 2) == 1;
        case 2: return random.range(-3, 25);
        case 3: return static_cast<double>(random.range(-1000, 1000)) / 7.0;
        case 4: return "x";
        case 5: return Json::array({random.range(-2, 20), random.range(-2, 20)});
        case 6: return Json::object();
        case 7: return 1e300;
        default: return static_cast<std::uint64_t>(random.next());
    }
}

// Replaces, removes or adds one node somewhere in the document.
void mutate(Json& json, platform::Random& random) {
    // Walks down from the root, going one level deeper with a chance of three in four, so the edit
    // can land on the root itself or on a deep leaf.
    Json* node = &json;
    while ((node->is_object() || node->is_array()) && !node->empty() && random.range(0, 4) != 0) {
        auto it = node->begin();
        std::advance(it, random.range(0, static_cast<int>(node->size())));
        node = &*it;
    }
    const int what = random.range(0, 3);
    // A scalar has no children to remove or add, so it is replaced whatever was drawn. An empty
    // container that draws 1 falls through to the adding branches.
    if (what == 0 || !(node->is_object() || node->is_array())) {
        *node = randomValue(random);
    } else if (what == 1 && !node->empty()) {
        if (node->is_array()) node->erase(static_cast<size_t>(random.range(0, static_cast<int>(node->size()))));
        else node->erase(node->begin().key());
    } else if (node->is_array()) {
        node->push_back(randomValue(random));
    } else {
        (*node)["k" + std::to_string(random.range(0, 3))] = randomValue(random);
    }
}

TEST(FileReadersFuzz, MutatedDocumentsOnlyGiveErrors) {
    platform::Random random(424242);
    for (const char* text : kCorpus) {
        const auto valid = platform::parseJson(text);
        ASSERT_TRUE(valid.has_value());
        for (int round = 0; round < 400; ++round) {
            // Each round starts from a fresh copy, so at most four edits pile up and the document
            // stays close to a valid one.
            Json json = *valid;
            for (int k = random.range(1, 5); k > 0; --k) mutate(json, random);
            readAll(json);
        }
    }
}

TEST(FileReadersFuzz, DamagedTextOnlyGivesErrors) {
    platform::Random random(77);
    for (const char* text : kCorpus) {
        for (int round = 0; round < 300; ++round) {
            std::string bytes = text;
            for (int k = random.range(1, 6); k > 0; --k) {
                // The position is drawn again for each edit because the length changes. At most
                // five characters can go, far fewer than the shortest sample has, so the range is
                // never empty.
                const size_t at = static_cast<size_t>(random.range(0, static_cast<int>(bytes.size())));
                const char c = static_cast<char>(random.range(0, 256));
                switch (random.range(0, 3)) {
                    case 0: bytes[at] = c; break;
                    case 1: bytes.insert(at, 1, c); break;
                    default: bytes.erase(at, 1);
                }
            }
            EXPECT_NO_THROW((void)readLevelsText(bytes));
            if (const auto json = platform::parseJson(bytes)) readAll(*json);
        }
    }
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        // Lengths run from 0 to 63, so the empty text is tried too.
        for (int k = random.range(0, 64); k > 0; --k) bytes.push_back(static_cast<char>(random.range(0, 256)));
        EXPECT_NO_THROW((void)readLevelsText(bytes));
        if (const auto json = platform::parseJson(bytes)) readAll(*json);
    }
}

}  // namespace
}  // namespace levels
