#pragma once

#include <CoreConstants.h>
#include <DemandSeriesInput.h>
#include <Enum.h>
#include <Node.h>
#include <Point2D.h>

#include <memory>
#include <vector>

// A demand point of one of the demand element types (2 to 5; drains derive from it). Its
// constructor is inline: every new demand gets a fresh DemandSeriesInput holding exactly the
// series of demandSerieDescriptions (WaterDemand and NaturalAffluentFlow, both m³/s), new and
// empty on the default interval.
class Demand : public Node {
public:
    Demand(const EnumElementType& type, const Point2D& position);
    ~Demand() override = default;

    // Their meaning lies in the host; a new demand has both empty.
    std::vector<double> firstValues;
    std::vector<double> secondValues;
};

inline Demand::Demand(const EnumElementType& type, const Point2D& position)
    : Node(EnumElementType(type), position) {
    std::shared_ptr<DemandSeriesInput> container(new DemandSeriesInput());
    container->updateAccordingToVector(demandSerieDescriptions);
    inputSeries = container;
    firstValues.clear();
    secondValues.clear();
}
