/*
 * Looks up series-type records by code in a map that is built once, on the first call, from one
 * list of every record. Callers get a reference into that map, not a copy.
 */
#include <EnumSerieTypeFactory.h>

#include <map>
#include <stdexcept>

namespace {
std::map<SerieType, Enum<SerieType>> makeRecords() {
    const std::initializer_list<Enum<SerieType>> all = {
        Precipitation(), Evapotranspiration(), NaturalAffluentFlow(), TargetVolume(), WaterDemand(),
        LinkLoss(), InitialVolume(), FinalVolume(), ControlledAffluentFlow(),
        ControlledAffluentVolume(), UncontrolledAffluentFlow(), UncontrolledAffluentVolume(),
        AffluentFlow(), WaterLoss(), EffluentFlow(), EffluentVolume(), Quota(), Area(),
        SatisfiedDemand(), SatisfiedDemandVolume(), SatisfiedDemandPercentage(), ConsumedDemand(),
        ConsumedDemandVolume(), SupplyShortage(), SupplyShortageVolume(), TargetDemand(),
        TargetDemandVolume(), ServiceFailure(), OverSupply(), OverSupplyVolume(), PrecipitationVolume(),
        EvaporationVolume(), Release(), ReleaseVolume(), Spill(), SpillVolume(), PrioritySerie(),
        PumpingCostSerie(), LinkSenseSerie(), LinkLimitSerie()};
    std::map<SerieType, Enum<SerieType>> records;
    for (const Enum<SerieType>& record : all) {
        // emplace does not overwrite, so if two records shared a code, the first one in the list
        // would be kept.
        records.emplace(record.getCode(), record);
    }
    return records;
}
}  // namespace

const Enum<SerieType>& EnumSerieTypeFactory::makeSerieType(const SerieType& type) {
    // A function-local static is built on the first call only, and C++11 makes that start-up
    // thread-safe. The map never changes afterwards, so returned references stay valid.
    static const std::map<SerieType, Enum<SerieType>> records = makeRecords();
    const auto found = records.find(type);
    if (found == records.end()) {
        throw std::invalid_argument("EnumSerieTypeFactory::makeSerieType: invalid serie type");
    }
    return found->second;
}
