// The board's builder and its pours: builds the board of the current mode and level from its
// preset, tears it down, runs the three pour routines, keeps the undo history, places the key and
// loads the tube template of the selected skin.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/content_files.h"
#include "board/level_manager.h"
#include "board/level_records.h"
#include "board/record.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace board {

struct PresetAsset;
class TubeController;

enum class CurrMode { Classic = 0, Timed = 1, Hard = 2 };

class GameManager : public platform::Behaviour {
public:
    static platform::Handle<GameManager> inst;
    static int currModeNum;
    static CurrMode currMode;
    static std::string currModeName;
    static int currLvlNum;
    static int lvlLoaded;
    // Parts of the board's state, under their usual names.
    static inline platform::Handle<TubeController>& tempFillerTube = LevelManager::boardState.tempFillerTube;
    static inline std::vector<Record>& recordingNodes = LevelManager::boardState.recordingNodes;
    static inline Record& currRecord = LevelManager::boardState.currRecord;
    static inline int& capacity = LevelManager::boardState.capacity;
    static GameManager* instance() { return inst.get(); }
    static void resetStatics();

    // Content, read at creation.
    LevelPoseFormatSO levelFormat_B;
    std::vector<Modes> modes;
    std::vector<platform::Vec2> fillerTubeAngle;
    std::vector<platform::Color> waterCols;
    std::vector<platform::Color> foamCols;
    // Templates by prefab path.
    std::string tubeBodyTemplate = "Templates/TubeBody";
    std::string instructionTextTemplate = "Templates/InstructionText";
    std::string keyTemplate = "Templates/Key";
    std::string tutorialBoardTemplate = "Templates/TutorialBoard";

    bool isRedoing = false;
    platform::Handle<platform::GameObject> currLvlObj;
    ColorWaterLevel lvlPreset;
    std::shared_ptr<const PresetAsset> lvlAsset;  // holds the mode's book while its level plays
    bool isTutorialLvl = false;
    bool isMakingLevel = false;
    bool isKeyAssign = false;
    platform::Handle<platform::GameObject> keyObj;
    // The loaded tube template of the selected skin (a prefab path); empty when none.
    std::string currTube;

    using Callback = std::function<void(bool)>;

    // Building and removing boards.
    void InstantiateNewLevel(Callback callback);
    // False (with the log line) when the preset cannot be built; nothing is left behind then.
    bool GenerateLvlFromPreset();
    void DestroyLevel();
    void OnInstantiateLvl();
    const std::string* GetCurrTube();
    void LoadCurrTube();
    void AssignKey(TubeController& tube);

    // Pours.
    // The tubes are live when a routine starts (its first step runs inside the call); from then
    // on it holds handles. Parameters are plain references on purpose: GCC 12 mishandles coroutine
    // parameters with non-trivial copies.
    platform::Routine MoveSenderToReceiver(TubeController& senderT, TubeController& receiverT);
    platform::Routine ReceiverWait(TubeController& senderT, TubeController& receiverT, int maxSR);
    platform::Routine SenderWait(TubeController& senderT, TubeController& receiverT, int maxSR);
    void PlaySenderAnimCut(TubeController& senderT);
    void PlayReceiverAnimCut(TubeController& receiverT);
    static float GetEulerAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }
    // Starts the carry on this manager, so that building a board stops it.
    void startPour(TubeController& sender, TubeController& receiver);

    // Undo.
    static void Record_AddNode(Record node);
    void Record_Redo(const Callback& callback);
    // An undo now would be refused.
    bool undoRefused() const;

    // Foam.
    int WaterColorIndex(platform::Color color) const;
    platform::Color ReturnFoamCol(platform::Color waterColor) const;

    // The pour angle for a sender holding `portions` (1..4).
    float tiltAngleFor(int portions) const;

    // Frame hooks.
    void awake() override;
    void start() override;
    // The back key and the loss of focus only say so.
    void update() override;
    double quietSeconds() const override { return kForever; }
    void onDestroy() override;

private:
    bool readContent();
    bool presetFits(const ColorWaterLevel& preset, std::string& why) const;
    // "CurrModeNum", kept to the modes there are.
    int storedModeNum() const;
};

}  // namespace board
