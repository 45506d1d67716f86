#pragma once

#include <Element.h>
#include <ExecutionMethod.h>
#include <Interval.h>
#include <SceneryCheck.h>
#include <SettingsManager.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A scenario of the host model: its interval, execution method, elements and their settings.
//
// Ids (behaviour of the stand-in): nodes and links live in one map by id, so getElement is one
// plain lookup. A node keeps the id addNode receives, the legacy point id. Legacy link ids are a
// numbering of their own that may repeat point ids, so addLink gives the link a new id instead:
// one above the highest id the scenario has held so far. A link and a node with the same legacy
// number thus never meet: getElement(point id) finds the node, and getElement(link->id) finds the
// link. When the importer adds links after every node, they get the ids that follow the largest
// point id, in the order they are added.
class Scenario {
public:
    Scenario(const std::shared_ptr<ExecutionMethod>& executionMethod, unsigned int id,
             const Interval& interval, const std::string& name);
    virtual ~Scenario();

    unsigned int getId() const { return id; }
    const std::string& getName() const { return name; }
    const Interval& getInterval() const { return interval; }
    const std::shared_ptr<ExecutionMethod>& getExecutionMethod() const { return executionMethod; }

    // The element with that id, or an empty pointer.
    std::shared_ptr<Element> getElement(unsigned int elementId) const;
    // Every element, in ascending id.
    std::vector<std::shared_ptr<Element>> getElements() const;

    // Adds a node under elementId and sets its id member to it. saveInDatabase is ignored: the
    // stand-in has no database. Throws std::invalid_argument for an empty pointer, an element that
    // is not a Node, or an id the scenario already holds.
    virtual void addNode(std::shared_ptr<Element> element, bool saveInDatabase, unsigned int elementId);
    // Adds a link under a new id (see above) and writes that id into its id member. Throws
    // std::invalid_argument for an empty pointer or an element that is not a Link.
    virtual void addLink(std::shared_ptr<Element> element, bool saveInDatabase);

    // Created with the scenario; holds settings only for what PriorityScenario::addNode creates.
    std::shared_ptr<SettingsManager> settingsManager;
    // Set by ScenarioFactory; empty on a scenario built directly.
    std::shared_ptr<SceneryCheck> checker;

private:
    friend class CoreServiceManager;

    std::shared_ptr<ExecutionMethod> executionMethod;
    unsigned int id;
    Interval interval;
    std::string name;
    std::map<unsigned int, std::shared_ptr<Element>> elements;
    unsigned int nextFreeId = 1;
};
