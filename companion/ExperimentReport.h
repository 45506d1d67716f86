#pragma once

#include <Experiment.h>

#include <string>
#include <vector>

// An experiment seen by its reports: besides the algorithms and problems, the names of the quality
// indicators whose per-run values lie in the result tree, one file per algorithm, problem and
// indicator ("<experimentDirectory>/data/<algorithm>/<problem>/<indicator>", one value per line).
class ExperimentReport : public Experiment {
public:
    std::vector<std::string> indicatorNameList;
};
