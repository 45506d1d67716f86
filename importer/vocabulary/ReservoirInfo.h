#pragma once

#include <Serie.h>

#include <memory>
#include <vector>

// Volumes and elevation-area-volume curve of a reservoir, held by value in the Reservoir. The
// loaders copy it out, change volumes, cav and infoFlag, and assign it back.
struct ReservoirInfo {
    double initialVolume = 0.0;
    double minimumVolume = 0.0;
    double maximumVolume = 0.0;
    // One row per curve point, three values each.
    std::vector<std::vector<double>> cav;
    // Host-owned; the importer never touches these two.
    std::vector<std::vector<double>> auxiliaryTable;
    std::shared_ptr<Serie> auxiliarySerie;
    // True on a new reservoir; the volume steps set it false.
    bool infoFlag = true;
};
