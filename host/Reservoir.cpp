/*
 * Builds a reservoir node at the origin with its reservoir input series, and stores its
 * ReservoirInfo by value.
 */
#include <Reservoir.h>

#include <CoreConstants.h>
#include <ElementType.h>

Reservoir::Reservoir() : Node(ReservoirType(), Point2D{0.0, 0.0}) {
    inputSeries->updateAccordingToVector(reservoirSerieDescriptions);
}

Reservoir::~Reservoir() = default;

ReservoirInfo Reservoir::getReservoirInfo() const {
    return reservoirInfo;
}

void Reservoir::setReservoirInfo(const ReservoirInfo& info) {
    reservoirInfo = info;
}
