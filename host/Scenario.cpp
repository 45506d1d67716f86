/*
 * Keeps a scenario's elements in one id-ordered map and hands out ids: nodes bring theirs, links
 * get the next free id. nextFreeId stays one above the highest id seen, so after addNode with id 7
 * the next link gets 8.
 */
#include <Scenario.h>

#include <Link.h>
#include <Node.h>

#include <algorithm>
#include <stdexcept>

Scenario::Scenario(const std::shared_ptr<ExecutionMethod>& executionMethod, unsigned int id,
                   const Interval& interval, const std::string& name)
    : settingsManager(std::make_shared<SettingsManager>()),
      executionMethod(executionMethod),
      id(id),
      interval(interval),
      name(name) {}

Scenario::~Scenario() = default;

std::shared_ptr<Element> Scenario::getElement(unsigned int elementId) const {
    const auto found = elements.find(elementId);
    return found == elements.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Element>> Scenario::getElements() const {
    std::vector<std::shared_ptr<Element>> all;
    all.reserve(elements.size());
    for (const auto& entry : elements) all.push_back(entry.second);
    return all;
}

void Scenario::addNode(std::shared_ptr<Element> element, bool, unsigned int elementId) {
    // An empty pointer also fails this cast, so it throws here too.
    if (!std::dynamic_pointer_cast<Node>(element)) {
        throw std::invalid_argument("Scenario::addNode: not a node");
    }
    if (elements.count(elementId) != 0) {
        throw std::invalid_argument("Scenario::addNode: id already in use");
    }
    element->id = elementId;
    elements[elementId] = element;
    // Lower node ids leave the counter alone, so a new link's id is always above every id held.
    if (elementId >= nextFreeId) nextFreeId = elementId + 1;
}

void Scenario::addLink(std::shared_ptr<Element> element, bool) {
    if (!std::dynamic_pointer_cast<Link>(element)) {
        throw std::invalid_argument("Scenario::addLink: not a link");
    }
    // Zero means the counter wrapped past the largest unsigned id, so no new id is left.
    if (nextFreeId == 0) {
        throw std::invalid_argument("Scenario::addLink: no free id");
    }
    element->id = nextFreeId++;
    elements[element->id] = element;
}
