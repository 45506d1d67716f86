/*
 * Loads the natural links of a 2010 project in three steps: the capacity limit from LinksCmaxEH
 * for hydrological state 1, the transit loss from LinksDados, and from Links the name, id,
 * scenario entry and two ends. Each step queries one table, looks up each answer key among the
 * loader's links and reads only that key's first row. Each step ticks the bar once, unless its
 * answer is empty.
 */
#include "importer/gen2010/LinkProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/LegacyRow.h"
#include "importer/LinkSupport.h"
#include "importer/LoaderSupport.h"

#include <ElementType.h>
#include <Link.h>

namespace Brenmoor2010 {
const std::string LinkProjectManager::linkTrafficLimitTable = "LinksCmaxEH";
const std::string LinkProjectManager::linkDatas = "LinksDados";
const std::string LinkProjectManager::linkGeneralInfoTable = "Links";

LinkProjectManager::LinkProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                       std::shared_ptr<Scenario> scenario)
    : ElementProjectManager(elements, std::move(scenario)) {}

void LinkProjectManager::makeLambdas() {
    // General info runs last, so limits and losses are already set on the links before they are
    // added to the scenario and their ends attached.
    lambdas = {LinkProjectManager::loadTrafficLimit, LinkProjectManager::loadLinkDatas,
               LinkProjectManager::loadGeneralInfo};
}

void LinkProjectManager::validElement() {
    checkElementTypes(elements, ElementType::NaturalLink, "LinkProjectManager");
}

void LinkProjectManager::addElementInScenery(std::shared_ptr<Element> element) {
    scenario->addLink(element, false);
}

// No link step reads it: links are not in Pontos.
unsigned int LinkProjectManager::getElementType() { return 0; }

void LinkProjectManager::loadTrafficLimit(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<LinkProjectManager*>(loader);
    const std::string operation = "LinkProjectManager::loadTrafficLimit";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select Lnk, Cmax from " + linkTrafficLimitTable + " " + whereEH1, false);
    // An empty answer returns before tick, so the bar does not advance for this step.
    if (result.empty()) return;
    const Interval interval = self->scenario->getInterval();
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Link> link = findElement<Link>(self->elements, id);
        if (link) setCapacityLimit(*link, interval, Legacy::toDouble(Legacy::field(rows.front(), 1, operation)));
    }
    tick(bar);
}

void LinkProjectManager::loadLinkDatas(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<LinkProjectManager*>(loader);
    const std::string operation = "LinkProjectManager::loadLinkDatas";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query("select * from " + linkDatas, false);
    if (result.empty()) return;
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Link> link = findElement<Link>(self->elements, id);
        if (link)
            setTransitLoss(*link, self->scenario->getInterval(), Legacy::toDouble(Legacy::field(rows.front(), 3, operation)));
    }
    tick(bar);
}

void LinkProjectManager::loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<LinkProjectManager*>(loader);
    const std::string operation = "LinkProjectManager::loadGeneralInfo";
    const QueryResult result =
        BrenmoorProjectManager::getInstance()->query("select * from " + linkGeneralInfoTable, false);
    if (result.empty()) return;
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Link> link = findElement<Link>(self->elements, id);
        if (!link) continue;
        const Legacy::Row& row = rows.front();
        // loadElementInfo sets the name and id and adds the link to the scenario; fields 2 and 3
        // of the same row then give the two ends.
        self->loadElementInfo(link, row);
        attachEnds(*self->scenario, link, Legacy::field(row, 2, operation), Legacy::field(row, 3, operation));
    }
    tick(bar);
}
}  // namespace Brenmoor2010
