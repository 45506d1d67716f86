#pragma once

#include <EnumSerieTypeFactory.h>
#include <EnumUnitFactoryByType.h>
#include <Interval.h>
#include <Serie.h>
#include <SerieDescription.h>

#include <map>
#include <memory>
#include <vector>

// Series by key; every element keeps its input series in a Container<SerieType>. The container
// shares its series: one it replaces or releases lives on with its other holders.
template <typename Key>
class Container {
public:
    virtual ~Container() = default;

    // For each description, in order, puts a new empty series of that type and unit, on the
    // default interval, under its type. A series already there is replaced; types the list does
    // not name stay. Only meaningful for Key = SerieType.
    void updateAccordingToVector(std::vector<SerieDescription> descriptions);

    std::map<Key, std::shared_ptr<Serie>> series;
};

template <typename Key>
void Container<Key>::updateAccordingToVector(std::vector<SerieDescription> descriptions) {
    for (const SerieDescription& description : descriptions) {
        const Interval interval;
        const Enum<Unit>& unit = EnumUnitFactoryByType::makeUnit(description.unit);
        const Enum<SerieType>& serieType = EnumSerieTypeFactory::makeSerieType(description.serieType);
        std::shared_ptr<Serie> serie(new Serie(interval, serieType, unit));
        series[description.serieType] = serie;
    }
}
