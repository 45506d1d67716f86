/*
 * Checks the experiment directory, reporting a path that is not a directory instead of throwing.
 */
#include <Experiment.h>

#include <filesystem>
#include <iostream>
#include <system_error>

Experiment::Experiment() = default;

int Experiment::checkExperimentDirectory() {
    std::error_code error;
    // The error_code overload does not throw. A missing or unreadable path gives a status that
    // exists() rejects, so both cases return 0.
    const std::filesystem::file_status status = std::filesystem::status(experimentDirectory, error);
    if (!std::filesystem::exists(status)) {
        return 0;
    }
    if (!std::filesystem::is_directory(status)) {
        std::cerr << "Experiment.checkExperimentDirectory: " << experimentDirectory << " is not a directory"
                  << std::endl;
        return -1;
    }
    return 1;
}
