// The installed game: `cmake --install` of this build folder into a scratch prefix, then the
// programs run from there, away from the source tree and without $WATERSORT_CONTENT_DIR.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e::readAll;

struct Shell {
    int exitCode = -1;
    std::string out;  // standard output and error together
};

Shell shell(const std::string& command) {
    Shell result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The desktop entry and the icon, beside the content in the source tree.
fs::path packaging() { return fs::path(WATERSORT_CONTENT_DIR).parent_path() / "packaging"; }

class Install : public e2e::ScratchTest {
protected:
    Install() : ScratchTest("watersort-install-") {}

    fs::path prefix() const { return dir_ / "prefix"; }

    // The install rules only; nothing else is copied or moved. The build folder's manifest (what
    // `xargs rm` uninstalls) is left as it was: it lists the developer's own install, not ours.
    void install() {
        const fs::path manifest = fs::path(WATERSORT_BUILD_DIR) / "install_manifest.txt";
        const bool hadManifest = fs::exists(manifest);
        const std::string before = hadManifest ? readAll(manifest) : std::string();
        const Shell run = shell(quoted(WATERSORT_CMAKE_COMMAND) + " --install " + quoted(WATERSORT_BUILD_DIR) +
                                " --prefix " + quoted(prefix()));
        if (hadManifest)
            std::ofstream(manifest, std::ios::trunc) << before;
        else
            fs::remove(manifest);
        ASSERT_EQ(run.exitCode, 0) << run.out;
    }

    // An installed program run from a folder outside the source tree, without the variable.
    Shell runInstalled(const std::string& program, const std::string& args) const {
        const fs::path work = dir_ / "elsewhere";
        fs::create_directories(work);
        return shell("cd " + quoted(work) + " && exec env -u WATERSORT_CONTENT_DIR " + quoted(prefix() / "bin" / program) +
                     " " + args);
    }
};

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

TEST_F(Install, TheInstalledGameFindsItsContentBesideIt) {
    ASSERT_NO_FATAL_FAILURE(install());
    EXPECT_EQ(entries(prefix()), (std::set<std::string>{"bin", "share"}));
    EXPECT_EQ(entries(prefix() / "bin"), (std::set<std::string>{"watersort", "watersort-levels"})) << "no test programs";
    EXPECT_EQ(entries(prefix() / "share"), (std::set<std::string>{"applications", "icons", "watersort"}));
    const fs::path content = prefix() / "share" / "watersort";
    EXPECT_TRUE(fs::exists(content / "levels" / "Classic.json"));
    EXPECT_EQ(readAll(prefix() / "share" / "icons" / "hicolor" / "scalable" / "apps" / "watersort.svg"),
              readAll(packaging() / "watersort.svg"));
    EXPECT_EQ(readAll(prefix() / "share" / "applications" / "watersort.desktop"), readAll(packaging() / "watersort.desktop"));

    // A panel renamed in the installed copy only: the game shows it, so it read the installed folder.
    const fs::path layoutFile = content / "ui" / "GamePlay.json";
    Json layout = Json::parse(readAll(layoutFile));
    ASSERT_EQ(layout["name"], "gameplayB");
    layout["name"] = "gameplayInstalled";
    std::ofstream(layoutFile, std::ios::trunc) << layout.dump(1);

    const fs::path script = dir_ / "script.jsonl";
    std::ofstream(script) << R"({"setPref": {"IsTutorialPlayed": 1}})" "\n" R"({"restartLevel": true})" "\n"
                          << R"({"dump": {}})" "\n";
    const Shell game = runInstalled("watersort", "--headless --script " + quoted(script) + " --data-dir " +
                                                     quoted(dir_ / "data"));
    ASSERT_EQ(game.exitCode, 0) << game.out;
    Json dump;
    std::istringstream lines(game.out);
    for (std::string line; std::getline(lines, line);)
        if (Json parsed = Json::parse(line, nullptr, false); parsed.is_object() && parsed.contains("tubes")) dump = parsed;
    ASSERT_TRUE(dump.is_object()) << game.out;
    ASSERT_TRUE(dump["level"].is_object()) << game.out;
    EXPECT_EQ(dump["level"]["number"], 1);
    EXPECT_FALSE(dump["tubes"].empty());
    EXPECT_EQ(dump["panels"], Json::array({"gameplayInstalled"}));

    // The authoring tools take the same folder: the shipped levels check out, and a broken
    // installed file is the one reported.
    const Shell verify = runInstalled("watersort-levels", "verify");
    EXPECT_EQ(verify.exitCode, 0) << verify.out;
    EXPECT_NE(verify.out.find(" levels, 0 problems"), std::string::npos) << verify.out;
    std::ofstream(content / "levels" / "Hard.json", std::ios::trunc) << "{";
    const Shell broken = runInstalled("watersort-levels", "verify");
    EXPECT_EQ(broken.exitCode, 2) << broken.out;
    EXPECT_NE(broken.out.find((content / "levels" / "Hard.json").string()), std::string::npos) << broken.out;
}

// The entry the install puts in share/applications (the test above checks it is this file).
TEST(DesktopEntry, IsValid) {
    if (shell("command -v desktop-file-validate").exitCode != 0)
        GTEST_SKIP() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    const fs::path entry = packaging() / "watersort.desktop";
    ASSERT_TRUE(fs::exists(entry));
    const Shell check = shell("desktop-file-validate " + quoted(entry));
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out, "") << "warnings count too";
    // The entry starts the installed program by name and shows the installed icon.
    const std::string text = readAll(entry);
    EXPECT_NE(text.find("\nExec=watersort\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=watersort\n"), std::string::npos) << text;
}

}  // namespace
