/*
 * Maps each element type to a function that builds that type's loader from the id-to-element map
 * and the shared scenario. The make function looks up the type in mapOfLambdas and calls the
 * matching maker.
 */
#pragma once

#include "importer/gen2013/ElementProjectManager.h"

#include <ElementType.h>

#include <functional>
#include <map>
#include <memory>

namespace Brenmoor2013 {
// Creates the loader of each element kind.
class ElementProjectManagerFactory {
public:
    using Elements = std::map<unsigned int, std::shared_ptr<Element>>;
    using Maker = std::function<std::shared_ptr<ElementProjectManager> (const Elements&, std::shared_ptr<Scenario>)>;

    // Throws std::invalid_argument for a type without an entry.
    static std::shared_ptr<ElementProjectManager> make(ElementType type, const Elements& elements,
                                                       std::shared_ptr<Scenario> scenario);

    // Each maker builds the loader for one element kind. All four receive the same element map and
    // scenario.
    static std::shared_ptr<ElementProjectManager> makeReservoir(const Elements& elements, std::shared_ptr<Scenario> scenario);
    static std::shared_ptr<ElementProjectManager> makeDemand(const Elements& elements, std::shared_ptr<Scenario> scenario);
    static std::shared_ptr<ElementProjectManager> makeJunction(const Elements& elements, std::shared_ptr<Scenario> scenario);
    static std::shared_ptr<ElementProjectManager> makeLink(const Elements& elements, std::shared_ptr<Scenario> scenario);

    // This map is keyed by type. SceneryProjectManager asks it for one loader for each type in its
    // vecOfElementType.
    static const std::map<ElementType, Maker> mapOfLambdas;
};
}  // namespace Brenmoor2013
