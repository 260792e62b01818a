// The player-data file: save files, durability across a killed process, damaged files, fallbacks.
#include "platform/storage/player_data.h"

#include "platform/services/log.h"
#include "platform/storage/files.h"
#include "full_disk_vfs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Opens player data on real SQLite files in a temporary folder and checks what is kept, what is
// logged and what is left on disk. The usual path is to write through one PlayerData, let it go so
// that its connection closes, then damage the file, lock it or kill its writer, and open it again.
// sink_ captures the lines of log_, and many tests count them, so an extra message can fail a test
// whose data is right. Members are built in order: file_ needs dir_, and sink_ needs log_.
class PlayerDataFile : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose; the lines still reach sink_ but stay out of the test
    // output.
    PlayerDataFile() { log_.setEchoToStderr(false); }

    // Every call opens the file anew, so a test of reopening must first let the earlier PlayerData
    // go.
    PlayerData open() { return openPlayerData(file_, log_); }
    // Runs fixed SQL on the file through a connection of its own, as another process would.
    static void rawExec(const fs::path& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    TempDir dir_;
    fs::path file_ = dir_ / "player-data.sqlite";
    Log log_;
    CapturingSink sink_{log_};
};

TEST_F(PlayerDataFile, SaveFilesRoundTripAndSurviveReopen) {
    // One key is not ASCII, so keys must come back byte for byte as well.
    const Json counters = {{"all013", true}, {"new01", true}, {"中文", 1}};
    const Json record = parseJson(R"({"umengKeyLabel":{"all01":{"3":2}},"umengKey":{"all02":2}})").value();
    // Pasted into SQL text, this id would end the string and drop the table; it comes back intact
    // only if it is handled as data.
    const std::string oddId = "x'); DROP TABLE save_files; --";
    {
        PlayerData data = open();
        ASSERT_TRUE(data.persistent());
        EXPECT_FALSE(data.saveFiles->has("GAME_UMENGDISMGR_KEY"));
        EXPECT_FALSE(data.saveFiles->load("GAME_UMENGDISMGR_KEY").has_value());
        EXPECT_TRUE(data.saveFiles->save("GAME_UMENGDISMGR_KEY", {{"old", 1}}));
        EXPECT_TRUE(data.saveFiles->save("GAME_UMENGDISMGR_KEY", counters));  // replaces
        EXPECT_TRUE(data.saveFiles->save("UmengSave.dat", record));
        EXPECT_TRUE(data.saveFiles->save(oddId, Json::array()));
        EXPECT_TRUE(data.saveFiles->save("gone", 1));
        EXPECT_TRUE(data.saveFiles->remove("gone"));
        // Removing an id that was never saved counts as success.
        EXPECT_TRUE(data.saveFiles->remove("never-saved"));
        data.prefs.setInt("WonLvls", 3);  // the prefs share the file
    }
    PlayerData data = open();
    // Comparing dumped text makes the order of the fields count too.
    EXPECT_EQ(dumpJson(data.saveFiles->load("GAME_UMENGDISMGR_KEY").value()), dumpJson(counters));
    EXPECT_EQ(dumpJson(data.saveFiles->load("UmengSave.dat").value()), dumpJson(record));
    // An empty array is a stored document and must not read as absent.
    EXPECT_EQ(data.saveFiles->load(oddId), Json::array());
    EXPECT_FALSE(data.saveFiles->has("gone"));
    EXPECT_EQ(data.prefs.getInt("WonLvls"), 3);
    EXPECT_EQ(sink_.lines().size(), 0u);
}

TEST_F(PlayerDataFile, ADocumentThatDoesNotParseReadsAsAbsentAndIsLogged) {
    // The temporary PlayerData is destroyed at the end of this statement, before the raw
    // connection changes the row.
    open().saveFiles->save("UmengSave.dat", {{"a", 1}});
    // The database itself stays sound and only the text in this row is cut short, so the file must
    // not be treated as damaged.
    rawExec(file_, "UPDATE save_files SET document = '{\"a\":' WHERE id = 'UmengSave.dat'");
    PlayerData data = open();
    EXPECT_FALSE(data.saveFiles->load("UmengSave.dat").has_value());
    EXPECT_EQ(sink_.count("\"UmengSave.dat\""), 1);
    EXPECT_TRUE(data.saveFiles->save("UmengSave.dat", {{"a", 2}}));  // and it can be written over
    EXPECT_EQ(data.saveFiles->load("UmengSave.dat"), (Json{{"a", 2}}));
}

// A child writes keys, telling the parent after each commit, and is then killed without warning:
// either by itself after a fixed count, or by the parent in the middle of its writing.
TEST_F(PlayerDataFile, EveryCommittedKeySurvivesAKilledProcess) {
    // Each round must see at least this many acknowledged commits, or the kill came too early to
    // prove anything.
    constexpr int kCommitted = 60;
    for (bool killedByParent : {false, true}) {
        SCOPED_TRACE(killedByParent ? "killed by the parent" : "killed itself");
        fs::path file = dir_ / (killedByParent ? "parent-kill.sqlite" : "self-kill.sqlite");
        // The child sends the number of each key through this pipe once the key is stored.
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            // The child logs to an object of its own, so its lines cannot be mistaken for those
            // the parent counts.
            Log quiet;
            quiet.setEchoToStderr(false);
            PlayerData data = openPlayerData(file, quiet);
            for (int i = 0; i < 1000000; ++i) {
                // Dies before writing key 60, so keys 0 to 59 are stored and acknowledged and the
                // parent ends with acked at 60.
                if (!killedByParent && i == kCommitted) raise(SIGKILL);
                // The acknowledgement below is sent only after setInt reports success, so every
                // number the parent reads stands for a finished commit. The exit codes tell a
                // failed write from a failed acknowledgement.
                if (!data.prefs.setInt("key" + std::to_string(i), i)) _exit(3);
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
            }
            _exit(5);
        }
        // The parent must close its copy of the write end, or read would wait forever after the
        // child's death instead of reporting the end.
        close(acks[1]);
        int acked = 0, got = 0;
        // Reading goes on after the kill until the pipe is drained, so acknowledgements sent
        // before the child died still count and acked can pass 60.
        while (read(acks[0], &got, sizeof got) == sizeof got) {
            // Keys start at 0, so an acknowledgement of key 59 means 60 keys are stored.
            acked = got + 1;
            if (killedByParent && acked == kCommitted) kill(child, SIGKILL);
        }
        close(acks[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that left through _exit with 3, 4 or 5 fails here, and the status is printed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ASSERT_GE(acked, kCommitted);

        PlayerData data = openPlayerData(file, log_);
        ASSERT_TRUE(data.persistent());
        // The default of -1 tells a lost key from key0, whose stored value is 0. A key committed
        // but not yet acknowledged at the kill is not checked, as either outcome is right.
        for (int i = 0; i < acked; ++i) ASSERT_EQ(data.prefs.getInt("key" + std::to_string(i), -1), i);
        EXPECT_EQ(sink_.lines().size(), 0u) << "the file should need no repair";
    }
}

// Killed in the middle of writes that belong together, the file has all of them or none.
TEST_F(PlayerDataFile, AKillInsideATransactionKeepsNoneOfItsWrites) {
    {
        // A finished transaction gives the file a known state, with one picked key, to compare
        // with after the kill.
        PlayerData data = open();
        EXPECT_TRUE(data.prefs.transaction([&] {
            data.prefs.setInt("Mode_1_Lvl_10_KeyPicked", 1);
            data.prefs.setInt("PickedKeys", 1);
        }));
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log quiet;
        quiet.setEchoToStderr(false);
        PlayerData data = openPlayerData(file_, quiet);
        data.prefs.transaction([&] {
            data.prefs.setInt("Mode_1_Lvl_15_KeyPicked", 1);
            // The kill falls between the two writes: the first has been made inside the
            // transaction, the second never runs.
            raise(SIGKILL);
            data.prefs.setInt("PickedKeys", 2);
        });
        // Reached only if the signal did not end the child; the parent then sees a normal exit and
        // fails the test.
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;

    PlayerData data = open();
    EXPECT_EQ(data.prefs.getInt("Mode_1_Lvl_10_KeyPicked"), 1);
    // Still 1, matching the one key flag that was committed.
    EXPECT_EQ(data.prefs.getInt("PickedKeys"), 1);
    EXPECT_FALSE(data.prefs.hasKey("Mode_1_Lvl_15_KeyPicked"));
    EXPECT_EQ(sink_.lines().size(), 0u);
}

std::string randomBytes(size_t n) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. A shorter
    // result is the start of a longer one, which is why tests tell such files apart by size.
    std::mt19937 random(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Damages a file that already holds data.
struct Damage {
    const char* name;
    // Called once the PlayerData that filled the file is gone, so no connection of the test holds
    // the file open.
    std::function<void(const fs::path&)> apply;
};

TEST_F(PlayerDataFile, ADamagedFileIsMovedAsideAndPlayStartsAnew) {
    const Damage damages[] = {
        {"random bytes", [](const fs::path& f) { writeFileAtomically(f, randomBytes(8192)); }},
        {"truncated header",
         [](const fs::path& f) { writeFileAtomically(f, readTextFile(f).value().substr(0, 40)); }},
        {"garbage pages",
         [](const fs::path& f) {
             std::string bytes = readTextFile(f).value();
             // Makes sure that several 4096-byte pages follow the first one, so there is something
             // to overwrite.
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // The first 4096 bytes stay, so the file still has a valid header and the damage
             // shows only when later pages are read.
             bytes.replace(4096, bytes.size() - 4096, randomBytes(bytes.size() - 4096));
             writeFileAtomically(f, bytes);
         }},
        {"another program's database",
         [](const fs::path& f) {
             fs::remove(f);
             // The table shares its name with one of ours but has other columns, so finding the
             // name alone is not enough to accept the file.
             rawExec(f, "CREATE TABLE prefs(a, b)");
         }},
        {"our tables with the wrong layout",
         [](const fs::path& f) { rawExec(f, "DROP TABLE save_files; CREATE TABLE save_files(x)"); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A fresh folder for each kind of damage keeps the name .corrupt-1 free every time.
        TempDir dir;
        const fs::path file = dir / "player-data.sqlite";
        {
            PlayerData data = openPlayerData(file, log_);
            // The values alone take 400 times 64, or 25,600 bytes, well over the 12,288 that the
            // garbage pages case asks for.
            for (int i = 0; i < 400; ++i) data.prefs.setString("filler" + std::to_string(i), std::string(64, 'f'));
        }
        damage.apply(file);
        // Taken after the damage, to show below that the file was moved aside unchanged.
        const std::string damagedBytes = readTextFile(file).value();
        sink_.clear();

        PlayerData data = openPlayerData(file, log_);
        ASSERT_EQ(sink_.lines().size(), 1u);
        const std::string& line = sink_.lines()[0].text;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(sink_.lines()[0].level, LogLevel::Error);
        EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(".corrupt-1"), std::string::npos) << line;
        // The += works on a temporary copy of the path, so file keeps its name.
        EXPECT_EQ(readTextFile(fs::path(file) += ".corrupt-1"), damagedBytes);

        ASSERT_TRUE(data.persistent());
        EXPECT_FALSE(data.prefs.hasKey("filler1"));
        EXPECT_TRUE(data.prefs.setInt("NewUser", 1));
        EXPECT_TRUE(data.saveFiles->save("GAME_UMENGDISMGR_KEY", Json::object()));
        // Replacing the store lets go of the file, so the next open is a real reopening.
        data = memoryPlayerData();

        data = openPlayerData(file, log_);
        EXPECT_EQ(data.prefs.getInt("NewUser"), 1);
        EXPECT_TRUE(data.saveFiles->has("GAME_UMENGDISMGR_KEY"));
        // Still the one line from before: the new file opens without complaint.
        EXPECT_EQ(sink_.lines().size(), 1u);
    }
}

TEST_F(PlayerDataFile, ASecondDamagedFileGetsTheNextFreeNameWithItsCompanions) {
    // The two damaged files differ in size, so the checks can tell which one got which name.
    writeFileAtomically(file_, randomBytes(1000));
    open();
    writeFileAtomically(file_, randomBytes(2000));
    // The companion has to move along with its database; left behind, it would lie beside the new
    // file under the name SQLite uses.
    writeFileAtomically(fs::path(file_) += "-shm", "stale");
    open();
    EXPECT_EQ(fs::file_size(fs::path(file_) += ".corrupt-1"), 1000u);
    EXPECT_EQ(fs::file_size(fs::path(file_) += ".corrupt-2"), 2000u);
    // The companion's ending comes after the new name, so the moved pair still belongs together.
    EXPECT_EQ(readTextFile(fs::path(file_) += ".corrupt-2-shm"), "stale");
    EXPECT_EQ(sink_.count(".corrupt-2"), 1);
}

TEST_F(PlayerDataFile, WithNoUsableFileEverythingLivesInMemory) {
    // A plain file stands where the path needs a folder, so the open fails for root too, which
    // removed permissions would not ensure.
    writeFileAtomically(dir_ / "not-a-folder", "x");
    PlayerData data = openPlayerData(dir_ / "not-a-folder" / "player-data.sqlite", log_);
    EXPECT_FALSE(data.persistent());
    ASSERT_EQ(sink_.lines().size(), 1u);
    EXPECT_NE(sink_.lines()[0].text.find("not-a-folder"), std::string::npos);
    EXPECT_NE(sink_.lines()[0].text.find("in memory"), std::string::npos);
    data.prefs.setInt("Audio", 0);
    // The default differs from the stored 0, so this shows that the value was kept in memory.
    EXPECT_EQ(data.prefs.getInt("Audio", 1), 0);
    EXPECT_TRUE(data.saveFiles->save("id", {{"k", 1}}));
    EXPECT_EQ(data.saveFiles->load("id"), (Json{{"k", 1}}));
}

TEST_F(PlayerDataFile, AWriteThatFailsIsLoggedAndPlayGoesOn) {
    // Without a wait for locks, the blocked writes below fail at once instead of holding up the
    // test.
    PlayerData data = openPlayerData(file_, log_, SqliteDatabase::Options{.busyTimeoutMs = 0});
    ASSERT_TRUE(data.persistent());
    data.prefs.setFloat("Currency_1", 10.f);

    // Another process holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, without any change to the data.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(data.prefs.setFloat("Currency_1", 25.f));
    EXPECT_FALSE(data.saveFiles->save("UmengSave.dat", Json::object()));
    // The failed write returned false, yet the running game reads 25 and not the 10 in the file.
    EXPECT_EQ(data.prefs.getFloat("Currency_1"), 25.f);
    EXPECT_EQ(sink_.count("\"Currency_1\""), 1);
    EXPECT_EQ(sink_.count("\"UmengSave.dat\""), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(data.prefs.setFloat("Currency_1", 30.f));
    data = memoryPlayerData();
    // Read from the file by a new connection: the store took the first write after the lock was
    // gone.
    EXPECT_EQ(open().prefs.getFloat("Currency_1"), 30.f);
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PlayerDataFile, AFileOfANewerVersionIsLeftUntouchedAndPlayGoesOnDefaults) {
    open().prefs.setInt("Mode_1_LvlUnlocked", 40);
    // Marks the file as one with a later layout, while its tables stay as they are.
    rawExec(file_, "PRAGMA user_version = 2");
    const std::string bytes = readTextFile(file_).value();
    // Taken together with the bytes, this later shows that no companion or moved copy was left in
    // the folder.
    const std::vector<std::string> names = namesIn(dir_.path());
    {
        PlayerData data = open();
        EXPECT_FALSE(data.persistent());
        ASSERT_EQ(sink_.lines().size(), 1u);
        EXPECT_NE(sink_.lines()[0].text.find(file_.string() + " was written by a newer version"), std::string::npos)
            << sink_.lines()[0].text;
        // The default of 1 comes back and not the stored 40, as nothing is taken from a file of a
        // newer version.
        EXPECT_EQ(data.prefs.getInt("Mode_1_LvlUnlocked", 1), 1);
        EXPECT_TRUE(data.prefs.setInt("Mode_1_LvlUnlocked", 2));  // in memory only
    }
    // Compared after the PlayerData is gone, so that closing it is covered too.
    EXPECT_EQ(readTextFile(file_).value(), bytes);
    EXPECT_EQ(namesIn(dir_.path()), names);
}

TEST_F(PlayerDataFile, AnEmptyFileIsLoggedAndBecomesTheStore) {
    writeFileAtomically(file_, "");
    {
        PlayerData data = open();
        ASSERT_TRUE(data.persistent());
        ASSERT_EQ(sink_.lines().size(), 1u);
        EXPECT_NE(sink_.lines()[0].text.find(file_.string() + " is empty (0 bytes)"), std::string::npos);
        EXPECT_TRUE(data.prefs.setInt("NewUser", 1));
    }
    EXPECT_EQ(open().prefs.getInt("NewUser"), 1);
    // The count has not grown, so the second open found an ordinary store.
    EXPECT_EQ(sink_.lines().size(), 1u);
    // Only the main file remains, so the last close removed the -wal and -shm.
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"player-data.sqlite"}));
}

TEST_F(PlayerDataFile, AFileTooShortToBeADatabaseIsLoggedBeforeItBecomesTheStore) {
    writeFileAtomically(file_, "x");
    {
        PlayerData data = open();
        ASSERT_TRUE(data.persistent());
        ASSERT_EQ(sink_.lines().size(), 1u);
        EXPECT_NE(sink_.lines()[0].text.find(file_.string() + " held only 1 byte and no tables"), std::string::npos)
            << sink_.lines()[0].text;
        EXPECT_TRUE(data.prefs.setInt("NewUser", 1));
    }
    EXPECT_EQ(open().prefs.getInt("NewUser"), 1);
    EXPECT_EQ(sink_.lines().size(), 1u) << "a store of ours is not logged";
}

// Any one read of the open failing, as a flaky disk's would, is tried again: the profile is kept
// and never moved aside.
TEST_F(PlayerDataFile, OneFailedReadWhileOpeningNeverMovesTheProfileAside) {
    {
        PlayerData data = open();
        data.prefs.setInt("Mode_1_LvlUnlocked", 57);
        data.prefs.setFloat("Currency_1", 4321);
        // These add 50 times 200, or 10,000 bytes of text, so that the profile takes up several
        // pages.
        for (int i = 0; i < 50; ++i) data.prefs.setString("filler" + std::to_string(i), std::string(200, 'f'));
    }
    testing::FullDisk disk;
    long reads = 0;
    {
        PlayerData data = open();
        // Counts the reads of one undisturbed open, which sets how many positions the loop tries.
        reads = testing::FullDisk::reads;
    }
    ASSERT_GT(reads, 2);
    // Goes two past the count, so that an open making a read or two more is covered as well.
    for (long failing = 1; failing <= reads + 2; ++failing) {
        SCOPED_TRACE(failing);
        sink_.clear();
        // Numbering restarts for each round; otherwise `failing` would refer to reads of earlier
        // rounds.
        testing::FullDisk::reads = 0;
        testing::FullDisk::failRead = failing;
        PlayerData data = open();
        // Switched off before the checks, so that only a read made while opening can fail.
        testing::FullDisk::failRead = 0;
        EXPECT_TRUE(data.persistent());
        EXPECT_EQ(data.prefs.getInt("Mode_1_LvlUnlocked"), 57);
        EXPECT_EQ(data.prefs.getFloat("Currency_1"), 4321.f);
        EXPECT_FALSE(fs::exists(fs::path(file_) += ".corrupt-1"));
        // Other log lines are allowed, but a read that fails once must not be reported as an
        // error.
        for (const auto& line : sink_.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// Runs `body` as a user that file modes apply to (root ignores them): in a child that gives up
// root when the tests run as root. The child's exit code is the result.
int asPlainUser(const fs::path& dir, const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    // The child needs to own the folder to create the database and its companions there. The codes
    // 90, 91 and 99 mark failures of this helper, apart from the results of body.
    if (::chown(dir.c_str(), kNobody, kNobody) != 0) return 90;
    pid_t child = fork();
    if (child == 0) {
        // The group is changed first, since a process that has given up root may no longer change
        // it.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(91);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// A read-only run (a read-only open, with a umask or as another user) leaves -shm and -wal the
// player cannot write.
// As a plain user: opens the file, expects `value - 1` stored and stores `value`; 0 when it could.
int writeAsPlainUser(const TempDir& dir, const fs::path& file, int value) {
    return asPlainUser(dir.path(), [&] {
        Log quiet;
        quiet.setEchoToStderr(false);
        PlayerData data = openPlayerData(file, quiet);
        // The first call passes 1 and so expects 0, which is what the missing key reads as.
        if (!data.persistent() || data.prefs.getInt("PickedKeys") != value - 1) return 1;
        return data.prefs.setInt("PickedKeys", value) ? 0 : 2;
    });
}

// A reader leaves the -wal and -shm in place; they are then made read-only, and given to `owner`
// when one is named.
void leaveReadOnlyCompanions(const fs::path& file, std::optional<uid_t> owner) {
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Opening alone does not touch the file; it takes a query to make SQLite create the
    // companions.
    ASSERT_EQ(sqlite3_exec(reader, "SELECT * FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    for (const char* companion : {"-shm", "-wal"}) {
        const fs::path path = fs::path(file) += companion;
        ASSERT_TRUE(fs::exists(path)) << companion;
        if (owner) {
            ASSERT_EQ(::chown(path.c_str(), *owner, *owner), 0);
        }
        // Comes after the change of owner; mode 0444 lets nobody but root write.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
}

TEST_F(PlayerDataFile, LeftoverReadOnlyCompanionFilesDoNotStopLaterWrites) {
    ASSERT_EQ(writeAsPlainUser(dir_, file_, 1), 0);
    leaveReadOnlyCompanions(file_, std::nullopt);
    EXPECT_EQ(writeAsPlainUser(dir_, file_, 2), 0);
    // A second run shows that the first left the companions in a state the next can use.
    EXPECT_EQ(writeAsPlainUser(dir_, file_, 3), 0);
    EXPECT_EQ(open().prefs.getInt("PickedKeys"), 3);
}

// A read-only -wal and -shm owned by someone else cannot be made writable in place; their
// replacements are the player's own and writable, so the runs after keep what they store.
TEST_F(PlayerDataFile, LeftoverReadOnlyCompanionsOfAnotherUserAreReplacedByWritableCopies) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to leave files of another user";
    ASSERT_EQ(writeAsPlainUser(dir_, file_, 1), 0);
    // Owner 0 is root, so the plain user may not change the mode of these files.
    leaveReadOnlyCompanions(file_, 0);
    EXPECT_EQ(writeAsPlainUser(dir_, file_, 2), 0);
    EXPECT_EQ(writeAsPlainUser(dir_, file_, 3), 0) << "the copies stay writable";
    for (const char* companion : {"-shm", "-wal"}) {
        struct stat info {};
        // The last connection may have removed it.
        if (::stat((fs::path(file_) += companion).c_str(), &info) == 0) {
            EXPECT_TRUE(info.st_mode & S_IWUSR) << companion;
        }
    }
    EXPECT_EQ(open().prefs.getInt("PickedKeys"), 3);
}

TEST_F(PlayerDataFile, AFullDiskSaysSoAndKeepsTheProfile) {
    {
        PlayerData data = open();
        data.prefs.setInt("PickedKeys", 3);
        data.prefs.setInt("Mode_1_LvlUnlocked", 12);
    }
    // Declared before the PlayerData objects below, so that each of them opens its file through
    // it.
    testing::FullDisk disk;
    {
        // The disk fills during play.
        PlayerData data = open();
        ASSERT_TRUE(data.persistent());
        testing::FullDisk::full = true;
        EXPECT_FALSE(data.prefs.transaction([&] {
            data.prefs.setInt("Mode_1_Lvl_12_KeyPicked", 1);
            data.prefs.setInt("PickedKeys", 4);
        }));
        EXPECT_FALSE(data.prefs.setInt("Mode_1_LvlUnlocked", 13));
        EXPECT_EQ(data.prefs.getInt("Mode_1_LvlUnlocked"), 13);  // play goes on
        // At least one line for the transaction and one for the single write.
        ASSERT_GE(sink_.lines().size(), 2u);
        for (const auto& line : sink_.lines()) EXPECT_NE(line.text.find("disk full"), std::string::npos) << line.text;
    }
    sink_.clear();
    {
        // Full from the start: the profile it has, read-only, not an empty one.
        PlayerData data = open();
        // Not persistent here still means that the stored values are loaded: 3 and 12, without the
        // 13 that never reached the disk.
        EXPECT_FALSE(data.persistent());
        ASSERT_EQ(sink_.lines().size(), 1u);
        EXPECT_NE(sink_.lines()[0].text.find("disk full"), std::string::npos) << sink_.lines()[0].text;
        EXPECT_NE(sink_.lines()[0].text.find("playing on the progress it holds"), std::string::npos);
        EXPECT_EQ(data.prefs.getInt("PickedKeys"), 3);
        EXPECT_EQ(data.prefs.getInt("Mode_1_LvlUnlocked"), 12);
        EXPECT_FALSE(data.prefs.setInt("PickedKeys", 5));
        EXPECT_EQ(data.prefs.getInt("PickedKeys"), 5);
        EXPECT_EQ(sink_.lines().size(), 1u);  // said once
    }
    testing::FullDisk::full = false;
    PlayerData data = open();
    // Neither the 4 of the failed transaction nor the 5 set on the full disk was stored.
    EXPECT_EQ(data.prefs.getInt("PickedKeys"), 3);
    EXPECT_EQ(data.prefs.getInt("Mode_1_LvlUnlocked"), 12);
    EXPECT_FALSE(data.prefs.hasKey("Mode_1_Lvl_12_KeyPicked"));
    EXPECT_FALSE(fs::exists(fs::path(file_) += ".corrupt-1"));
    EXPECT_TRUE(data.prefs.setInt("PickedKeys", 4));
}

TEST_F(PlayerDataFile, TheFileIsInWalMode) {
    open().prefs.setInt("k", 1);
    // WAL mode is recorded in the database file, so a separate connection can ask for it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the statement is finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
}  // namespace platform
