// An animation clip as data: a duration, float channels over normalised time, events at marked times.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct Keyframe {
    double time = 0;  // normalised, 0..1
    float value = 0;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class Interpolation { Linear, Step };

// One curve. `target` names what it drives: "[child path/]property", where the child path is
// relative to the animator's object and the property is a built-in transform property
// ("rotation.z", see channel_target.h) or a float a component of that object registered as an
// AnimationReceiver ("Liquid/level").
struct Channel {
    std::string target;
    std::vector<Keyframe> keys;  // in non-decreasing time order
    Interpolation interpolation = Interpolation::Linear;

    // Holds the first value before the first key and the last value after the last key.
    float sample(double normalisedTime) const;

    friend bool operator==(const Channel&, const Channel&) = default;
};

struct ClipEvent {
    double time = 0;  // normalised, 0..1
    std::string function;
    int argument = 0;

    friend bool operator==(const ClipEvent&, const ClipEvent&) = default;
};

struct Clip {
    std::string name;
    double duration = 1;  // seconds; 0 jumps straight to the end (a pose)
    bool loop = false;
    std::vector<Channel> channels;
    std::vector<ClipEvent> events;

    friend bool operator==(const Clip&, const Clip&) = default;
};

}  // namespace platform
