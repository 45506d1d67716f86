#pragma once

#include <ConfigurationHeader.h>
#include <ElementGroup.h>
#include <ElementType.h>
#include <Enum.h>
#include <ExecutionType.h>
#include <HydrologicalStateType.h>
#include <ScenarioType.h>
#include <Sense.h>
#include <SerieDescription.h>
#include <SerieType.h>
#include <Unit.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The vocabulary constants, built when the library that holds them is loaded and never changed.
// The importer holds them (CoreConstants.cpp); the host stand-in compiles a private, hidden copy
// for its own element constructors, so no library interposes on the other's objects.
//
// Sets of shared pointers order by object address, not by code: nothing may rely on their order,
// and two members with equal codes (MG and KG) are both kept. Sets of ElementType order by code.
// Only reservoirTypeSet, demandSerieDescriptions and releaseLabel are host names; the other
// identifiers are ours.

// Series types and units.
extern const std::set<std::shared_ptr<Enum<SerieType>>> inputSerieTypes;   // 0, 1, 2, 3, 5, 7, 42
extern const std::set<std::shared_ptr<Enum<SerieType>>> resultSerieTypes;  // the 33 others
extern const std::set<std::shared_ptr<Enum<Unit>>> units;                  // all 17
extern const std::string releaseLabel;                                     // "Vazão liberada(m³/s)"

// Element kinds.
extern const std::set<ElementType> reservoirAndDemandTypeSet;   // 0, 2, 3, 4, 5, 6
extern const std::set<ElementType> demandTypeSet;               // 2, 3, 4, 5, 6
extern const std::set<ElementType> demandWithoutDrainTypeSet;   // 2, 3, 4, 5
extern const std::set<ElementType> reservoirTypeSet;            // 0
extern const std::set<ElementType> junctionTypeSet;             // 7
extern const std::set<ElementType> basinTypeSet;                // 8
extern const std::set<ElementType> nodeTypeSet;                 // 0, 2, 3, 4, 5, 6, 7, 8
extern const std::set<ElementType> linkTypeSet;                 // 10, 11
extern const std::set<ElementType> concreteElementTypeSet;      // 0, 2 to 8, 10, 11
// Copies of demand kinds, reservoir, junctions, link kinds and basins, in this order.
extern const std::vector<std::set<ElementType>> elementTypeGroups;
extern const std::vector<ElementGroup::ElementCategoriesEnum> elementCategories;  // 0, 1, 2, 3

// Element-type records.
extern const std::set<std::shared_ptr<EnumElementType>> concreteElementTypeRecordSet;
extern const std::vector<std::shared_ptr<EnumElementType>> concreteElementTypeRecords;  // 0, 3, 2, 4, 5, 6, 10, 11, 7, 8
extern const std::set<std::shared_ptr<EnumElementType>> linkTypeRecordSet;              // 10, 11
extern const std::vector<std::shared_ptr<EnumElementType>> basicElementTypeRecords;     // 0, 1, 9, 7
extern const std::vector<std::shared_ptr<EnumElementType>> allElementTypeRecords;       // 0, 1, 3, 2, 4 to 11

extern const std::vector<Enum<ScenarioType>> scenarioTypes;  // 1, 2, 0, 3, 4

// The series each element kind carries, with units.
extern const std::vector<SerieDescription> reservoirSerieDescriptions;       // P, E, natural flow, target volume
extern const std::vector<SerieDescription> reservoirInputSerieDescriptions;  // the same four
extern const std::vector<SerieDescription> basinSerieDescriptions;           // P, E, natural flow
extern const std::vector<SerieDescription> linkSerieDescriptions;            // loss (%), limit (m³/s)
extern const std::vector<SerieDescription> junctionSerieDescriptions;        // natural flow
extern const std::vector<SerieDescription> junctionInputSerieDescriptions;   // natural flow
extern const std::vector<SerieDescription> demandSerieDescriptions;          // demand, natural flow (m³/s)

// Execution types.
extern const std::vector<Enum<ExecutionType>> continuousAndWindowExecutionTypes;  // 0, 1
extern const std::vector<Enum<ExecutionType>> optimizationExecutionTypes;         // 2
extern const std::vector<Enum<ExecutionType>> guaranteeCurveExecutionTypes;       // 3
extern const std::vector<Enum<ExecutionType>> systemGuaranteeCurveExecutionTypes; // 4

// Link add-ons: propagation, pumping, none.
extern const std::set<std::shared_ptr<EnumLinkAddonType>> linkAddonTypeSet;
extern const std::vector<std::shared_ptr<EnumLinkAddonType>> linkAddonTypes;

// Senses, keyed by their own code and by their own display name.
extern const std::map<Sense, Enum<Sense>> sensesByCode;
extern const std::map<std::string, Enum<Sense>> sensesByName;

extern const std::vector<Enum<HydrologicalStateType>> hydrologicalStateTypes;  // 0, 1, 2, 3
extern const std::vector<EnumHemisphereType> hemisphereTypes;                  // south, north

// Configuration.
extern const std::vector<ConfigurationHeader::CoreReservoirColor> reservoirColors;
extern const ConfigurationHeader::SystemConfiguration defaultSystemConfiguration;
