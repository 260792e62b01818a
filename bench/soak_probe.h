// What the soaks sample as they run: the process's resident memory and the scene's objects.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace soak {

// VmRSS in kB, from /proc/self/status.
inline long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

inline int objectsUnder(const platform::GameObject& object) {
    int count = 1;
    for (int i = 0; i < object.childCount(); ++i) count += objectsUnder(object.child(i));
    return count;
}

// Every object of the scene: a board dealt again must not leave objects behind.
inline int sceneObjects(platform::Scene& scene) {
    int count = 0;
    for (int i = 0; i < scene.rootCount(); ++i) count += objectsUnder(scene.root(i));
    return count;
}

}  // namespace soak
