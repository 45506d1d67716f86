/*
 * Pins the importer's shared vocabulary to the values expected from the host. This covers the
 * code, name and letter of each type record, the membership and order of the element-type sets and
 * record lists, the serie-type and unit catalogues, the serie descriptions for each element kind,
 * and the default configuration. Records are reduced to a Row so that records of different classes
 * compare with one operator==, and gtest prints failing rows with operator<<. Parameterised suites
 * name each case after its class or constant, so a failure names the value that differs. A last
 * test inspects the loaded shared libraries to see which one exports the constants.
 */
#include <ConfigurationHeader.h>
#include <CoreConstants.h>
#include <ElementType.h>
#include <EnumSerieTypeFactory.h>
#include <ExecutionType.h>
#include <Hemisphere.h>
#include <HydrologicalStateType.h>
#include <LinkAddon.h>
#include <Sense.h>
#include <SerieType.h>
#include <Unit.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {
// What a record shows: code, display name and letter ('\0' for records without one).
struct Row {
    int code;
    std::string name;
    char letter;
};

// Field-by-field equality, so EXPECT_EQ can compare single Rows and vectors of Rows.
bool operator==(const Row& a, const Row& b) {
    return a.code == b.code && a.name == b.name && a.letter == b.letter;
}

// Prints a row such as (0, "Reservatório", 'R') and leaves out the letter when it is '\0', so
// gtest failure output stays readable.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    out << "(" << row.code << ", \"" << row.name << "\"";
    if (row.letter != '\0') out << ", '" << row.letter << "'";
    return out << ")";
}

// Generic form for Enum records, with the letter left as '\0'. For the classes they name, the
// non-template overloads below are preferred over this template.
template <typename T>
Row rowOf(const Enum<T>& record) {
    return {static_cast<int>(record.getCode()), record.getName(), '\0'};
}
// Element-type records carry a letter, for example 'R' for a reservoir.
Row rowOf(const EnumElementType& record) {
    return {static_cast<int>(record.getCode()), record.getName(), record.getLetter()};
}
Row rowOf(const EnumHemisphereType& record) {
    return {record.getCode(), record.getName(), record.getLetter()};
}
// Link addon records have no letter, so it is always '\0'.
Row rowOf(const EnumLinkAddonType& record) {
    return {record.getCode(), record.getName(), '\0'};
}

// For ranges of pointer-like records: dereferences each one and keeps the range's own order.
template <typename Records>
std::vector<Row> rowsOf(const Records& records) {
    std::vector<Row> rows;
    for (const auto& record : records) rows.push_back(rowOf(*record));
    return rows;
}

// For ranges holding records by value, in their own order.
template <typename Records>
std::vector<int> codesOf(const Records& records) {
    std::vector<int> codes;
    for (const auto& record : records) codes.push_back(static_cast<int>(record.getCode()));
    return codes;
}

// For ranges of shared records. Sorting the codes compares membership only, whatever order the
// range iterates in. A duplicate code such as 13 in the unit set appears twice in the result.
template <typename Records>
std::vector<int> sortedCodesOfShared(const Records& records) {
    std::vector<int> codes;
    for (const auto& record : records) codes.push_back(static_cast<int>(record->getCode()));
    std::sort(codes.begin(), codes.end());
    return codes;
}

// One named value of the vocabulary against the host's table.
struct ValueCase {
    // Used as the case name in gtest output.
    std::string valueClass;
    // Computed when the case list is built at instantiation, before any test body runs.
    Row actual;
    Row expected;
};

class VocabularyValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(VocabularyValue, MatchesTheHostTable) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// Codes run from 0 to 11 in order. The letter is shared within a family: every demand kind uses
// 'D', and the generic and both concrete link kinds use 'L'.
INSTANTIATE_TEST_SUITE_P(ElementTypes, VocabularyValue,
    ::testing::ValuesIn(std::vector<ValueCase>{
        {"ReservoirType", rowOf(ReservoirType()), {0, "Reservatório", 'R'}},
        {"DemandType", rowOf(DemandType()), {1, "Demanda", 'D'}},
        {"HumanDemandType", rowOf(HumanDemandType()), {2, "Demanda humana", 'D'}},
        {"AnimalDemandType", rowOf(AnimalDemandType()), {3, "Demanda animal", 'D'}},
        {"IndustrialDemandType", rowOf(IndustrialDemandType()), {4, "Demanda industrial", 'D'}},
        {"AgricultureDemandType", rowOf(AgricultureDemandType()), {5, "Demanda de irrigação", 'D'}},
        {"DrainDemandType", rowOf(DrainDemandType()), {6, "Dreno", 'D'}},
        {"JunctionType", rowOf(JunctionType()), {7, "Junção", 'J'}},
        {"BasinType", rowOf(BasinType()), {8, "Bacia", 'B'}},
        {"LinkType", rowOf(LinkType()), {9, "Trecho", 'L'}},
        {"ArtificialLinkType", rowOf(ArtificialLinkType()), {10, "Trecho artificial", 'L'}},
        {"NaturalLinkType", rowOf(NaturalLinkType()), {11, "Trecho natural", 'L'}},
    }),
    [](const auto& info) { return info.param.valueClass; });

// The codes are not contiguous: 4, 6 and 8 have no serie type in this list.
INSTANTIATE_TEST_SUITE_P(SerieTypes, VocabularyValue,
    ::testing::ValuesIn(std::vector<ValueCase>{
        {"Precipitation", rowOf(Precipitation()), {0, "Precipitação", '\0'}},
        {"Evapotranspiration", rowOf(Evapotranspiration()), {1, "Evaporação", '\0'}},
        {"NaturalAffluentFlow", rowOf(NaturalAffluentFlow()), {2, "Vazão natural incremental", '\0'}},
        {"TargetVolume", rowOf(TargetVolume()), {3, "Volume meta", '\0'}},
        {"WaterDemand", rowOf(WaterDemand()), {5, "Demanda", '\0'}},
        {"LinkLoss", rowOf(LinkLoss()), {7, "Perda em trânsito", '\0'}},
        {"InitialVolume", rowOf(InitialVolume()), {9, "Volume inicial", '\0'}},
        {"FinalVolume", rowOf(FinalVolume()), {10, "Volume final", '\0'}},
        {"ControlledAffluentFlow", rowOf(ControlledAffluentFlow()), {11, "Vazão controlada a montante", '\0'}},
        {"ControlledAffluentVolume", rowOf(ControlledAffluentVolume()), {12, "Volume controlado a montante", '\0'}},
        {"UncontrolledAffluentFlow", rowOf(UncontrolledAffluentFlow()), {13, "Vazão não controlada a montante", '\0'}},
        {"UncontrolledAffluentVolume", rowOf(UncontrolledAffluentVolume()),
         {14, "Volume não controlado a montante", '\0'}},
        {"AffluentFlow", rowOf(AffluentFlow()), {15, "Vazão afluente", '\0'}},
        {"WaterLoss", rowOf(WaterLoss()), {16, "Perda em trânsito", '\0'}},
        {"EffluentFlow", rowOf(EffluentFlow()), {17, "Vazão efluente", '\0'}},
        {"EffluentVolume", rowOf(EffluentVolume()), {18, "Volume efluente", '\0'}},
        {"Quota", rowOf(Quota()), {19, "Cota", '\0'}},
        {"Area", rowOf(Area()), {20, "Área", '\0'}},
        {"SatisfiedDemand", rowOf(SatisfiedDemand()), {21, "Demanda atendida", '\0'}},
        {"SatisfiedDemandVolume", rowOf(SatisfiedDemandVolume()), {22, "Demanda atendida em volume", '\0'}},
        {"SatisfiedDemandPercentage", rowOf(SatisfiedDemandPercentage()),
         {23, "Demanda atendida em porcentagem", '\0'}},
        {"ConsumedDemand", rowOf(ConsumedDemand()), {24, "Demanda consumida", '\0'}},
        {"ConsumedDemandVolume", rowOf(ConsumedDemandVolume()), {25, "Demanda consumida em volume", '\0'}},
        {"SupplyShortage", rowOf(SupplyShortage()), {26, "Escassez de oferta", '\0'}},
        {"SupplyShortageVolume", rowOf(SupplyShortageVolume()), {27, "Escassez de oferta em volume", '\0'}},
        {"TargetDemand", rowOf(TargetDemand()), {28, "Demanda meta", '\0'}},
        {"TargetDemandVolume", rowOf(TargetDemandVolume()), {29, "Demanda meta em volume", '\0'}},
        {"ServiceFailure", rowOf(ServiceFailure()), {30, "Falha no atendimento", '\0'}},
        {"OverSupply", rowOf(OverSupply()), {31, "Excesso de oferta", '\0'}},
        {"OverSupplyVolume", rowOf(OverSupplyVolume()), {32, "Excesso de oferta em volume", '\0'}},
        {"PrecipitationVolume", rowOf(PrecipitationVolume()), {33, "Volume precipitado", '\0'}},
        {"EvaporationVolume", rowOf(EvaporationVolume()), {34, "Volume evaporado", '\0'}},
        {"Release", rowOf(Release()), {35, "Vazão liberada", '\0'}},
        {"ReleaseVolume", rowOf(ReleaseVolume()), {36, "Volume liberado", '\0'}},
        {"Spill", rowOf(Spill()), {37, "Vazão vertida", '\0'}},
        {"SpillVolume", rowOf(SpillVolume()), {38, "Volume vertido", '\0'}},
        {"PrioritySerie", rowOf(PrioritySerie()), {39, "Prioridade", '\0'}},
        {"PumpingCostSerie", rowOf(PumpingCostSerie()), {40, "Custo de bombeamento", '\0'}},
        {"LinkSenseSerie", rowOf(LinkSenseSerie()), {41, "Sentido do trecho", '\0'}},
        {"LinkLimitSerie", rowOf(LinkLimitSerie()), {42, "Limite de trecho", '\0'}},
    }),
    [](const auto& info) { return info.param.valueClass; });

// MG and KG both carry code 13, and no unit here has code 14. The unit-set test below counts on
// both entries with code 13.
INSTANTIATE_TEST_SUITE_P(Units, VocabularyValue,
    ::testing::ValuesIn(std::vector<ValueCase>{
        {"Dimensionless", rowOf(Dimensionless()), {0, "adimensional", '\0'}},
        {"H", rowOf(H()), {1, "horas", '\0'}},
        {"HD", rowOf(HD()), {2, "horas/dia", '\0'}},
        {"M3S", rowOf(M3S()), {3, "m³/s", '\0'}},
        {"HM3", rowOf(HM3()), {4, "hm³", '\0'}},
        {"MM", rowOf(MM()), {5, "mm", '\0'}},
        {"M", rowOf(M()), {6, "m", '\0'}},
        {"M3", rowOf(M3()), {7, "m³", '\0'}},
        {"KM2", rowOf(KM2()), {8, "km²", '\0'}},
        {"RS", rowOf(RS()), {9, "R$", '\0'}},
        {"Perc", rowOf(Perc()), {10, "%", '\0'}},
        {"CM", rowOf(CM()), {11, "cm", '\0'}},
        {"CDegree", rowOf(CDegree()), {12, "c\xC2\xBA", '\0'}},
        {"MG", rowOf(MG()), {13, "Mg", '\0'}},
        {"KG", rowOf(KG()), {13, "Kg", '\0'}},
        {"Liters", rowOf(Liters()), {15, "Liters", '\0'}},
        {"LitersBySeconds", rowOf(LitersBySeconds()), {16, "LitersBySeconds", '\0'}},
    }),
    [](const auto& info) { return info.param.valueClass; });

// Each small vocabulary numbers its values on its own, so equal codes across classes (Continuous
// and OriginalSenseType are both 0) are unrelated.
INSTANTIATE_TEST_SUITE_P(SmallVocabularies, VocabularyValue,
    ::testing::ValuesIn(std::vector<ValueCase>{
        {"OriginalSenseType", rowOf(OriginalSenseType()), {0, "Original", '\0'}},
        {"InvertedSenseType", rowOf(InvertedSenseType()), {1, "Invertido", '\0'}},
        {"Continuous", rowOf(Continuous()), {0, "Contínuo", '\0'}},
        {"DefaultHydrologicalType", rowOf(DefaultHydrologicalType()), {1, "Padrão", '\0'}},
        {"SouthType", rowOf(SouthType()), {0, "Sul", 'S'}},
        {"NoneType", rowOf(NoneType()), {0, "Nenhum", '\0'}},
        {"PropagationType", rowOf(PropagationType()), {1, "Propagação", '\0'}},
        {"PumpingType", rowOf(PumpingType()), {2, "Bombeamento", '\0'}},
    }),
    [](const auto& info) { return info.param.valueClass; });

// The name is checked as escaped bytes, so the test does not depend on the source file's encoding.
// A size of 3 means 'c' followed by two more bytes.
TEST(VocabularyNames, CDegreeIsCFollowedByTheMasculineOrdinal) {
    EXPECT_EQ(CDegree().getName(), std::string("c\xC2\xBA"));
    EXPECT_EQ(CDegree().getName().size(), 3u);
}

// The label joins the Release name directly to its unit in parentheses, with no space between
// them.
TEST(VocabularyNames, ReleaseLabelHasNoBlankBeforeItsUnit) {
    EXPECT_EQ(releaseLabel, "Vazão liberada(m³/s)");
}

TEST(VocabularySerieTypes, SplitIntoInputAndResultTypes) {
    // Input types are codes 0 to 3, 5, 7 and 42. Result types are 9 through 41 with no gaps.
    // LinkLimitSerie (42) is an input type even though its code lies above the result range.
    EXPECT_EQ(sortedCodesOfShared(inputSerieTypes), (std::vector<int>{0, 1, 2, 3, 5, 7, 42}));
    EXPECT_EQ(sortedCodesOfShared(resultSerieTypes),
              (std::vector<int>{9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}));
    // Each shared input record must match a fresh record that EnumSerieTypeFactory builds from the
    // same code.
    for (const auto& type : inputSerieTypes) {
        EXPECT_EQ(rowOf(*type), rowOf(EnumSerieTypeFactory::makeSerieType(type->getCode())));
    }
}

// Sets of shared records tell members apart by object, so MG and KG (both 13) are both kept.
TEST(VocabularyUnits, SetKeepsBothUnitsOfCode13) {
    // All 17 units listed above are present, including both entries with code 13.
    EXPECT_EQ(units.size(), 17u);
    EXPECT_EQ(sortedCodesOfShared(units),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 15, 16}));
}

// Points at a constant set instead of copying it, so the order checked is the constant's own
// iteration order.
struct TypeSetCase {
    std::string constant;
    const std::set<ElementType>* set;
    std::vector<int> codes;
};

class VocabularyTypeSet : public ::testing::TestWithParam<TypeSetCase> {};

// A std::set<ElementType> iterates in ascending enum value, so each expected list is sorted.
TEST_P(VocabularyTypeSet, IteratesInAscendingCode) {
    std::vector<int> codes;
    for (const ElementType type : *GetParam().set) codes.push_back(static_cast<int>(type));
    EXPECT_EQ(codes, GetParam().codes);
}

// Code 1 (generic demand) and code 9 (generic link) appear in no concrete set. elementTypeGroups
// runs demand, reservoir, junction, link, basin.
INSTANTIATE_TEST_SUITE_P(Constants, VocabularyTypeSet,
    ::testing::ValuesIn(std::vector<TypeSetCase>{
        {"reservoirAndDemandTypeSet", &reservoirAndDemandTypeSet, {0, 2, 3, 4, 5, 6}},
        {"demandTypeSet", &demandTypeSet, {2, 3, 4, 5, 6}},
        {"demandWithoutDrainTypeSet", &demandWithoutDrainTypeSet, {2, 3, 4, 5}},
        {"reservoirTypeSet", &reservoirTypeSet, {0}},
        {"junctionTypeSet", &junctionTypeSet, {7}},
        {"basinTypeSet", &basinTypeSet, {8}},
        {"nodeTypeSet", &nodeTypeSet, {0, 2, 3, 4, 5, 6, 7, 8}},
        {"linkTypeSet", &linkTypeSet, {10, 11}},
        {"concreteElementTypeSet", &concreteElementTypeSet, {0, 2, 3, 4, 5, 6, 7, 8, 10, 11}},
        {"elementTypeGroups0", &elementTypeGroups.at(0), {2, 3, 4, 5, 6}},
        {"elementTypeGroups1", &elementTypeGroups.at(1), {0}},
        {"elementTypeGroups2", &elementTypeGroups.at(2), {7}},
        {"elementTypeGroups3", &elementTypeGroups.at(3), {10, 11}},
        {"elementTypeGroups4", &elementTypeGroups.at(4), {8}},
    }),
    [](const auto& info) { return info.param.constant; });

TEST(VocabularyElementTypes, GroupsAndCategoriesComeInTheirOrder) {
    // There are five groups but only four categories. The first four groups line up with the
    // categories in order, and basin is the extra fifth group.
    EXPECT_EQ(elementTypeGroups.size(), 5u);
    EXPECT_EQ(elementCategories, (std::vector<ElementGroup::ElementCategoriesEnum>{
                                     ElementGroup::DemandCategory, ElementGroup::ReservoirCategory,
                                     ElementGroup::JunctionCategory, ElementGroup::LinkCategory}));
    // LinkCategory, the last category, has enum value 3.
    EXPECT_EQ(static_cast<int>(elementCategories.back()), 3);
}

TEST(VocabularyElementTypes, RecordListsKeepTheirOrder) {
    // Code 3 comes before 2 here, so the record lists keep a declared order rather than code
    // order.
    const std::vector<int> concrete{0, 3, 2, 4, 5, 6, 10, 11, 7, 8};
    std::vector<int> listed;
    for (const Row& row : rowsOf(concreteElementTypeRecords)) listed.push_back(row.code);
    EXPECT_EQ(listed, concrete);

    // The basic list holds the four generic families in the order reservoir, demand, link,
    // junction.
    EXPECT_EQ(rowsOf(basicElementTypeRecords), (std::vector<Row>{
                                                   {0, "Reservatório", 'R'},
                                                   {1, "Demanda", 'D'},
                                                   {9, "Trecho", 'L'},
                                                   {7, "Junção", 'J'},
                                               }));
    listed.clear();
    for (const Row& row : rowsOf(allElementTypeRecords)) listed.push_back(row.code);
    // This list also puts AnimalDemand (3) before HumanDemand (2); the other codes follow code
    // order.
    EXPECT_EQ(listed, (std::vector<int>{0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11}));

    // Sets are compared on sorted codes, since only their membership is checked.
    EXPECT_EQ(sortedCodesOfShared(concreteElementTypeRecordSet), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(sortedCodesOfShared(linkTypeRecordSet), (std::vector<int>{10, 11}));
    // The list holds objects of its own, not the set's.
    for (const auto& record : concreteElementTypeRecords) EXPECT_EQ(concreteElementTypeRecordSet.count(record), 0u);
}

TEST(VocabularyScenarioTypes, ComeInTheHostOrder) {
    std::vector<Row> rows;
    // scenarioTypes holds records by value. Its order is 1, 2, 0, 3, 4, which is not code order.
    for (const auto& type : scenarioTypes) rows.push_back(rowOf(type));
    EXPECT_EQ(rows, (std::vector<Row>{
                        {1, "Simulador por regras", '\0'},
                        {2, "Otimizador de regras", '\0'},
                        {0, "Otimizador por prioridades", '\0'},
                        {3, "Curva de garantia", '\0'},
                        {4, "Curva de garantia do sistema", '\0'},
                    }));
}

TEST(VocabularyExecutionTypes, FourListsWithTheirCodes) {
    // Only the continuous-and-window list is checked in full. Each other list is checked through
    // its first entry with at(), which throws if that list is empty.
    EXPECT_EQ(codesOf(continuousAndWindowExecutionTypes), (std::vector<int>{0, 1}));
    EXPECT_EQ(rowOf(continuousAndWindowExecutionTypes[1]), (Row{1, "Janela", '\0'}));
    EXPECT_EQ(rowOf(optimizationExecutionTypes.at(0)), (Row{2, "Otimização", '\0'}));
    EXPECT_EQ(rowOf(guaranteeCurveExecutionTypes.at(0)), (Row{3, "Curva de garantia", '\0'}));
    EXPECT_EQ(rowOf(systemGuaranteeCurveExecutionTypes.at(0)), (Row{4, "Curva de garantia do sistema", '\0'}));
}

TEST(VocabularyStates, HydrologicalStateTypesComeInCodeOrder) {
    std::vector<Row> rows;
    for (const auto& type : hydrologicalStateTypes) rows.push_back(rowOf(type));
    EXPECT_EQ(rows, (std::vector<Row>{
                        {0, "Sem", '\0'},
                        {1, "Padrão", '\0'},
                        {2, "Por reservatório", '\0'},
                        {3, "Por reservatório mensal", '\0'},
                    }));
}

// Each entry's key must equal the value's own name or code. The expected orders are ascending by
// key: Invertido before Original by name, and 0 before 1 by code.
TEST(VocabularySenses, MapsAreKeyedByTheValuesOwnCodeAndName) {
    std::vector<std::string> names;
    for (const auto& entry : sensesByName) {
        names.push_back(entry.first);
        EXPECT_EQ(entry.second.getName(), entry.first);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Invertido", "Original"}));
    std::vector<Row> byCode;
    for (const auto& entry : sensesByCode) {
        EXPECT_EQ(entry.second.getCode(), entry.first);
        byCode.push_back(rowOf(entry.second));
    }
    EXPECT_EQ(byCode, (std::vector<Row>{{0, "Original", '\0'}, {1, "Invertido", '\0'}}));
}

TEST(VocabularyHemispheres, SouthComesFirst) {
    std::vector<Row> rows;
    for (const auto& hemisphere : hemisphereTypes) rows.push_back(rowOf(hemisphere));
    // South is code 0 with letter 'S' and comes first; north is code 1 with 'N'.
    EXPECT_EQ(rows, (std::vector<Row>{{0, "Sul", 'S'}, {1, "Norte", 'N'}}));
}

TEST(VocabularyLinkAddons, ListPropagationPumpingNone) {
    // The list puts None (code 0) last. The set, compared on sorted codes, holds all three.
    EXPECT_EQ(rowsOf(linkAddonTypes), (std::vector<Row>{
                                          {1, "Propagação", '\0'},
                                          {2, "Bombeamento", '\0'},
                                          {0, "Nenhum", '\0'},
                                      }));
    EXPECT_EQ(sortedCodesOfShared(linkAddonTypeSet), (std::vector<int>{0, 1, 2}));
}

// The expected pairs hold SerieType and Unit enum values.
struct DescriptionCase {
    std::string constant;
    const std::vector<SerieDescription>* descriptions;
    std::vector<std::pair<SerieType, Unit>> expected;
};

class VocabularySerieDescriptions : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(VocabularySerieDescriptions, ListTypesWithUnitsInOrder) {
    std::vector<std::pair<int, int>> listed, expected;
    for (const SerieDescription& description : *GetParam().descriptions) {
        // Both sides are cast to int pairs so that gtest can compare and print them.
        listed.emplace_back(static_cast<int>(description.serieType), static_cast<int>(description.unit));
    }
    for (const auto& entry : GetParam().expected) {
        expected.emplace_back(static_cast<int>(entry.first), static_cast<int>(entry.second));
    }
    EXPECT_EQ(listed, expected);
}

// reservoir and reservoirInput list the same four pairs, and junction and junctionInput the same
// single pair. demand lists WaterDemand before NaturalAffluentFlow, and a container built from it
// then holds them by code.
INSTANTIATE_TEST_SUITE_P(Constants, VocabularySerieDescriptions,
    ::testing::ValuesIn(std::vector<DescriptionCase>{
        {"reservoir", &reservoirSerieDescriptions,
         {{SerieType::Precipitation, Unit::MM}, {SerieType::Evapotranspiration, Unit::MM},
          {SerieType::NaturalAffluentFlow, Unit::M3S}, {SerieType::TargetVolume, Unit::Dimensionless}}},
        {"reservoirInput", &reservoirInputSerieDescriptions,
         {{SerieType::Precipitation, Unit::MM}, {SerieType::Evapotranspiration, Unit::MM},
          {SerieType::NaturalAffluentFlow, Unit::M3S}, {SerieType::TargetVolume, Unit::Dimensionless}}},
        {"basin", &basinSerieDescriptions,
         {{SerieType::Precipitation, Unit::MM}, {SerieType::Evapotranspiration, Unit::MM},
          {SerieType::NaturalAffluentFlow, Unit::M3S}}},
        {"link", &linkSerieDescriptions, {{SerieType::LinkLoss, Unit::Perc}, {SerieType::LinkLimitSerie, Unit::M3S}}},
        {"junction", &junctionSerieDescriptions, {{SerieType::NaturalAffluentFlow, Unit::M3S}}},
        {"junctionInput", &junctionInputSerieDescriptions, {{SerieType::NaturalAffluentFlow, Unit::M3S}}},
        {"demand", &demandSerieDescriptions,
         {{SerieType::WaterDemand, Unit::M3S}, {SerieType::NaturalAffluentFlow, Unit::M3S}}},
    }),
    [](const auto& info) { return info.param.constant; });

TEST(VocabularyConfiguration, DefaultsMatchTheHost) {
    ASSERT_EQ(reservoirColors.size(), 3u);
    // The three colours go with thresholds falling from 100 to 0, one threshold per colour in the
    // same order.
    const int rgb[3][3] = {{178, 246, 61}, {0, 100, 0}, {255, 13, 0}};
    const double thresholds[3] = {100.0, 50.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reservoirColors[i].red, rgb[i][0]);
        EXPECT_EQ(reservoirColors[i].green, rgb[i][1]);
        EXPECT_EQ(reservoirColors[i].blue, rgb[i][2]);
        EXPECT_EQ(reservoirColors[i].threshold, thresholds[i]);
    }
    const ConfigurationHeader::SystemConfiguration& c = defaultSystemConfiguration;
    EXPECT_EQ(c.precision, 5);
    EXPECT_EQ(c.utmZone, 24);
    EXPECT_EQ(rowOf(c.hemisphere), (Row{0, "Sul", 'S'}));
    // The six flags are gathered into one vector, so a mismatch shows all of them together.
    EXPECT_EQ((std::vector<bool>{c.flag1, c.flag2, c.flag3, c.flag4, c.flag5, c.flag6}),
              (std::vector<bool>{false, true, true, false, true, false}));
    EXPECT_EQ(c.limit1, 50);
    EXPECT_EQ(c.limit2, 20);
    EXPECT_EQ(c.servicePort, 80);
    EXPECT_EQ(c.servicePath, "");
    EXPECT_TRUE(c.entries.empty());
}

// The importer exports its constants; the host keeps its own copy hidden, so neither library
// constructs or destroys the other's objects.
TEST(VocabularyLibraries, OnlyTheImporterExportsTheConstants) {
    // RTLD_NOLOAD returns a handle only for a library that is already loaded in the test process,
    // so nothing new is loaded. A null handle fails the ASSERT below.
    void* importer = dlopen("libkova-brenmoor-project.so", RTLD_NOW | RTLD_NOLOAD);
    void* host = dlopen("libkova-qt.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(importer, nullptr);
    ASSERT_NE(host, nullptr);
    for (const char* name : {"demandSerieDescriptions", "reservoirTypeSet", "units", "defaultSystemConfiguration"}) {
        // The constants are looked up by their plain names. Each must be a dynamic symbol of the
        // importer and be absent from the host.
        EXPECT_NE(dlsym(importer, name), nullptr) << name;
        EXPECT_EQ(dlsym(host, name), nullptr) << name;
    }
    // Each successful dlopen adds a reference to its library, which these calls give back.
    dlclose(importer);
    dlclose(host);
}
}  // namespace
