// The log: plain lines to stderr and to any attached sinks (tests read a capturing sink).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/recent_calls.h"

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Lines also go to stderr unless this is off (tests turn it off).
    void setEchoToStderr(bool on) { echo_ = on; }

    // Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

private:
    struct Entry {
        int id = 0;
        Sink sink;
    };
    bool echo_ = true;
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
