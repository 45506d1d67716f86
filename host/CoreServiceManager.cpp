/*
 * Two edits to a scenario's model that keep the element map (scenario->elements, keyed by id) and
 * the end nodes' link lists in step. Deletion detaches a link from its ends first, then erases the
 * map entry and its settings. A type change builds a fresh Link, copies the old one's state into
 * it, and swaps it in at each end node and in the map. Both edits act on the map only when its
 * entry for the id is the very object passed in.
 */
#include <CoreServiceManager.h>

#include <Node.h>

#include <algorithm>
#include <stdexcept>

namespace {
// A container of its own over the same series: destroying the old link empties only the old
// container.
std::shared_ptr<Container<SerieType>> sameSeries(const std::shared_ptr<Container<SerieType>>& container) {
    // A null container still gives a new empty container, so the new link never holds a null
    // series pointer.
    auto copy = std::make_shared<Container<SerieType>>();
    if (container) copy->series = container->series;
    return copy;
}

// Only the three link kinds give a record. This runs before the scenario lookup, so a wrong type
// throws even for a link the scenario does not hold.
EnumElementType linkTypeRecord(ElementType type) {
    switch (type) {
    case ElementType::Link: return LinkType();
    case ElementType::ArtificialLink: return ArtificialLinkType();
    case ElementType::NaturalLink: return NaturalLinkType();
    default: throw std::invalid_argument("CoreServiceManager::changeLinkTypeNoDatabase: not a link type");
    }
}
}  // namespace

void CoreServiceManager::deleteElementNoDatabase(const std::shared_ptr<Scenario>& scenario,
                                                 const std::shared_ptr<Element>& element) {
    // The ends are weak pointers, so an end node that no longer exists is skipped. Detaching comes
    // before the map check, which is why an unheld link is still detached.
    if (const auto link = std::dynamic_pointer_cast<Link>(element)) {
        if (const auto upstream = link->upstream.lock()) upstream->removeDownstream(link);
        if (const auto downstream = link->downstream.lock()) downstream->removeUpstream(link);
    }
    const auto found = scenario->elements.find(element->id);
    // Comparing the stored pointer keeps a different object that happens to share the id from
    // being erased.
    if (found != scenario->elements.end() && found->second == element) {
        scenario->elements.erase(found);
        scenario->settingsManager->removeSettings(element->id);
    }
}

std::shared_ptr<Link> CoreServiceManager::changeLinkTypeNoDatabase(const std::shared_ptr<Link>& link, ElementType type,
                                                                   const std::shared_ptr<Scenario>& scenario) {
    const EnumElementType record = linkTypeRecord(type);
    const auto found = scenario->elements.find(link->id);
    // This is the same identity check as in deletion: a different object under this id is left
    // alone.
    if (found == scenario->elements.end() || found->second != link) return nullptr;

    // Fields are copied one by one into a new object, so the old Link is not touched and keeps its
    // own series containers.
    auto changed = std::make_shared<Link>(record);
    changed->setName(link->getName());
    changed->id = link->id;
    changed->inputSeries = sameSeries(link->inputSeries);
    // Each window container is copied separately and in order, so window i of the new link matches
    // window i of the old.
    for (const auto& window : link->windowSeries) changed->windowSeries.push_back(sameSeries(window));
    changed->upstream = link->upstream;
    changed->downstream = link->downstream;
    changed->setIsBidirectional(link->isBidirectional());

    // std::replace swaps every occurrence in place, so the link keeps its position in each list.
    if (const auto upstream = link->upstream.lock()) {
        std::replace(upstream->downstreamLinks.begin(), upstream->downstreamLinks.end(), link, changed);
    }
    if (const auto downstream = link->downstream.lock()) {
        std::replace(downstream->upstreamLinks.begin(), downstream->upstreamLinks.end(), link, changed);
    }
    // The map entry is replaced last, after both end lists already point at the new link.
    found->second = changed;
    return changed;
}
