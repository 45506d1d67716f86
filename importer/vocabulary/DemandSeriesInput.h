#pragma once

#include <Container.h>
#include <SerieType.h>

// The input-series container of every demand and drain.
class DemandSeriesInput : public Container<SerieType> {
public:
    ~DemandSeriesInput() override = default;
};
