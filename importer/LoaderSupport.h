#pragma once

#include <Element.h>
#include <ElementType.h>
#include <KOVACoreProgressBar.h>
#include <Node.h>

#include <map>
#include <memory>
#include <string>

// Work the loaders of both generations do the same way.

// The element of id in a loader's map, as T; empty when the map has no such id or the element
// is not a T. The map is not changed.
template <class T>
std::shared_ptr<T> findElement(const std::map<unsigned int, std::shared_ptr<Element>>& elements, unsigned int id) {
    const auto found = elements.find(id);
    return found == elements.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
}

// The end of a load step: one tick of the import's bar; a stop asked by the callback throws
// KOVACoreProgressBar::ProgressCancelException, which only the scenario driver catches.
void tick(KOVACoreProgressBar& bar);

// Throws std::invalid_argument "<loaderName>::validElement(): invalid element type" when an
// element of the map, visited in id order, has another type than type.
void checkElementTypes(const std::map<unsigned int, std::shared_ptr<Element>>& elements, ElementType type,
                       const std::string& loaderName);

// Converts the UTM pair (easting, northing) to degrees and sets the node's X and Y.
void setUtmPosition(Node& node, const std::string& easting, const std::string& northing);
