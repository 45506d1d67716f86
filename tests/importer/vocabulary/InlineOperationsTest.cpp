/*
 * Checks the in-memory behaviour of the importer's model types. Demands and drains get input
 * series of their own when constructed, a series container is updated from a list of type and unit
 * descriptions, and elements hand out the series they store or hold per window. A reservoir's info
 * record is copied out and assigned back whole. Series are compared by shared pointer, so "the
 * same series" means the same object, not equal contents. Two helpers turn a container into its
 * list of type codes and turn a thrown exception into its message text.
 */
#include <Container.h>
#include <CoreConstants.h>
#include <Demand.h>
#include <DemandSeriesInput.h>
#include <DrainDemand.h>
#include <Element.h>
#include <ElementFactory.h>
#include <Link.h>
#include <Reservoir.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Collects the keys of the container's series map in iteration order. The expected lists in these
// tests are ascending, so a demand container gives {2, 5}.
std::vector<int> typeCodes(const Container<SerieType>& container) {
    std::vector<int> codes;
    for (const auto& entry : container.series) codes.push_back(static_cast<int>(entry.first));
    return codes;
}

// Runs the call and returns the message of an Exception it throws. A call that returns normally
// yields "no exception", so a missing throw shows up as a mismatched message instead of an
// uncaught failure. Exceptions of other types are not caught here and fail the test.
template <typename Exception, typename Call>
std::string messageOf(Call call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no exception";
}

TEST(DemandConstruction, GivesTheTwoDemandSeriesInADemandContainer) {
    const Demand demand(HumanDemandType(), Point2D{3.0, 4.0});
    EXPECT_EQ(demand.elementType.getCode(), ElementType::HumanDemand);
    EXPECT_EQ(demand.getX(), 3.0);
    EXPECT_EQ(demand.getY(), 4.0);
    // The cast is also null when inputSeries itself is null, so this stops the test before the
    // container is dereferenced below.
    ASSERT_NE(std::dynamic_pointer_cast<DemandSeriesInput>(demand.inputSeries), nullptr);
    // Codes 2 and 5 are NaturalAffluentFlow and WaterDemand. They come out ascending even though
    // demandSerieDescriptions lists WaterDemand first.
    EXPECT_EQ(typeCodes(*demand.inputSeries), (std::vector<int>{2, 5}));
    for (const SerieType type : {SerieType::WaterDemand, SerieType::NaturalAffluentFlow}) {
        const auto serie = demand.getSerie(type);
        EXPECT_EQ(serie->getSerieType().getCode(), type);
        EXPECT_EQ(serie->getUnit().getName(), "m³/s");
        // Every series starts on a default-constructed Interval.
        EXPECT_EQ(serie->getInterval(), Interval());
    }
    EXPECT_TRUE(demand.firstValues.empty());
    EXPECT_TRUE(demand.secondValues.empty());
}

TEST(DrainDemandConstruction, IsANewDemandOfTypeDrainAtTheOrigin) {
    const auto drain = std::make_shared<DrainDemand>();
    EXPECT_EQ(drain->elementType.getCode(), ElementType::DrainDemand);
    EXPECT_EQ(drain->elementType.getName(), "Dreno");
    EXPECT_EQ(drain->elementType.getLetter(), 'D');
    EXPECT_EQ(drain->getX(), 0.0);
    EXPECT_EQ(drain->getY(), 0.0);
    EXPECT_FALSE(drain->getDrainFlag());
    // Upcasting to Element and casting back down shows that a DrainDemand is both a Demand and a
    // Node.
    const std::shared_ptr<Element> element = drain;
    EXPECT_NE(std::dynamic_pointer_cast<Demand>(element), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Node>(element), nullptr);

    const auto water = drain->getSerie(SerieType::WaterDemand);
    const auto natural = drain->getSerie(SerieType::NaturalAffluentFlow);
    ASSERT_NE(water, nullptr);
    ASSERT_NE(natural, nullptr);
    // Each series type gets its own series object.
    EXPECT_NE(water, natural);
    // A fresh series reads 0.0 at the start of the default interval.
    EXPECT_EQ(water->getValue(Interval().getBegin()), 0.0);
    // A type the drain does not hold throws with this exact text instead of returning null. In
    // contrast, when the container itself is absent, getSerie returns null (see
    // EmptyWithoutAContainer).
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { drain->getSerie(SerieType::TargetVolume); }),
              "Invalid serie type!");
}

TEST(DrainDemandConstruction, SharesNoSeriesWithAnotherDrain) {
    const DrainDemand first, second;
    // Two separately built drains must not alias each other's series.
    EXPECT_NE(first.getSerie(SerieType::WaterDemand), second.getSerie(SerieType::WaterDemand));
}

TEST(ContainerUpdate, EmptyListLeavesTheContainerAsItWas) {
    Container<SerieType> container;
    // Fills the container first, so the empty update has something to leave alone.
    container.updateAccordingToVector(demandSerieDescriptions);
    const auto before = container.series;
    container.updateAccordingToVector({});
    // Map equality compares keys and the stored shared pointers, so the same series objects must
    // still be present.
    EXPECT_EQ(container.series, before);
}

TEST(ContainerUpdate, ReplacesANamedSeriesAndKeepsTheOthers) {
    Container<SerieType> container;
    container.updateAccordingToVector(reservoirSerieDescriptions);
    const auto oldTarget = container.series.at(SerieType::TargetVolume);
    const auto oldPrecipitation = container.series.at(SerieType::Precipitation);
    // Writes a value into the old series so that the check below can tell it outlived its
    // replacement.
    oldTarget->setValue(Date(1990, 1, 1), 0.5);

    // TargetVolume is already present and gets replaced. WaterDemand (code 5) is new and gets
    // added. The other reservoir series stay untouched.
    container.updateAccordingToVector({{SerieType::TargetVolume, Unit::Perc}, {SerieType::WaterDemand, Unit::M3S}});

    // Codes 0 to 3 come from reservoirSerieDescriptions, plus 5 for the added WaterDemand.
    EXPECT_EQ(typeCodes(container), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(container.series.at(SerieType::Precipitation), oldPrecipitation);
    const auto newTarget = container.series.at(SerieType::TargetVolume);
    // Replacement builds a new series object instead of changing the old one's unit, so the value
    // read at that date is back to 0.0.
    EXPECT_NE(newTarget, oldTarget);
    EXPECT_EQ(newTarget->getUnit().getName(), "%");
    EXPECT_EQ(newTarget->getValue(Date(1990, 1, 1)), 0.0);
    // The replaced series lives on with its other holders.
    EXPECT_EQ(oldTarget->getValue(Date(1990, 1, 1)), 0.5);
}

TEST(ContainerUpdate, LastOfATypeNamedTwiceWins) {
    Container<SerieType> container;
    // Entries are applied in order, so the second LinkLoss replaces the first. Only one key
    // remains, and it has the M3S unit.
    container.updateAccordingToVector({{SerieType::LinkLoss, Unit::Perc}, {SerieType::LinkLoss, Unit::M3S}});
    EXPECT_EQ(container.series.size(), 1u);
    EXPECT_EQ(container.series.at(SerieType::LinkLoss)->getUnit().getName(), "m³/s");
}

TEST(ContainerUpdate, CodeThatNamesNoSeriesTypeThrowsAfterEarlierOnes) {
    Container<SerieType> container;
    // No serie type listed in the vocabulary has code 4, so the update throws on it. The LinkLoss
    // entry before it (code 7) is already stored by then: entries are applied one at a time with
    // no rollback.
    EXPECT_THROW(container.updateAccordingToVector({{SerieType::LinkLoss, Unit::Perc},
                                                    {static_cast<SerieType>(4), Unit::Perc}}),
                 std::invalid_argument);
    EXPECT_EQ(typeCodes(container), (std::vector<int>{7}));
}

TEST(ElementGetSerie, EmptyWithoutAContainer) {
    const auto junction = ElementFactory::make(ElementType::Junction);
    // Drops the container the factory gave, so getSerie sees a null inputSeries and returns null
    // rather than throwing.
    junction->inputSeries.reset();
    EXPECT_EQ(junction->getSerie(SerieType::NaturalAffluentFlow), nullptr);
}

TEST(ElementGetSerie, SharesTheStoredSeries) {
    const auto reservoir = ElementFactory::make(ElementType::Reservoir);
    // getSerie returns the very pointer stored in the container, so writes through it reach the
    // element's own series.
    EXPECT_EQ(reservoir->getSerie(SerieType::TargetVolume), reservoir->inputSeries->series.at(SerieType::TargetVolume));
    // A type missing from a present container throws, unlike the null-container case above.
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { reservoir->getSerie(SerieType::LinkLoss); }),
              "Invalid serie type!");
}

TEST(ElementGetVectorOfSeries, GivesAWindowsSeriesInCodeOrder) {
    const auto link = ElementFactory::make(ElementType::NaturalLink);
    auto window = std::make_shared<Container<SerieType>>();
    // The series are listed out of code order (42, 15, 35). The result below comes back sorted by
    // code.
    window->updateAccordingToVector({{SerieType::LinkLimitSerie, Unit::M3S}, {SerieType::AffluentFlow, Unit::M3S},
                                     {SerieType::Release, Unit::M3S}});
    // Two windows: the first has three series and the second is empty.
    link->windowSeries = {window, std::make_shared<Container<SerieType>>()};

    std::vector<int> codes;
    for (const auto& serie : link->getVectorOfSeries(0)) codes.push_back(static_cast<int>(serie->getSerieType().getCode()));
    EXPECT_EQ(codes, (std::vector<int>{15, 35, 42}));
    // The first result is the stored AffluentFlow pointer, not a new object.
    EXPECT_EQ(link->getVectorOfSeries(0).front(), window->series.at(SerieType::AffluentFlow));
    EXPECT_TRUE(link->getVectorOfSeries(1).empty());
    // Index 2 is one past the last window and throws out_of_range with this text.
    EXPECT_EQ(messageOf<std::out_of_range>([&] { link->getVectorOfSeries(2); }), "Invalid window index");
}

TEST(ElementGetVectorOfSeries, NewElementHasNoWindow) {
    const auto drain = std::make_shared<DrainDemand>();
    // A newly built element has no windows, so even index 0 is out of range.
    EXPECT_EQ(messageOf<std::out_of_range>([&] { drain->getVectorOfSeries(0); }), "Invalid window index");
}

TEST(ElementDestruction, EmptiesTheInputContainerForEveryHolder) {
    auto drain = std::make_shared<DrainDemand>();
    // Takes references of its own to the container and to one series before the drain is released.
    const std::shared_ptr<Container<SerieType>> container = drain->inputSeries;
    const std::shared_ptr<Serie> water = drain->getSerie(SerieType::WaterDemand);
    // Releasing the only owner destroys the drain. The container's map ends up empty for every
    // other holder of that container.
    drain.reset();
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->series.empty());
    // A series the caller still holds lives on.
    EXPECT_EQ(water->getSerieType().getCode(), SerieType::WaterDemand);
}

TEST(ReservoirInfoRecord, CopiesOutAndAssignsBackWhole) {
    Reservoir reservoir;
    // getReservoirInfo returns a copy. The edits below do not reach the reservoir until
    // setReservoirInfo is called.
    ReservoirInfo info = reservoir.getReservoirInfo();
    EXPECT_TRUE(info.infoFlag);
    EXPECT_TRUE(info.cav.empty());
    info.maximumVolume = 1940.0;
    info.cav = {{170.0, 0.0, 0.0}, {180.0, 45.3, 180.5}};
    info.infoFlag = false;
    EXPECT_EQ(reservoir.getReservoirInfo().maximumVolume, 0.0);
    // Assignment replaces the whole record, including the cav rows and the flag.
    reservoir.setReservoirInfo(info);
    EXPECT_EQ(reservoir.getReservoirInfo().maximumVolume, 1940.0);
    EXPECT_EQ(reservoir.getReservoirInfo().cav.size(), 2u);
    EXPECT_FALSE(reservoir.getReservoirInfo().infoFlag);
}
}  // namespace
