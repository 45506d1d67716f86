/*
 * Keeps elements whose type code is in the set and skips null entries. An empty set or an empty
 * input gives an empty vector.
 */
#include <ElementsFilter.h>

std::vector<std::shared_ptr<Element>> ElementsFilter::filterByType(const std::vector<std::shared_ptr<Element>>& elements,
                                                                   const std::set<ElementType>& types) {
    std::vector<std::shared_ptr<Element>> kept;
    for (const std::shared_ptr<Element>& element : elements) {
        if (element && types.count(element->elementType.getCode()) != 0) kept.push_back(element);
    }
    return kept;
}
