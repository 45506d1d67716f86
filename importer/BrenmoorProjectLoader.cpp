#include "importer/BrenmoorProjectLoader.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/gen2010/SceneryProjectManager.h"
#include "importer/gen2013/SceneryProjectManager.h"

#include <CoreConstants.h>
#include <CoreServiceManager.h>
#include <ElementType.h>
#include <ElementsFilter.h>
#include <Link.h>
#include <Node.h>

#include <vector>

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

// The pairs are found first and retyped afterwards. Each node's list is copied before deleting
// from it; a link from a reservoir to itself has no opposite link; and a survivor that a later
// pair deleted (a reservoir with two links back) is no longer in the scenario, so it is skipped.
void BrenmoorProjectLoader::transformBirectionalLinks(std::shared_ptr<Scenario> scenario) {
    const std::vector<std::shared_ptr<Element>> reservoirs =
        ElementsFilter::filterByType(scenario->getElements(), reservoirTypeSet);
    std::vector<std::shared_ptr<Link>> survivors;
    for (const std::shared_ptr<Element>& element : reservoirs) {
        const std::shared_ptr<Node> reservoir = std::dynamic_pointer_cast<Node>(element);
        if (!reservoir) continue;
        const std::vector<std::shared_ptr<Link>> leaving = reservoir->getDownstreamLinks();
        for (const std::shared_ptr<Link>& link : leaving) {
            const std::shared_ptr<Node> downstream = link->downstream.lock();
            if (!downstream || downstream->elementType.getCode() != ElementType::Reservoir) continue;
            if (downstream->id == reservoir->id) continue;
            const std::vector<std::shared_ptr<Link>> back = downstream->getDownstreamLinks();
            for (const std::shared_ptr<Link>& returnLink : back) {
                const std::shared_ptr<Node> end = returnLink->downstream.lock();
                if (end && end->id == reservoir->id) {
                    survivors.push_back(link);
                    CoreServiceManager::deleteElementNoDatabase(scenario, returnLink);
                    break;
                }
            }
        }
    }
    for (const std::shared_ptr<Link>& link : survivors) {
        if (scenario->getElement(link->id) != link) continue;
        CoreServiceManager::changeLinkTypeNoDatabase(link, ElementType::ArtificialLink, scenario);
        const std::shared_ptr<Link> changed = std::dynamic_pointer_cast<Link>(scenario->getElement(link->id));
        if (changed) changed->setIsBidirectional(true);
    }
}
