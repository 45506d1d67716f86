#include "importer/BrenmoorProjectLoader.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/gen2010/SceneryProjectManager.h"
#include "importer/gen2013/SceneryProjectManager.h"

namespace {
// The database access lives for one import and is released on every way out, so its work files
// and database path never outlive the import.
template <class Driver>
SceneryProjectManagerRet runImport(const std::string& apiExecutable, const std::string& databaseFile,
                                   std::function<bool (long, long)> progress) {
    try {
        BrenmoorProjectManager::getInstance(databaseFile)->setApiExecutable(apiExecutable);
        SceneryProjectManagerRet result = Driver::load(progress);
        if (result.code == 3) BrenmoorProjectLoader::transformBirectionalLinks(result.scenario);
        BrenmoorProjectManager::cleanInstance();
        return result;
    } catch (...) {
        BrenmoorProjectManager::cleanInstance();
        throw;
    }
}
}  // namespace

SceneryProjectManagerRet BrenmoorProjectLoader::load2013(const std::string& apiExecutable,
                                                         const std::string& databaseFile,
                                                         std::function<bool (long, long)> progress) {
    return runImport<Brenmoor2013::SceneryProjectManager>(apiExecutable, databaseFile, std::move(progress));
}

SceneryProjectManagerRet BrenmoorProjectLoader::load2010(const std::string& apiExecutable,
                                                         const std::string& databaseFile,
                                                         std::function<bool (long, long)> progress) {
    return runImport<Brenmoor2010::SceneryProjectManager>(apiExecutable, databaseFile, std::move(progress));
}

// The links are not merged yet.
void BrenmoorProjectLoader::transformBirectionalLinks(std::shared_ptr<Scenario>) {}
