// A preference store over a memory backend that remembers every write and transaction edge, in
// order: tests see the kind a key was written with and which writes were committed together.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/pref_store.h"

namespace platform::testing {

class RecordingPrefBackend final : public PrefBackend {
public:
    struct Event {
        enum class Kind { Write, Erase, Clear, Begin, Commit, Rollback } kind;
        std::string key;
        PrefValue value;  // of a write
    };

    std::optional<PrefValue> read(std::string_view key) override { return memory_.read(key); }
    bool write(std::string_view key, const PrefValue& value) override;
    bool erase(std::string_view key) override;
    bool clear() override;
    bool begin() override;
    bool commit() override;
    void rollback() override;

    const std::vector<Event>& events() const { return events_; }
    // The writes alone, as "key=value" texts, in order.
    std::vector<std::string> writes() const;
    void forget() { events_.clear(); }

private:
    MemoryPrefBackend memory_;
    std::vector<Event> events_;
};

// A store and its recorder; the store owns the recorder.
struct RecordingPrefs {
    RecordingPrefs();
    RecordingPrefBackend* backend;
    PrefStore store;
};

// "7", "2.5", "\"text\"", "[1,2]".
std::string describe(const PrefValue& value);

}  // namespace platform::testing
