// Command-line options of one subcommand: "--name value" pairs, flags, and positional arguments.
#pragma once

#include <string>
#include <vector>

namespace tools {

class Options {
public:
    explicit Options(std::vector<std::string> args) : args_(std::move(args)) {}

    // The value after `name`, or the fallback; a value that is not a number is an error.
    double number(const std::string& name, double fallback);
    std::string text(const std::string& name, const std::string& fallback);
    bool flag(const std::string& name);
    // What is left once every named option has been taken; unknown "--x" options are errors.
    std::vector<std::string> positional();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // "--content DIR", else the game's content lookup (platform::findContentDir).
    std::string contentDir();

private:
    const std::string* valueOf(const std::string& name);
    std::vector<std::string> args_;
    std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
    std::string error_;
};

}  // namespace tools
