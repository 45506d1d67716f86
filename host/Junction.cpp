/*
 * A Junction node at the origin whose input series follow junctionSerieDescriptions.
 */
#include <Junction.h>

#include <CoreConstants.h>
#include <ElementType.h>

Junction::Junction() : Node(JunctionType(), Point2D{0.0, 0.0}) {
    inputSeries->updateAccordingToVector(junctionSerieDescriptions);
}

Junction::~Junction() = default;
