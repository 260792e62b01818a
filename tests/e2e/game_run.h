// Running the built game on a headless script, for the end-to-end tests: a scratch folder per
// test, the script written to a file, the dumps parsed from standard output.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// Random-moment kills a panel's kill test makes by default: fewer under the sanitizers, where
// each run of the game is several times slower.
#ifdef WATERSORT_SANITIZED_GAME
inline constexpr int kPanelRandomKills = 10;
#else
inline constexpr int kPanelRandomKills = 50;
#endif

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct GameRun {
    int exitCode = -1;
    // Ended by SIGKILL (the store's kill-at-write hook).
    bool killed = false;
    std::vector<Json> dumps;
    // The event lines ({"event": "won", ...}), in order.
    std::vector<Json> events;
    std::string out;
    std::string err;
};

inline std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `envPrefix` (assignments such as "WATERSORT_KILL_AT_WRITE=3", may be empty) and the binary
// with `args` on the script; stdout lines that parse as JSON are the dumps and the events.
inline GameRun runGame(const fs::path& workDir, const std::vector<std::string>& script, const std::string& args,
                       const std::string& envPrefix = "") {
    const fs::path scriptFile = workDir / "script.jsonl";
    const fs::path errFile = workDir / "stderr.txt";
    {
        std::ofstream out(scriptFile);
        for (const auto& line : script) out << line << "\n";
    }
    // exec: the status is the game's own, so a kill shows as a signal.
    const std::string command = "exec env " + envPrefix + " '" + WATERSORT_BINARY + "' --script '" +
                                scriptFile.string() + "' " + args + " 2>'" + errFile.string() + "'";
    GameRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    const int status = pclose(pipe);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readAll(errFile);
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_discarded()) continue;
        if (parsed.is_object() && parsed.contains("event"))
            result.events.push_back(std::move(parsed));
        else
            result.dumps.push_back(std::move(parsed));
    }
    return result;
}

// A fresh scratch folder per test, named after it, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    explicit ScratchTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (prefix_ + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A copy of a data folder (a fixture) under the scratch folder, for one run: the last copy of
    // that name is replaced.
    fs::path fresh(const fs::path& from, const std::string& name = "run") {
        const fs::path data = dir_ / name;
        fs::remove_all(data);
        fs::copy(from, data, fs::copy_options::recursive);
        return data;
    }

    fs::path dir_;

private:
    std::string prefix_;
};

}  // namespace e2e
