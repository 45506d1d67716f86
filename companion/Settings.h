#pragma once

#include <string>

class Algorithm;
class Problem;

// Base of the settings classes, which turn a problem name into a configured algorithm.
// Neither the base nor a subclass deletes the problem: the algorithm configure() builds owns it. A
// settings object built by name and never configured leaves its problem to the caller, who deletes
// it (Problem* p = s.problem; ... delete p;), before or after the settings object is gone.
// Not copyable.
class Settings {
public:
    Settings();
    // Stores the name only; the subclass creates the problem.
    explicit Settings(std::string problemName);
    virtual ~Settings();

    // Returns the configured algorithm, which the settings object keeps owning.
    virtual Algorithm* configure() = 0;

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    Problem* problem = nullptr;
    std::string problemName;
};
