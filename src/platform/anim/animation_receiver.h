// What a component offers to the animator on its object: event handlers and animated floats by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Mixed into a component (`class Tube : public Behaviour, public AnimationReceiver`). The
// animator looks receivers up on its own object each time, so a destroyed component simply
// stops receiving; nothing has to be unregistered on the way out.
class AnimationReceiver {
public:
    using EventHandler = std::function<void(int argument)>;
    using FloatSetter = std::function<void(float value)>;

    virtual ~AnimationReceiver() = default;

    bool handlesAnimationEvent(std::string_view function) const;
    // False when nothing is registered under that name.
    bool receiveAnimationEvent(std::string_view function, int argument);

    bool hasAnimatedFloat(std::string_view name) const;
    bool setAnimatedFloat(std::string_view name, float value);

protected:
    AnimationReceiver() = default;
    AnimationReceiver(const AnimationReceiver&) = default;
    AnimationReceiver& operator=(const AnimationReceiver&) = default;

    // A second registration under the same name replaces the first.
    void registerAnimationEvent(std::string function, EventHandler handler);
    void unregisterAnimationEvent(std::string_view function);
    // Channels named "[child path/]name" drive the setter of the receiver on that object.
    void registerAnimatedFloat(std::string name, FloatSetter setter);
    void unregisterAnimatedFloat(std::string_view name);

private:
    std::map<std::string, EventHandler, std::less<>> events_;
    std::map<std::string, FloatSetter, std::less<>> floats_;
};

}  // namespace platform
