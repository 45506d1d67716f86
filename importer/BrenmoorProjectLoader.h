#pragma once

#include "importer/SceneryProjectManagerRet.h"

#include <Scenario.h>

#include <functional>
#include <memory>
#include <string>

// The importer's entry points: one import of a legacy project database of the 2013 or the 2010
// generation into a new priority scenario of the host model.
class BrenmoorProjectLoader {
public:
    // apiExecutable: the query program; databaseFile: the legacy database; progress: called with
    // (value, total) at each load step, answering false to cancel. Works in the current directory,
    // one import at a time there: a second one throws std::runtime_error "<entry point>: another
    // import is running in this working directory" at once. A databaseFile that names anything
    // but a regular file (a directory, a FIFO, a device, a socket) gives code 2 before any
    // program runs. Exceptions other than a cancellation (a failed read among them) reach the
    // caller, after the work files are gone.
    static SceneryProjectManagerRet load2013(const std::string& apiExecutable, const std::string& databaseFile,
                                             std::function<bool (long, long)> progress);
    static SceneryProjectManagerRet load2010(const std::string& apiExecutable, const std::string& databaseFile,
                                             std::function<bool (long, long)> progress);

    // Merges each pair of opposite links between two reservoirs into one bidirectional link of type
    // 10: the link leaving the reservoir listed first stays, the return link is deleted. The entry
    // points call it on code 3.
    static void transformBirectionalLinks(std::shared_ptr<Scenario> scenario);
};
