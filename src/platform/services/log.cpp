// The log: plain lines to stderr and to attached sinks.
#include "platform/services/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

const char* levelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // Levels compare in declaration order: with the threshold at Warning, an Info line skips
    // stderr yet still reaches the sinks.
    if (echo_ && level >= echoThreshold_) {
        // The view need not end in a null byte, so its length bounds the print.
        std::fprintf(stderr, "%s%.*s\n", levelPrefix(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while being called; walk a copy.
    auto sinks = sinks_;
    for (auto& entry : sinks) entry.sink(line);
}

int Log::addSink(Sink sink) {
    // Ids count up and are not reused, so removing a stale one matches nothing.
    int id = nextId_++;
    sinks_.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

CapturingSink::CapturingSink(Log& log) : log_(log) {
    // The callback keeps this object's address, so the destructor has to detach it.
    id_ = log_.addSink([this](const LogLine& line) { lines_.push(line); });
}

CapturingSink::~CapturingSink() { log_.removeSink(id_); }

bool CapturingSink::contains(std::string_view fragment) const { return count(fragment) > 0; }

int CapturingSink::count(std::string_view fragment) const {
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace platform
