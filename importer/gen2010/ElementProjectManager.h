#pragma once

#include <Element.h>
#include <KOVACoreProgressBar.h>
#include <Scenario.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brenmoor2010 {
// Brings the elements of one kind into the scenario: holds them by legacy id and runs the kind's
// load steps, in order, under the import's progress bar.
class ElementProjectManager {
public:
    // A load step: a static member of a loader class, given the loader that runs it.
    using Step = std::function<void (ElementProjectManager*, KOVACoreProgressBar&)>;

    ElementProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                          std::shared_ptr<Scenario> scenario);

    virtual void makeLambdas() = 0;
    virtual void validElement() = 0;
    virtual void addElementInScenery(std::shared_ptr<Element> element) = 0;
    // The kind's point type (Tipo) in the table Pontos.
    virtual unsigned int getElementType() = 0;
    virtual ~ElementProjectManager() = default;
    // Checks the elements, then runs every step once; the first exception stops the rest.
    virtual void load(KOVACoreProgressBar& bar);

    // The number of steps, filling the list first when it is empty.
    unsigned int numOfLambdas();

    // Name [1], legacy id [0], then the element enters the scenario.
    void loadElementInfo(std::shared_ptr<Element> element, const std::vector<std::string>& row);
    // The natural incremental flow of every element of the loader.
    void loadNatFlowSerie();

    static const std::string natFlowTable;
    static const std::string whereEH1;
    static const std::string generalInfoTable;

protected:
    std::map<unsigned int, std::shared_ptr<Element>> elements;
    std::shared_ptr<Scenario> scenario;
    std::vector<Step> lambdas;
};
}  // namespace Brenmoor2010
