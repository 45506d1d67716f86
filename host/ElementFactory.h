#pragma once

#include <Element.h>
#include <ElementType.h>

#include <memory>

// Creates elements outside any scenario.
class ElementFactory {
public:
    // A new element of the type, at (0, 0) for nodes, with id 0, an empty name and the type's input
    // series (new, empty, on the default interval): a Reservoir (0), a Demand (2 to 5), a
    // DrainDemand (6), a Junction (7) or a Link (10, 11). The stand-in has no basins, and the
    // abstract kinds 1 and 9 are not made: those codes, and codes outside 0 to 11, throw
    // std::invalid_argument.
    static std::shared_ptr<Element> make(ElementType type);
};
