// Progress line and the interrupt flag.
#include "tools/progress.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <unistd.h>

namespace tools {
namespace {

// Draws a throttled progress line and counts Ctrl-C presses. The count is process-wide, written by
// the signal handler and polled through interrupted(), so a loop can stop between items. A
// Progress object keeps its own clock and ends its line once.
std::atomic<int> interrupts{0};

// fetch_add returns the old count: the first press only records itself, the second exits at once
// with 130 (128 + SIGINT), running no destructors.
extern "C" void onInterrupt(int) {
    if (interrupts.fetch_add(1) >= 1) _exit(130);
}

// Rounds to the nearest second first, so 3599.6 shows as 1:00:00.
std::string clockText(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace

// Backdating lastDraw_ by a second lets the first update draw at once.
Progress::Progress(std::string label, long total, std::ostream& err, bool terminal)
    : label_(std::move(label)), total_(total), err_(err), terminal_(terminal),
      start_(std::chrono::steady_clock::now()), lastDraw_(start_ - std::chrono::seconds(1)) {}

Progress::~Progress() { finish(); }

void Progress::update(long done) {
    if (!terminal_ || finished_) return;
    const auto now = std::chrono::steady_clock::now();
    // The last item is drawn even inside the 100 ms window.
    if (now - lastDraw_ < std::chrono::milliseconds(100) && done < total_) return;
    lastDraw_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double rate = elapsed > 0 ? done / elapsed : 0;
    const std::string left = rate > 0 ? clockText((total_ - done) / rate) : "?";
    char line[160];
    // The trailing spaces cover the remains of a longer previous line.
    std::snprintf(line, sizeof line, "\r%s %ld/%ld  %.1f/s  %s left   ", label_.c_str(), done, total_, rate,
                  left.c_str());
    err_ << line << std::flush;
}

void Progress::finish() {
    if (terminal_ && !finished_) err_ << "\n" << std::flush;
    finished_ = true;
}

bool stderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void catchInterrupt() { std::signal(SIGINT, onInterrupt); }
bool interrupted() { return interrupts.load() > 0; }
void clearInterrupt() { interrupts = 0; }

}  // namespace tools
