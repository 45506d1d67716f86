/*
 * Tests that ElementFactory builds each element kind with its type record, a zero id, an empty
 * name and its input series in a fixed order, and that it refuses codes it has no kind for. It
 * also covers ElementsFilter's type filter, NumericalUtils' tolerant subtraction, and the
 * factories that hand out enum records for series types and units.
 */
#include <ElementFactory.h>
#include <ElementsFilter.h>
#include <EnumSerieTypeFactory.h>
#include <EnumUnitFactoryByType.h>
#include <Junction.h>
#include <Link.h>
#include <NumericalUtils.h>
#include <Reservoir.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
struct MakeCase {
    std::string name;
    ElementType type;
    std::string typeName;
    std::vector<SerieType> series;
};

class ElementFactoryMake : public ::testing::TestWithParam<MakeCase> {};

TEST_P(ElementFactoryMake, GivesANewElementWithItsTypeAndSeries) {
    const MakeCase& c = GetParam();
    const std::shared_ptr<Element> element = ElementFactory::make(c.type);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->elementType.getCode(), c.type);
    EXPECT_EQ(element->elementType.getName(), c.typeName);
    EXPECT_EQ(element->id, 0u);
    EXPECT_EQ(element->getName(), "");
    std::vector<SerieType> series;
    // The series are collected in the container's own iteration order, so each expected list also
    // fixes that order.
    for (const auto& entry : element->inputSeries->series) {
        series.push_back(entry.first);
        // Every new series starts with a default-constructed Interval.
        EXPECT_EQ(entry.second->getInterval(), Interval());
    }
    EXPECT_EQ(series, c.series);
    // Only nodes have coordinates; links skip this check.
    if (const auto node = std::dynamic_pointer_cast<Node>(element)) {
        EXPECT_EQ(node->getX(), 0.0);
        EXPECT_EQ(node->getY(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ElementFactoryMake,
    ::testing::ValuesIn(std::vector<MakeCase>{
        {"reservoir", ElementType::Reservoir, "Reservatório",
         {SerieType::Precipitation, SerieType::Evapotranspiration, SerieType::NaturalAffluentFlow,
          SerieType::TargetVolume}},
        {"humanDemand", ElementType::HumanDemand, "Demanda humana",
         {SerieType::NaturalAffluentFlow, SerieType::WaterDemand}},
        {"drain", ElementType::DrainDemand, "Dreno", {SerieType::NaturalAffluentFlow, SerieType::WaterDemand}},
        {"junction", ElementType::Junction, "Junção", {SerieType::NaturalAffluentFlow}},
        {"naturalLink", ElementType::NaturalLink, "Trecho natural", {SerieType::LinkLoss, SerieType::LinkLimitSerie}},
        {"artificialLink", ElementType::ArtificialLink, "Trecho artificial",
         {SerieType::LinkLoss, SerieType::LinkLimitSerie}},
    }),
    [](const auto& info) { return info.param.name; });

TEST(ElementFactoryMakeClasses, MatchTheKinds) {
    EXPECT_NE(std::dynamic_pointer_cast<Reservoir>(ElementFactory::make(ElementType::Reservoir)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Junction>(ElementFactory::make(ElementType::Junction)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Link>(ElementFactory::make(ElementType::NaturalLink)), nullptr);
    // A link is not a Node, so the cast gives null.
    EXPECT_EQ(std::dynamic_pointer_cast<Node>(ElementFactory::make(ElementType::NaturalLink)), nullptr);
}

TEST(ElementFactoryMakeRefuses, KindsTheStandInDoesNotModel) {
    // Each of these codes must throw; the code is streamed into the failure message to show which
    // one did not.
    for (const int code : {1, 8, 9, 12, -1}) {
        EXPECT_THROW(ElementFactory::make(static_cast<ElementType>(code)), std::invalid_argument) << code;
    }
}

TEST(ElementsFilterTest, KeepsTheElementsOfTheTypesInTheirOrder) {
    const auto junction = ElementFactory::make(ElementType::Junction);
    const auto reservoir1 = ElementFactory::make(ElementType::Reservoir);
    const auto link = ElementFactory::make(ElementType::NaturalLink);
    const auto reservoir2 = ElementFactory::make(ElementType::Reservoir);
    const std::vector<std::shared_ptr<Element>> all{junction, reservoir1, link, reservoir2};
    EXPECT_EQ(ElementsFilter::filterByType(all, {ElementType::Reservoir}),
              (std::vector<std::shared_ptr<Element>>{reservoir1, reservoir2}));
    // An empty type list keeps nothing.
    EXPECT_EQ(ElementsFilter::filterByType(all, {}), std::vector<std::shared_ptr<Element>>{});
}

struct SubtractCase {
    std::string name;
    double a, b, expected;
};

class NumericalUtilsSubtract : public ::testing::TestWithParam<SubtractCase> {};

TEST_P(NumericalUtilsSubtract, IsZeroWithinTheTolerance) {
    const SubtractCase& c = GetParam();
    // The 1e-6 tolerance decides the result: 999.9999995 − 1000 is −5e-7, inside it, so the result
    // is exactly 0.0. Larger differences come back as computed, like 1001.5 − 1000 = 1.5, and
    // compare exactly because they are representable.
    EXPECT_EQ(NumericalUtils::subtractDoubles(c.a, c.b, 1e-6), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericalUtilsSubtract,
    ::testing::ValuesIn(std::vector<SubtractCase>{
        {"equal", 1000.0, 1000.0, 0.0},
        {"justBelowWithinTolerance", 999.9999995, 1000.0, 0.0},
        {"below", 999.0, 1000.0, -1.0},
        {"above", 1001.5, 1000.0, 1.5},
    }),
    [](const auto& info) { return info.param.name; });

TEST(EnumRecordFactories, GiveTheStoredRecordOfACode) {
    EXPECT_EQ(EnumSerieTypeFactory::makeSerieType(SerieType::LinkLimitSerie).getName(), "Limite de trecho");
    // Two calls for the same code give the same address, so the factory returns a reference to one
    // stored record rather than a fresh copy.
    EXPECT_EQ(&EnumSerieTypeFactory::makeSerieType(SerieType::Release),
              &EnumSerieTypeFactory::makeSerieType(SerieType::Release));
    EXPECT_EQ(EnumUnitFactoryByType::makeUnit(Unit::M3S).getName(), "m³/s");
    EXPECT_EQ(EnumUnitFactoryByType::makeUnit(Unit::KG).getName(), "Mg");
}

TEST(EnumRecordFactories, RefuseCodesThatNameNothing) {
    // Each of these codes names no series type, so makeSerieType throws; unit code 14 likewise
    // names no unit.
    for (const int code : {4, 6, 8, 43}) {
        EXPECT_THROW(EnumSerieTypeFactory::makeSerieType(static_cast<SerieType>(code)), std::invalid_argument) << code;
    }
    EXPECT_THROW(EnumUnitFactoryByType::makeUnit(static_cast<Unit>(14)), std::invalid_argument);
}
}  // namespace
