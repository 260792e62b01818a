// The recording preference backend.
#include "support/recording_prefs.h"

#include <sstream>

namespace platform::testing {

// The event is recorded before memory_ is asked, so a write stays in the list even when this
// returns false.
bool RecordingPrefBackend::write(std::string_view key, const PrefValue& value) {
    events_.push_back({Event::Kind::Write, std::string(key), value});
    return memory_.write(key, value);
}

bool RecordingPrefBackend::erase(std::string_view key) {
    events_.push_back({Event::Kind::Erase, std::string(key), {}});
    return memory_.erase(key);
}

bool RecordingPrefBackend::clear() {
    events_.push_back({Event::Kind::Clear, {}, {}});
    return memory_.clear();
}

// begin, commit and rollback only record the edge. memory_ takes each write at once, so a write is
// readable before its commit.
bool RecordingPrefBackend::begin() {
    events_.push_back({Event::Kind::Begin, {}, {}});
    return true;
}

bool RecordingPrefBackend::commit() {
    events_.push_back({Event::Kind::Commit, {}, {}});
    return true;
}

void RecordingPrefBackend::rollback() { events_.push_back({Event::Kind::Rollback, {}, {}}); }

std::vector<std::string> RecordingPrefBackend::writes() const {
    std::vector<std::string> texts;
    for (const Event& event : events_)
        if (event.kind == Event::Kind::Write) texts.push_back(event.key + "=" + describe(event.value));
    return texts;
}

// backend must stay declared before store: members initialise in declaration order, and store
// takes ownership of the pointer that backend already holds.
RecordingPrefs::RecordingPrefs()
    : backend(new RecordingPrefBackend), store(std::unique_ptr<PrefBackend>(backend)) {}

std::string describe(const PrefValue& value) {
    std::ostringstream text;
    switch (kindOf(value)) {
        case PrefKind::Int: text << std::get<int>(value); break;
        // Default stream formatting drops a zero fraction, so 2.0f gives "2", the same text as the
        // int 2. Compare the event's value where the kind matters.
        case PrefKind::Float: text << std::get<float>(value); break;
        case PrefKind::String: text << '"' << std::get<std::string>(value) << '"'; break;
        case PrefKind::IntList: {
            text << '[';
            const auto& list = std::get<std::vector<int>>(value);
            // The comma goes before every element but the first, so an empty list gives "[]".
            for (size_t i = 0; i < list.size(); ++i) text << (i ? "," : "") << list[i];
            text << ']';
            break;
        }
    }
    return text.str();
}

}  // namespace platform::testing
