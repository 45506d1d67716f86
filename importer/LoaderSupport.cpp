/*
 * Steps the loaders share: a progress tick that turns a cancel into an exception, a type check
 * over a loader's element map, and placing a node from UTM text.
 */
#include "importer/LoaderSupport.h"

#include "importer/LegacyRow.h"

#include <KovaUtmDegreeConversion.h>

#include <stdexcept>

void tick(KOVACoreProgressBar& bar) {
    // update() returning false is taken as a stop.
    if (!bar.update()) throw KOVACoreProgressBar::ProgressCancelException();
}

void checkElementTypes(const std::map<unsigned int, std::shared_ptr<Element>>& elements, ElementType type,
                       const std::string& loaderName) {
    for (const auto& entry : elements) {
        if (entry.second->elementType.getCode() != type)
            throw std::invalid_argument(loaderName + "::validElement(): invalid element type");
    }
}

void setUtmPosition(Node& node, const std::string& easting, const std::string& northing) {
    // Both numbers are read before either setter, so a bad northing leaves the node unchanged.
    const double x = Legacy::toDouble(easting);
    const double y = Legacy::toDouble(northing);
    const std::pair<double, double> degrees = KovaUtmDegreeConversion::utmToDegree(x, y);
    node.setX(degrees.first);
    node.setY(degrees.second);
}
