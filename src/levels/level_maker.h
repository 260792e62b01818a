// The level generator of the authoring scene: a board of full one-colour tubes and empty ones,
// scrambled one portion at a time (not by the pour rules), whose minimum-moves figure is set once
// exactly two tubes are empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/colors.h"
#include "board/level_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/services/random.h"

namespace platform {
class GameObject;
}

namespace board {
class LevelManager;
class TubeController;
}  // namespace board

namespace levels {

class LevelMaker : public platform::Behaviour {
public:
    static platform::Handle<LevelMaker> inst;
    static LevelMaker* instance() { return inst.get(); }
    static void resetStatics() { inst = {}; }

    // Per number of tubes, where the tubes stand.
    board::LevelPoseFormatSO lvlFormatPreset;
    // The prefab copied for each place; it must carry a TubeController.
    std::string tubeTemplate = "Templates/TubeBody";
    int lvlName = 1;
    int minMoveToSort = 30;
    int movesDone = 0;
    int minXtraMoves = 5;
    int maxXtraMoves = 8;
    float minTimeToSort = 15.0f;
    int colorsToSort = 1;
    int tubes = 3;
    std::vector<board::ColorNames> colorNames;
    board::ColorNames colName = board::ColorNames::Empty;
    std::vector<board::ColorNames> colorNamesList;
    std::vector<platform::Handle<board::TubeController>> myTubes;
    platform::Random rnd{0};
    platform::Handle<platform::GameObject> tempLvl;

    // Makes every random choice follow `seed` instead of the clock (the colours included), so a
    // run can be repeated. Call it before the generator starts.
    void useSeed(std::uint64_t seed);

    void StartDisorder();
    void ReGenerateLvl();
    void RemoveTubes();
    void RandomColors();
    // False, with a log line, when the settings cannot make a board.
    bool GenerateLvlFromMaker();
    void SendReceiveColor(board::TubeController& sendTube, board::TubeController& receTube);
    platform::Routine DisorderTubes();

    // extra + ceil(movesDone / 1.5): the board's minimum-moves figure.
    static int minMoveFigure(int movesDone, int extra);

    // The generated board's manager, when there is one.
    board::LevelManager* generatedLevel() const;
    bool isDisordering() const;
    // How many times the scramble reached its finish check with two empty tubes.
    int finishedCount() const { return finished_; }

    // Frame hooks.
    void awake() override;
    void start() override;

private:
    void startStep();
    std::vector<board::TubeController*> liveTubes() const;
    // Uniform pick among the tubes that pass, in `myTubes` order; nullptr when none does.
    template <typename Pass>
    board::TubeController* pick(Pass pass);
    board::TubeController* pickReceiver(const board::TubeController& sender);

    bool seeded_ = false;
    platform::RoutineId disorder_ = 0;
    int finished_ = 0;
};

}  // namespace levels
