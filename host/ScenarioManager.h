#pragma once

// The host's scenario registry; the importer uses only its id counter.
class ScenarioManager {
public:
    // The id of the next scenario. Starts at 1; ScenarioFactory takes the value and increases it.
    // Defined once, in the host library.
    static unsigned int instance;
};
