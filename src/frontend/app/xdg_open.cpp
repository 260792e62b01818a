// Links on a desktop: xdg-open, spawned without a shell (the web build opens them in the page).
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "frontend/app/desktop_services.h"
#include "platform/services/log.h"

extern char** environ;

namespace frontend {

std::vector<std::string> openCommandFor(std::string_view target) { return {"xdg-open", std::string(target)}; }

void XdgUrlOpener::openUrl(std::string_view url) { open(url); }
void XdgUrlOpener::openMail(std::string_view mailtoLink) { open(mailtoLink); }

void XdgUrlOpener::open(std::string_view target) {
    std::vector<std::string> args = openCommandFor(target);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        log_.error("Link not opened (no xdg-open)=>" + std::string(target));
        return;
    }
    log_.info("Opening link=>" + std::string(target));
    // Reaped aside, so the frame never waits for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace frontend
