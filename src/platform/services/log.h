// The log: plain lines to stderr and to any attached sinks (tests read a capturing sink). Lines
// have a level; stderr may take only the serious ones, sinks always take every line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/recent_calls.h"

namespace platform {

// In rising order: an ordinary event; a problem the game works around (a missing device, a
// repaired file); something that failed.
enum class LogLevel { Info, Warning, Error };

// What a line starts with where levels share one text stream: "", "warning: ", "error: ".
const char* levelPrefix(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Lines also go to stderr unless this is off (tests turn it off).
    void setEchoToStderr(bool on) { echo_ = on; }
    // Only lines at this level or above go to stderr (all of them by default).
    void setEchoThreshold(LogLevel lowest) { echoThreshold_ = lowest; }
    LogLevel echoThreshold() const { return echoThreshold_; }

    // Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

private:
    struct Entry {
        int id = 0;
        Sink sink;
    };
    bool echo_ = true;
    LogLevel echoThreshold_ = LogLevel::Info;
    int nextId_ = 1;
    std::vector<Entry> sinks_;
};

// Keeps the latest lines written while it is attached (`lines().total()` counts them all).
class CapturingSink {
public:
    explicit CapturingSink(Log& log);
    ~CapturingSink();
    CapturingSink(const CapturingSink&) = delete;
    CapturingSink& operator=(const CapturingSink&) = delete;

    const RecentCalls<LogLine>& lines() const { return lines_; }
    // True when some kept line contains the fragment.
    bool contains(std::string_view fragment) const;
    // Number of kept lines that contain the fragment.
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    Log& log_;
    int id_ = 0;
    RecentCalls<LogLine> lines_;
};

}  // namespace platform
