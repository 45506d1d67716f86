#pragma once

#include <string>
#include <vector>

// What every experiment names: its algorithms, its problems and the root of its result tree.
// A plain class: the runner and the report writer read and fill the fields directly.
class Experiment {
public:
    Experiment();

    // Whether experimentDirectory names an existing directory: 1 yes, 0 no. Creates nothing; the
    // runner creates the result directories below it. A path that exists but is not a directory
    // writes "Experiment.checkExperimentDirectory: <path> is not a directory" on standard error
    // and gives -1.
    int checkExperimentDirectory();

    std::string name;
    std::vector<std::string> algorithmNameList;
    std::vector<std::string> problemList;
    std::string experimentDirectory;
};
