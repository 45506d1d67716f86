#pragma once

#include <string>

class Algorithm;
class Problem;

// Base of the settings classes, which turn a problem name into a configured algorithm.
// The base deletes nothing: the algorithm a subclass builds owns the problem; a problem whose
// settings were never configured is the creator's to delete. Not copyable.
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
