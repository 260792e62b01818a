// Progress of a long run on a terminal (done, total, rate, time left), and a Ctrl-C that asks the
// run to stop between two items instead of killing it mid-write.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace tools {

class Progress {
public:
    // Draws only when `err` is a terminal (the caller says so); otherwise silent.
    Progress(std::string label, long total, std::ostream& err, bool terminal);
    ~Progress();
    void update(long done);
    void finish();

private:
    std::string label_;
    long total_;
    std::ostream& err_;
    bool terminal_;
    bool finished_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};

// Whether standard error is a terminal.
bool stderrIsTerminal();

// After this, Ctrl-C sets a flag instead of ending the process; a second Ctrl-C ends it.
void catchInterrupt();
bool interrupted();
// For tests.
void clearInterrupt();

}  // namespace tools
