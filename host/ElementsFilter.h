#pragma once

#include <Element.h>
#include <ElementType.h>

#include <memory>
#include <set>
#include <vector>

class ElementsFilter {
public:
    // The elements whose type is in types, in their order in elements.
    static std::vector<std::shared_ptr<Element>> filterByType(const std::vector<std::shared_ptr<Element>>& elements,
                                                              const std::set<ElementType>& types);
};
