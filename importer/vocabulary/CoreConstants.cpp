// Definitions of the vocabulary constants, in the order the host builds them: each constant that
// copies another (elementTypeGroups) comes after it in this one translation unit.
#include <CoreConstants.h>

#include <Hemisphere.h>
#include <LinkAddon.h>

namespace {
// Records of a set or list of shared records are allocated one by one, apart from their counts.
template <typename Record, typename Value>
std::shared_ptr<Record> separate() {
    // The pointer reaches shared_ptr as a Value*, so its deleter destroys a Value even though the
    // record classes declare no virtual destructor; each call allocates anew, so no two calls
    // return the same address.
    return std::shared_ptr<Record>(new Value());
}
}  // namespace

// Seven entries, one per listed type; because the set compares pointers, find with a newly made
// record always misses, so a lookup has to iterate and compare getCode.
const std::set<std::shared_ptr<Enum<SerieType>>> inputSerieTypes = {
    separate<Enum<SerieType>, Precipitation>(),
    separate<Enum<SerieType>, Evapotranspiration>(),
    separate<Enum<SerieType>, NaturalAffluentFlow>(),
    separate<Enum<SerieType>, TargetVolume>(),
    separate<Enum<SerieType>, WaterDemand>(),
    separate<Enum<SerieType>, LinkLoss>(),
    separate<Enum<SerieType>, LinkLimitSerie>(),
};

// None of these 33 types is in inputSerieTypes, and no pointer is shared with that set, since
// separate allocates each one.
const std::set<std::shared_ptr<Enum<SerieType>>> resultSerieTypes = {
    separate<Enum<SerieType>, InitialVolume>(),
    separate<Enum<SerieType>, FinalVolume>(),
    separate<Enum<SerieType>, ControlledAffluentFlow>(),
    separate<Enum<SerieType>, EffluentFlow>(),
    separate<Enum<SerieType>, AffluentFlow>(),
    separate<Enum<SerieType>, UncontrolledAffluentVolume>(),
    separate<Enum<SerieType>, UncontrolledAffluentFlow>(),
    separate<Enum<SerieType>, ControlledAffluentVolume>(),
    separate<Enum<SerieType>, EffluentVolume>(),
    separate<Enum<SerieType>, Quota>(),
    separate<Enum<SerieType>, Area>(),
    separate<Enum<SerieType>, Release>(),
    separate<Enum<SerieType>, ReleaseVolume>(),
    separate<Enum<SerieType>, Spill>(),
    separate<Enum<SerieType>, SpillVolume>(),
    separate<Enum<SerieType>, SatisfiedDemand>(),
    separate<Enum<SerieType>, SatisfiedDemandPercentage>(),
    separate<Enum<SerieType>, SatisfiedDemandVolume>(),
    separate<Enum<SerieType>, ConsumedDemand>(),
    separate<Enum<SerieType>, ConsumedDemandVolume>(),
    separate<Enum<SerieType>, SupplyShortage>(),
    separate<Enum<SerieType>, SupplyShortageVolume>(),
    separate<Enum<SerieType>, TargetDemand>(),
    separate<Enum<SerieType>, TargetDemandVolume>(),
    separate<Enum<SerieType>, ServiceFailure>(),
    separate<Enum<SerieType>, OverSupply>(),
    separate<Enum<SerieType>, OverSupplyVolume>(),
    separate<Enum<SerieType>, WaterLoss>(),
    separate<Enum<SerieType>, PrecipitationVolume>(),
    separate<Enum<SerieType>, EvaporationVolume>(),
    separate<Enum<SerieType>, PrioritySerie>(),
    separate<Enum<SerieType>, PumpingCostSerie>(),
    separate<Enum<SerieType>, LinkSenseSerie>(),
};

const std::set<std::shared_ptr<Enum<Unit>>> units = {
    separate<Enum<Unit>, Dimensionless>(),
    separate<Enum<Unit>, H>(),
    separate<Enum<Unit>, HD>(),
    separate<Enum<Unit>, M3S>(),
    separate<Enum<Unit>, HM3>(),
    separate<Enum<Unit>, MM>(),
    separate<Enum<Unit>, M>(),
    separate<Enum<Unit>, M3>(),
    separate<Enum<Unit>, KM2>(),
    separate<Enum<Unit>, RS>(),
    separate<Enum<Unit>, Perc>(),
    separate<Enum<Unit>, CM>(),
    separate<Enum<Unit>, CDegree>(),
    separate<Enum<Unit>, MG>(),
    separate<Enum<Unit>, KG>(),
    separate<Enum<Unit>, Liters>(),
    separate<Enum<Unit>, LitersBySeconds>(),
};

// Built once at initialization from two temporary records: the series name, then the unit name in
// parentheses, so names N and U give "N(U)".
const std::string releaseLabel = Release().getName() + "(" + M3S().getName() + ")";

// Listed out rather than derived from reservoirTypeSet and demandTypeSet, so editing either of
// those leaves this set unchanged.
const std::set<ElementType> reservoirAndDemandTypeSet = {
    ElementType::Reservoir, ElementType::HumanDemand, ElementType::AnimalDemand,
    ElementType::IndustrialDemand, ElementType::AgricultureDemand, ElementType::DrainDemand};
// The generic Demand code is not a member, so find(ElementType::Demand) gives end() here; drains
// are members.
const std::set<ElementType> demandTypeSet = {
    ElementType::HumanDemand, ElementType::AnimalDemand, ElementType::IndustrialDemand,
    ElementType::AgricultureDemand, ElementType::DrainDemand};
// demandTypeSet without drains: find(ElementType::DrainDemand) gives end() here but not there.
const std::set<ElementType> demandWithoutDrainTypeSet = {
    ElementType::HumanDemand, ElementType::AnimalDemand, ElementType::IndustrialDemand,
    ElementType::AgricultureDemand};
const std::set<ElementType> reservoirTypeSet = {ElementType::Reservoir};
const std::set<ElementType> junctionTypeSet = {ElementType::Junction};
const std::set<ElementType> basinTypeSet = {ElementType::Basin};
// Every concrete non-link kind, reservoirAndDemandTypeSet plus junction and basin; the generic
// Demand and Link codes stay out.
const std::set<ElementType> nodeTypeSet = {
    ElementType::Reservoir, ElementType::HumanDemand, ElementType::AnimalDemand,
    ElementType::IndustrialDemand, ElementType::AgricultureDemand, ElementType::DrainDemand,
    ElementType::Junction, ElementType::Basin};
const std::set<ElementType> linkTypeSet = {ElementType::ArtificialLink, ElementType::NaturalLink};
// nodeTypeSet and linkTypeSet together, ten members; Demand and Link are the only ElementType
// values it lacks.
const std::set<ElementType> concreteElementTypeSet = {
    ElementType::Reservoir, ElementType::HumanDemand, ElementType::AnimalDemand,
    ElementType::IndustrialDemand, ElementType::AgricultureDemand, ElementType::DrainDemand,
    ElementType::Junction, ElementType::Basin, ElementType::ArtificialLink, ElementType::NaturalLink};

// Within one translation unit, dynamic initialization follows definition order, while order across
// units is unspecified, so defined elsewhere these copies could be taken from sets not yet built.
// Index 0 holds demands, index 4 basins.
const std::vector<std::set<ElementType>> elementTypeGroups = {
    demandTypeSet, reservoirTypeSet, junctionTypeSet, linkTypeSet, basinTypeSet};

// Four entries against five groups: entry i names elementTypeGroups[i] for i from 0 to 3, and the
// basins at index 4 have no category.
const std::vector<ElementGroup::ElementCategoriesEnum> elementCategories = {
    ElementGroup::DemandCategory, ElementGroup::ReservoirCategory, ElementGroup::JunctionCategory,
    ElementGroup::LinkCategory};

// The ten kinds of concreteElementTypeSet as records, allocated apart from those in
// concreteElementTypeRecords, so no pointer of one equals a pointer of the other.
const std::set<std::shared_ptr<EnumElementType>> concreteElementTypeRecordSet = {
    separate<EnumElementType, ReservoirType>(),
    separate<EnumElementType, AnimalDemandType>(),
    separate<EnumElementType, HumanDemandType>(),
    separate<EnumElementType, IndustrialDemandType>(),
    separate<EnumElementType, AgricultureDemandType>(),
    separate<EnumElementType, DrainDemandType>(),
    separate<EnumElementType, ArtificialLinkType>(),
    separate<EnumElementType, NaturalLinkType>(),
    separate<EnumElementType, JunctionType>(),
    separate<EnumElementType, BasinType>(),
};

// The same ten kinds in fixed order, animal before human demand; indexes stay stable, unlike the
// set's iteration order.
const std::vector<std::shared_ptr<EnumElementType>> concreteElementTypeRecords = {
    separate<EnumElementType, ReservoirType>(),
    separate<EnumElementType, AnimalDemandType>(),
    separate<EnumElementType, HumanDemandType>(),
    separate<EnumElementType, IndustrialDemandType>(),
    separate<EnumElementType, AgricultureDemandType>(),
    separate<EnumElementType, DrainDemandType>(),
    separate<EnumElementType, ArtificialLinkType>(),
    separate<EnumElementType, NaturalLinkType>(),
    separate<EnumElementType, JunctionType>(),
    separate<EnumElementType, BasinType>(),
};

// Only the two concrete link records; as with the other pointer sets, membership is tested by
// getCode.
const std::set<std::shared_ptr<EnumElementType>> linkTypeRecordSet = {
    separate<EnumElementType, ArtificialLinkType>(),
    separate<EnumElementType, NaturalLinkType>(),
};

// One record per broad kind: reservoir, generic demand, generic link, junction. Basins and the
// specific demand kinds are absent.
const std::vector<std::shared_ptr<EnumElementType>> basicElementTypeRecords = {
    separate<EnumElementType, ReservoirType>(),
    separate<EnumElementType, DemandType>(),
    separate<EnumElementType, LinkType>(),
    separate<EnumElementType, JunctionType>(),
};

// Twelve records, each ElementType code once, each generic placed before its concrete kinds:
// Demand before its five, Link before its two.
const std::vector<std::shared_ptr<EnumElementType>> allElementTypeRecords = {
    separate<EnumElementType, ReservoirType>(),
    separate<EnumElementType, DemandType>(),
    separate<EnumElementType, AnimalDemandType>(),
    separate<EnumElementType, HumanDemandType>(),
    separate<EnumElementType, IndustrialDemandType>(),
    separate<EnumElementType, AgricultureDemandType>(),
    separate<EnumElementType, DrainDemandType>(),
    separate<EnumElementType, JunctionType>(),
    separate<EnumElementType, BasinType>(),
    separate<EnumElementType, LinkType>(),
    separate<EnumElementType, ArtificialLinkType>(),
    separate<EnumElementType, NaturalLinkType>(),
};

// Built inline from code and name; list position does not follow code order, so entries are found
// by getCode, not by index.
const std::vector<Enum<ScenarioType>> scenarioTypes = {
    Enum<ScenarioType>(ScenarioType::RuleSimulator, "Simulador por regras"),
    Enum<ScenarioType>(ScenarioType::RuleOptimizer, "Otimizador de regras"),
    Enum<ScenarioType>(ScenarioType::PriorityOptimizer, "Otimizador por prioridades"),
    Enum<ScenarioType>(ScenarioType::GuaranteeCurve, "Curva de garantia"),
    Enum<ScenarioType>(ScenarioType::SystemGuaranteeCurve, "Curva de garantia do sistema"),
};

// Each pair is {series type, unit}; given to Container::updateAccordingToVector, each becomes an
// empty series keyed by its type, replacing one already there.
const std::vector<SerieDescription> reservoirSerieDescriptions = {
    {SerieType::Precipitation, Unit::MM},
    {SerieType::Evapotranspiration, Unit::MM},
    {SerieType::NaturalAffluentFlow, Unit::M3S},
    {SerieType::TargetVolume, Unit::Dimensionless},
};
// The same four pairs as reservoirSerieDescriptions but its own vector, so editing one leaves the
// other as it is.
const std::vector<SerieDescription> reservoirInputSerieDescriptions = {
    {SerieType::Precipitation, Unit::MM},
    {SerieType::Evapotranspiration, Unit::MM},
    {SerieType::NaturalAffluentFlow, Unit::M3S},
    {SerieType::TargetVolume, Unit::Dimensionless},
};
const std::vector<SerieDescription> basinSerieDescriptions = {
    {SerieType::Precipitation, Unit::MM},
    {SerieType::Evapotranspiration, Unit::MM},
    {SerieType::NaturalAffluentFlow, Unit::M3S},
};
// Both types are in inputSerieTypes, and no node list here uses either.
const std::vector<SerieDescription> linkSerieDescriptions = {
    {SerieType::LinkLoss, Unit::Perc},
    {SerieType::LinkLimitSerie, Unit::M3S},
};
const std::vector<SerieDescription> junctionSerieDescriptions = {
    {SerieType::NaturalAffluentFlow, Unit::M3S},
};
const std::vector<SerieDescription> junctionInputSerieDescriptions = {
    {SerieType::NaturalAffluentFlow, Unit::M3S},
};
// NaturalAffluentFlow in m³/s is the one pair every node list here shares; WaterDemand appears
// only in this list.
const std::vector<SerieDescription> demandSerieDescriptions = {
    {SerieType::WaterDemand, Unit::M3S},
    {SerieType::NaturalAffluentFlow, Unit::M3S},
};

// Entry 0 is a sliced copy of Continuous(); Window has no value class and is built from code and
// name here.
const std::vector<Enum<ExecutionType>> continuousAndWindowExecutionTypes = {
    Continuous(),
    Enum<ExecutionType>(ExecutionType::Window, "Janela"),
};
const std::vector<Enum<ExecutionType>> optimizationExecutionTypes = {
    Enum<ExecutionType>(ExecutionType::Optimization, "Otimização"),
};
// The guarantee-curve names repeat the text of the matching scenarioTypes entries but are separate
// strings; editing one leaves the other unchanged.
const std::vector<Enum<ExecutionType>> guaranteeCurveExecutionTypes = {
    Enum<ExecutionType>(ExecutionType::GuaranteeCurve, "Curva de garantia"),
};
const std::vector<Enum<ExecutionType>> systemGuaranteeCurveExecutionTypes = {
    Enum<ExecutionType>(ExecutionType::SystemGuaranteeCurve, "Curva de garantia do sistema"),
};

// Unlike the other shared records, each add-on shares one allocation with its count.
const std::set<std::shared_ptr<EnumLinkAddonType>> linkAddonTypeSet = {
    std::make_shared<PropagationType>(),
    std::make_shared<PumpingType>(),
    std::make_shared<NoneType>(),
};
// The same three add-ons as linkAddonTypeSet, in fixed order and allocated by separate, so no
// pointer is shared with the set.
const std::vector<std::shared_ptr<EnumLinkAddonType>> linkAddonTypes = {
    separate<EnumLinkAddonType, PropagationType>(),
    separate<EnumLinkAddonType, PumpingType>(),
    separate<EnumLinkAddonType, NoneType>(),
};

// Ordered by Sense code; at() with a value missing from the map throws std::out_of_range.
const std::map<Sense, Enum<Sense>> sensesByCode = {
    {Sense::Original, OriginalSenseType()},
    {Sense::Inverted, InvertedSenseType()},
};
// Keys are the display names of freshly built records, so only the exact string matches; any other
// spelling or case gives end().
const std::map<std::string, Enum<Sense>> sensesByName = {
    {InvertedSenseType().getName(), InvertedSenseType()},
    {OriginalSenseType().getName(), OriginalSenseType()},
};

// Position equals code: entry i has code i for i from 0 to 3, so the list can be indexed by a
// state's getCode.
const std::vector<Enum<HydrologicalStateType>> hydrologicalStateTypes = {
    Enum<HydrologicalStateType>(HydrologicalStateType::None, "Sem"),
    DefaultHydrologicalType(),
    Enum<HydrologicalStateType>(HydrologicalStateType::ByReservoir, "Por reservatório"),
    Enum<HydrologicalStateType>(HydrologicalStateType::ByReservoirMonthly, "Por reservatório mensal"),
};

// Index equals code, south 0 and north 1, so hemisphereTypes[h.getCode()] gives the record for a
// hemisphere h of either code.
const std::vector<EnumHemisphereType> hemisphereTypes = {
    SouthType(),
    EnumHemisphereType(1, "Norte", 'N'),
};

// Thresholds fall 100, 50, 0; walking the list, the first threshold a fill reaches is the highest
// it meets, so 70 percent skips 100 and stops at 50.
const std::vector<ConfigurationHeader::CoreReservoirColor> reservoirColors = {
    {178, 246, 61, 100.0},
    {0, 100, 0, 50.0},
    {255, 13, 0, 0.0},
};

// Value-initialized with {}, so each field takes SystemConfiguration's member default: precision
// 5, UTM zone 24, south hemisphere, no entries.
const ConfigurationHeader::SystemConfiguration defaultSystemConfiguration{};
