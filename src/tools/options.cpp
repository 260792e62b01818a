// Parsing of a subcommand's options.
#include "tools/options.h"

#include <cmath>
#include <cstdlib>

#include "platform/storage/content_dir.h"

namespace tools {

// Finds the first match and marks both the name and its value as used, which is how positional()
// later knows what is left. A second `--seed 5` stays unmarked and is reported there as unknown.
// The pointer refers into args_.
const std::string* Options::valueOf(const std::string& name) {
    for (size_t i = 0; i < args_.size(); ++i) {
        if (args_[i] != name) continue;
        used_[i] = true;
        if (i + 1 >= args_.size()) {
            // Here and below only the first error is kept, so a later one does not hide it.
            if (error_.empty()) error_ = name + " needs a value";
            return nullptr;
        }
        used_[i + 1] = true;
        return &args_[i + 1];
    }
    return nullptr;
}

double Options::number(const std::string& name, double fallback) {
    const std::string* value = valueOf(name);
    if (!value) return fallback;
    char* end = nullptr;
    const double parsed = std::strtod(value->c_str(), &end);
    // The whole text must be a finite number of 0 or more: "12x" leaves `end` on the x, an empty
    // value leaves it at the start, and "inf" parses but is refused.
    if (end == value->c_str() || *end != '\0' || !std::isfinite(parsed) || parsed < 0) {
        if (error_.empty()) error_ = name + ": \"" + *value + "\" is not a number";
        return fallback;
    }
    return parsed;
}

std::string Options::text(const std::string& name, const std::string& fallback) {
    const std::string* value = valueOf(name);
    return value ? *value : fallback;
}

// Marks the name alone, so the argument after a flag remains positional.
bool Options::flag(const std::string& name) {
    for (size_t i = 0; i < args_.size(); ++i)
        if (args_[i] == name) {
            used_[i] = true;
            return true;
        }
    return false;
}

// Must come after every other query, contentDir() included, and ok() must be asked again
// afterwards because this call can set the error. Only a leading "--" makes an option; "-x" is
// returned as an argument.
std::vector<std::string> Options::positional() {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args_.size(); ++i) {
        if (used_[i]) continue;
        if (args_[i].rfind("--", 0) == 0) {
            if (error_.empty()) error_ = "unknown option " + args_[i];
            continue;
        }
        rest.push_back(args_[i]);
    }
    return rest;
}

std::string Options::contentDir() {
    const std::string* value = valueOf("--content");
    return platform::findContentDir(value ? std::optional<std::string>(*value) : std::nullopt).path.string();
}

}  // namespace tools
