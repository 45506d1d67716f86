// The capacity series takes the interval it is filled over, as the loss series does: filled
// without it, the series kept the default interval and did not cover the dates it held.
#include "importer/LinkSupport.h"

#include "importer/LegacyRow.h"

#include <Node.h>
#include <Serie.h>
#include <SerieType.h>

#include <stdexcept>

namespace {
// The node of the scenario under the legacy id written as text; none when the text is no id.
std::shared_ptr<Node> nodeOf(const Scenario& scenario, const std::string& id) {
    try {
        return std::dynamic_pointer_cast<Node>(scenario.getElement(Legacy::toUnsigned32(id)));
    } catch (const std::logic_error&) {
        return nullptr;
    }
}
}  // namespace

void attachEnds(const Scenario& scenario, const std::shared_ptr<Link>& link, const std::string& upstreamId,
                const std::string& downstreamId) {
    const std::shared_ptr<Node> upstream = nodeOf(scenario, upstreamId);
    if (!upstream) throw std::runtime_error("LinkProjectManager::loadGeneralInfo: invalid upStream");
    const std::shared_ptr<Node> downstream = nodeOf(scenario, downstreamId);
    if (!downstream) throw std::runtime_error("LinkProjectManager::loadGeneralInfo: invalid downStream");
    link->upstream = upstream;
    link->downstream = downstream;
    upstream->addDownstream(link);
    downstream->addUpstream(link);
}

void setTransitLoss(Link& link, const Interval& interval, double coefficient) {
    const std::shared_ptr<Serie> loss = link.getSerie(SerieType::LinkLoss);
    if (!loss) return;  // a link without an input-series container has nothing to fill
    loss->setInterval(interval);
    loss->fill(coefficient * 100.0);
}

void setCapacityLimit(Link& link, const Interval& interval, double value) {
    const std::shared_ptr<Serie> limit = link.getSerie(SerieType::LinkLimitSerie);
    if (!limit) return;
    limit->fill(value, interval);
    limit->setInterval(interval);
}
