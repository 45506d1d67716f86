/*
 * Runs the legacy project importer end to end and checks the scenario it builds. SampleTest
 * imports one sample database per suite through importSample, inside a scratch working directory,
 * and keeps the outcome in a static SampleImport. Its helpers read elements, settings, series and
 * links from that scenario so that Sample2013Test and Sample2010Test can compare them with fixed
 * values. LoaderEntryTest and SampleImportTest call the loader entry points on small generated
 * databases and check the outcome codes, the cancel path, and that no work files or manager
 * instance remain. SetUpTestSuite must run before SetUp, which stops any test whose import threw
 * or did not end with code 3.
 */
#include "importer/BrenmoorProjectLoader.h"
#include "importer/BrenmoorProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include <Calendar.h>
#include <DrainDemand.h>
#include <HydrologicalStateConfiguration.h>
#include <Junction.h>
#include <KovaUtmDegreeConversion.h>
#include <Link.h>
#include <PriorityReservoirSettings.h>
#include <PriorityScenario.h>
#include <Reservoir.h>
#include <Serie.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

namespace {
namespace fs = std::filesystem;
using namespace kovatest;

// Precondition: the scenario is a PriorityScenario. The result of the cast is used without a
// check.
std::shared_ptr<HydrologicalStateConfiguration> states(const std::shared_ptr<Scenario>& scenario) {
    return std::dynamic_pointer_cast<PriorityScenario>(scenario)->getHydrologicalStateConfiguration();
}

// Reads the natural inflow of element id on the date. The element and its series must exist,
// because nothing here checks for null.
double naturalFlow(const std::shared_ptr<Scenario>& scenario, unsigned int id, const Date& date) {
    return scenario->getElement(id)->getSerie(SerieType::NaturalAffluentFlow)->getValue(date);
}

// Positions are given in UTM metres and stored in degrees. The node must hold exactly what
// KovaUtmDegreeConversion::utmToDegree gives for them, so the loader has to use that same
// conversion. The ASSERT returns early when the element is not a Node.
void expectPosition(const std::shared_ptr<Scenario>& scenario, unsigned int id, double easting, double northing) {
    const auto node = std::dynamic_pointer_cast<Node>(scenario->getElement(id));
    ASSERT_NE(node, nullptr) << id;
    const std::pair<double, double> degrees = KovaUtmDegreeConversion::utmToDegree(easting, northing);
    EXPECT_EQ(node->getX(), degrees.first) << id;
    EXPECT_EQ(node->getY(), degrees.second) << id;
}

// Checks that the working directory holds none of the manager's work files and that no manager
// instance is left. getInstance without a path throws runtime_error only when no instance exists.
void expectNoWorkFiles() {
    EXPECT_FALSE(fs::exists("script.sh"));
    EXPECT_FALSE(fs::exists("query-result.txt"));
    EXPECT_FALSE(fs::exists("export-errors.txt"));
    EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error);
}

// One import of a sample project through tools/mdb-query and the real mdb-export, made once and
// shared by the read-only tests of a suite (each query starts processes). The expected values are
// the ones tests/fixtures/legacy/README.md states.
struct SampleImport {
    // Holds a null scenario and code -1 until the loader returns. SetUp then requires code 3.
    SceneryProjectManagerRet result{nullptr, -1, ""};
    // Records every progress call of the import, for expectBarOf and
    // expectEveryStepTickedAndNoWorkFilesLeft.
    ProgressRecorder progress;
    std::string failure;  // what an exception of the import said
    // Both flags start true. An import that never reaches the checks, such as after a failed
    // mkdtemp, therefore fails expectEveryStepTickedAndNoWorkFilesLeft.
    bool leftWorkFiles = true;
    bool leftInstance = true;
};

// Returns a heap object that the suite owns until TearDownTestSuite deletes it. Loader exceptions
// are caught into failure, so the working directory is restored and the scratch directory removed
// even when the import throws.
SampleImport* importSample(int generation) {
    auto* sample = new SampleImport;
    const fs::path previous = fs::current_path();
    // mkdtemp replaces the trailing XXXXXX in place. The string's own buffer is therefore passed,
    // and afterwards it names the created directory.
    std::string scratch = (fs::temp_directory_path() / "kova-sample-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        sample->failure = "cannot create a scratch directory";
        return sample;
    }
    // The manager writes script.sh and query-result.txt in the working directory. The import runs
    // inside the scratch directory so that the leftover checks below look there and nothing lands
    // in the test's own directory.
    fs::current_path(scratch);
    try {
        const std::string database = fixturePath("legacy/sample" + std::to_string(generation) + ".mdb");
        // Only 2010 selects the 2010 loader; any other generation selects the 2013 one. The same
        // generation also picks the fixture file sample<generation>.mdb.
        sample->result = generation == 2010
                             ? BrenmoorProjectLoader::load2010(mdbQueryProgram(), database, sample->progress.callback())
                             : BrenmoorProjectLoader::load2013(mdbQueryProgram(), database, sample->progress.callback());
    } catch (const std::exception& e) {
        sample->failure = e.what();
    }
    // Checked while still inside the scratch directory, because remove_all below would hide any
    // leftover.
    sample->leftWorkFiles = fs::exists("script.sh") || fs::exists("query-result.txt") || fs::exists("export-errors.txt");
    // Without a path, getInstance throws runtime_error when no instance exists. Returning normally
    // means an instance outlived the import, and leftInstance stays true.
    try {
        BrenmoorProjectManager::getInstance();
    } catch (const std::runtime_error&) {
        sample->leftInstance = false;
    }
    // The previous directory is restored before remove_all, so the process never keeps a removed
    // directory as its working directory.
    fs::current_path(previous);
    fs::remove_all(scratch);
    return sample;
}

// Generation picks both the sample file and the loader. One import serves every test of the suite.
template <int Generation>
class SampleTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests and stores the import in the static sample.
    static void SetUpTestSuite() { sample = importSample(Generation); }
    static void TearDownTestSuite() {
        delete sample;
        sample = nullptr;
    }
    // ASSERT stops the test at once when the import threw or ended with a code other than 3. No
    // helper below can then read a null scenario.
    void SetUp() override {
        ASSERT_EQ(sample->failure, "");
        ASSERT_EQ(sample->result.code, 3) << sample->result.message;
        scenario = sample->result.scenario;
    }

    std::shared_ptr<Reservoir> reservoir(unsigned int id) const {
        // Gives null when element id is not a Reservoir.
        return std::dynamic_pointer_cast<Reservoir>(scenario->getElement(id));
    }
    std::shared_ptr<PriorityReservoirSettings> settings(unsigned int id) const {
        // Settings are looked up by element id in the scenario's settingsManager. The cast gives
        // null for settings of another kind.
        return std::dynamic_pointer_cast<PriorityReservoirSettings>(scenario->settingsManager->getSettings(id));
    }
    // A reservoir's or a demand's.
    std::shared_ptr<PrioritySettings> prioritySettings(unsigned int id) const {
        return std::dynamic_pointer_cast<PrioritySettings>(scenario->settingsManager->getSettings(id));
    }
    // Lists the first member of each priority-series pair, in series order, one entry per
    // hydrological state. For example, {2, 3, 4} means state 1 has priority 2 and state 3 has
    // priority 4.
    std::vector<unsigned int> statePriorities(unsigned int id) const {
        std::vector<unsigned int> priorities;
        for (const auto& pair : prioritySettings(id)->getPrioritySeries()) priorities.push_back(pair.first);
        return priorities;
    }
    double stateValue(unsigned int id, unsigned int state, const Date& date) const {
        // States count from 1, so state 3 reads index 2. at throws out_of_range for a state the
        // settings lack.
        return prioritySettings(id)->getPrioritySeries().at(state - 1).second->getValue(date);
    }
    double value(unsigned int id, SerieType type, const Date& date) const {
        return scenario->getElement(id)->getSerie(type)->getValue(date);
    }
    // Links get new ids in the scenario: they are found by name.
    std::shared_ptr<Link> link(const std::string& name) const {
        for (const std::shared_ptr<Element>& element : scenario->getElements()) {
            const auto found = std::dynamic_pointer_cast<Link>(element);
            if (found && found->getName() == name) return found;
        }
        // ADD_FAILURE records the miss without stopping. A fresh natural link is returned so
        // callers can still dereference it, and their own checks on it then fail too.
        ADD_FAILURE() << "no link " << name;
        return std::make_shared<Link>(NaturalLinkType());
    }
    void expectEnds(const std::string& name, unsigned int from, unsigned int to) const {
        // upstream and downstream are weak references. lock gives null once the node is gone, and
        // null then differs from the element.
        EXPECT_EQ(link(name)->upstream.lock(), scenario->getElement(from)) << name;
        EXPECT_EQ(link(name)->downstream.lock(), scenario->getElement(to)) << name;
    }
    // Loss (coefficient x 100) and capacity at the first and last dates; a capacity of nullopt:
    // the series is as the host created it.
    void expectLossAndCapacity(const std::string& name, double loss, std::optional<double> capacity) const {
        const Interval& interval = scenario->getInterval();
        const auto lossSerie = link(name)->getSerie(SerieType::LinkLoss);
        const auto limitSerie = link(name)->getSerie(SerieType::LinkLimitSerie);
        EXPECT_EQ(lossSerie->getInterval(), interval) << name;
        // When a capacity is given, the limit series spans the scenario interval. With nullopt it
        // still has an empty Interval and reads 0.0 at both ends.
        EXPECT_EQ(limitSerie->getInterval(), capacity ? interval : Interval()) << name;
        for (const Date& date : {interval.getBegin(), interval.getEnd()}) {
            // Loss is compared within a few ulps because it is derived by scaling. Capacity is
            // compared exactly.
            EXPECT_DOUBLE_EQ(lossSerie->getValue(date), loss) << name;
            EXPECT_EQ(limitSerie->getValue(date), capacity.value_or(0.0)) << name;
        }
    }

    // Same search as link, but it records no failure, so it can check that a link is absent.
    bool hasLink(const std::string& name) const {
        for (const std::shared_ptr<Element>& element : scenario->getElements()) {
            const auto found = std::dynamic_pointer_cast<Link>(element);
            if (found && found->getName() == name) return true;
        }
        return false;
    }
    std::vector<std::string> names(const std::vector<std::shared_ptr<Link>>& links) const {
        std::vector<std::string> out;
        for (const auto& each : links) out.push_back(each->getName());
        return out;
    }

    // After the merge: 3 reservoirs, 3 human demands, 1 drain, 2 junctions, 8 natural links and
    // the merged one.
    void expectElementKinds() const {
        std::map<int, int> counts;
        // Counts elements by type code. Codes 2, 10 and 11 are the ones expectHumanDemands and
        // expectMerged check for human demands, the merged link and natural links.
        for (const auto& element : scenario->getElements()) ++counts[static_cast<int>(element->elementType.getCode())];
        EXPECT_EQ(counts, (std::map<int, int>{{0, 3}, {2, 3}, {6, 1}, {7, 2}, {10, 1}, {11, 8}}));
        // 3 + 3 + 1 + 2 + 1 + 8 = 18, so no element of any other kind may be present.
        EXPECT_EQ(scenario->getElements().size(), 18u);
    }
    // The survivor of an opposite pair is artificial and bidirectional; the return link is gone from
    // the scenario and from every node's lists; every other link stays a one-way natural link.
    void expectMerged(const std::string& survivor, const std::string& returnLink) const {
        EXPECT_EQ(static_cast<int>(link(survivor)->elementType.getCode()), 10);
        EXPECT_TRUE(link(survivor)->isBidirectional());
        EXPECT_FALSE(hasLink(returnLink));
        for (const std::shared_ptr<Element>& element : scenario->getElements()) {
            if (const auto node = std::dynamic_pointer_cast<Node>(element)) {
                // The removed return link must appear in neither the upstream nor the downstream
                // list of any node, not only be gone from the scenario's elements.
                for (const auto& list : {names(node->getUpstreamLinks()), names(node->getDownstreamLinks())})
                    EXPECT_EQ(std::count(list.begin(), list.end(), returnLink), 0) << node->getName();
            }
            // Every link except the survivor must keep code 11 and one direction. Only the one
            // opposite pair is merged.
            const auto other = std::dynamic_pointer_cast<Link>(element);
            if (other && other->getName() != survivor) {
                EXPECT_EQ(static_cast<int>(other->elementType.getCode()), 11) << other->getName();
                EXPECT_FALSE(other->isBidirectional()) << other->getName();
            }
        }
    }
    // A drain keeps the legacy id, name and position of its demand, and none of its demand values.
    void expectDrain(unsigned int id, const std::string& name, double easting, double northing) const {
        const auto drain = std::dynamic_pointer_cast<DrainDemand>(scenario->getElement(id));
        ASSERT_NE(drain, nullptr) << id;
        EXPECT_EQ(drain->id, id);
        EXPECT_EQ(drain->getName(), name);
        EXPECT_EQ(drain->elementType.getName(), "Dreno");
        expectPosition(scenario, id, easting, northing);
        const Interval& interval = scenario->getInterval();
        // Steps through every date of the interval with Calendar::incInterval. Every month of the
        // demand series is checked, not only the two ends.
        for (Date date = interval.getBegin(); date <= interval.getEnd(); date += Calendar::incInterval(date, interval))
            EXPECT_EQ(drain->getSerie(SerieType::WaterDemand)->getValue(date), 0.0) << date;
    }
    void expectHumanDemands(const std::vector<unsigned int>& ids) const {
        for (const unsigned int id : ids) {
            EXPECT_EQ(static_cast<int>(scenario->getElement(id)->elementType.getCode()), 2) << id;
            // A code-2 element that cast to DrainDemand would be a drain. Together, the two checks
            // make each id a plain human demand.
            EXPECT_EQ(std::dynamic_pointer_cast<DrainDemand>(scenario->getElement(id)), nullptr) << id;
        }
    }
    // Requires exactly total calls, (1, total) through (total, total), in order. For 15 that means
    // fifteen calls with no repeat, gap or changed total.
    void expectBarOf(long total) const {
        std::vector<std::pair<long, long>> ticks;
        for (long value = 1; value <= total; ++value) ticks.emplace_back(value, total);
        EXPECT_EQ(sample->progress.calls, ticks);
    }

    void expectEveryStepTickedAndNoWorkFilesLeft() const {
        ASSERT_FALSE(sample->progress.calls.empty());
        // Takes the second member of the last call as the total, then requires that the last call
        // reached it.
        const long total = sample->progress.calls.back().second;
        EXPECT_EQ(sample->progress.calls.back(), std::make_pair(total, total));
        EXPECT_FALSE(sample->leftWorkFiles);
        EXPECT_FALSE(sample->leftInstance);
    }

    // Set by SetUpTestSuite and deleted by TearDownTestSuite. It is shared by every test of one
    // Generation.
    static SampleImport* sample;
    std::shared_ptr<Scenario> scenario;
};

// Each Generation instantiation has its own static, so the 2010 and 2013 suites never share an
// import.
template <int Generation>
SampleImport* SampleTest<Generation>::sample = nullptr;

class Sample2013Test : public SampleTest<2013> {
protected:
    void expectIntervalStatesAndJunctions() const {
        // The success message comes together with the code 3 that SetUp required.
        EXPECT_EQ(sample->result.message, "Importação realizada com sucesso");
        // Monthly from January 2000 to December 2004. This matches the first and last series dates
        // read below.
        EXPECT_EQ(scenario->getInterval(), monthlyDates(1, 2000, 12, 2004));
        EXPECT_EQ(static_cast<int>(states(scenario)->getCurrentHydrologicalStateType().getCode()), 1);
        EXPECT_EQ(states(scenario)->getCurrentHydrologicalStateType().getName(), "Padrão");
        // Three thresholds give three states. This matches the three entries of every
        // statePriorities list in this suite.
        EXPECT_EQ(states(scenario)->getXValues(), (std::vector<double>{0.3, 0.6, 1.0}));
        EXPECT_EQ(states(scenario)->getNumOfStates(), 3u);

        const auto salgado = std::dynamic_pointer_cast<Junction>(scenario->getElement(21));
        const auto peixeGordo = std::dynamic_pointer_cast<Junction>(scenario->getElement(22));
        // ASSERT stops here if either id is not a Junction, before getName would dereference null.
        ASSERT_TRUE(salgado && peixeGordo);
        EXPECT_EQ(salgado->getName(), "Junção Rio Salgado");
        EXPECT_EQ(peixeGordo->getName(), "Passagem Peixe Gordo");
        expectPosition(scenario, 21, 516388.6, 9301507.9);
        expectPosition(scenario, 22, 588712.3, 9421840.25);
        // March and January of 2000 differ, so the series holds a value per month, not one value
        // repeated.
        EXPECT_EQ(naturalFlow(scenario, 21, Date(2000, 3, 1)), 137.97);
        EXPECT_EQ(naturalFlow(scenario, 21, Date(2000, 1, 1)), 15.53);
    }
    void expectReservoirs() const {
        struct Volumes { unsigned int id; double maximum, minimum, initial; bool isSystem; };
        // isSystem is checked through the reservoir's settings. infoFlag must stay false for all
        // three reservoirs.
        for (const Volumes& v : std::vector<Volumes>{{1, 1940, 115.2, 1203.5, true}, {2, 6700, 250, 4211.75, true},
                                                     {3, 1601, 30.5, 850.25, false}}) {
            const ReservoirInfo info = reservoir(v.id)->getReservoirInfo();
            EXPECT_EQ(info.maximumVolume, v.maximum) << v.id;
            EXPECT_EQ(info.minimumVolume, v.minimum) << v.id;
            EXPECT_EQ(info.initialVolume, v.initial) << v.id;
            EXPECT_FALSE(info.infoFlag) << v.id;
            EXPECT_EQ(settings(v.id)->getIsHydrologicalStateSystem(), v.isSystem) << v.id;
        }
        EXPECT_EQ(reservoir(1)->getName(), "Açude Orós");
        EXPECT_NEAR(reservoir(1)->getX(), -38.9167, 1e-4);
        EXPECT_NEAR(reservoir(1)->getY(), -6.2387, 1e-4);
        // Each cav row holds three values. There are four rows, and the last one ends at 1940, the
        // maximum volume checked above.
        EXPECT_EQ(reservoir(1)->getReservoirInfo().cav,
                  (std::vector<std::vector<double>>{{170, 0, 0}, {180, 45.3, 180.5}, {190, 102.6, 915.2}, {199.5, 190.1, 1940}}));
        EXPECT_EQ(value(1, SerieType::NaturalAffluentFlow, Date(2000, 1, 1)), 19.17);
        EXPECT_EQ(value(1, SerieType::NaturalAffluentFlow, Date(2000, 3, 1)), 177.53);
        EXPECT_EQ(value(1, SerieType::NaturalAffluentFlow, Date(2004, 12, 1)), 6.98);

        EXPECT_EQ(value(1, SerieType::Evapotranspiration, Date(2000, 1, 1)), 95.2);
        EXPECT_EQ(value(1, SerieType::Precipitation, Date(2000, 1, 1)), 0.0);
        // In every year of the interval, March evaporation is 0.0 while precipitation is 48.7.
        // Reservoir 3 has 0.0 for both in April.
        for (unsigned int year = 2000; year <= 2004; ++year) {
            EXPECT_EQ(value(1, SerieType::Evapotranspiration, Date(year, 3, 1)), 0.0);
            EXPECT_EQ(value(1, SerieType::Precipitation, Date(year, 3, 1)), 48.7);
            EXPECT_EQ(value(3, SerieType::Evapotranspiration, Date(year, 4, 1)), 0.0);
            EXPECT_EQ(value(3, SerieType::Precipitation, Date(year, 4, 1)), 0.0);
        }

        EXPECT_EQ(value(1, SerieType::TargetVolume, Date(2000, 1, 1)), 0.45);
        EXPECT_EQ(value(1, SerieType::TargetVolume, Date(2002, 5, 1)), 0.57);
        EXPECT_EQ(value(1, SerieType::TargetVolume, Date(2004, 12, 1)), 0.47);
        EXPECT_EQ(value(3, SerieType::TargetVolume, Date(2003, 12, 1)), 0.44);
        // Every month of 2004 reads 1.0 for reservoir 3, after 0.44 in December 2003.
        for (unsigned int month = 1; month <= 12; ++month)
            EXPECT_EQ(value(3, SerieType::TargetVolume, Date(2004, month, 1)), 1.0) << month;

        // Each reservoir's settings priority equals the first entry of its statePriorities list:
        // 2, 1 and 3.
        EXPECT_EQ(settings(1)->priority, 2);
        EXPECT_EQ(settings(2)->priority, 1);
        EXPECT_EQ(settings(3)->priority, 3);
        EXPECT_EQ(statePriorities(1), (std::vector<unsigned int>{2, 3, 4}));
        EXPECT_EQ(statePriorities(2), (std::vector<unsigned int>{1, 1, 2}));
        EXPECT_EQ(statePriorities(3), (std::vector<unsigned int>{3, 3, 5}));
        // State 1 of reservoir 1 reads 0.45 in January 2000, the same value as its TargetVolume
        // series on that date.
        EXPECT_EQ(stateValue(1, 1, Date(2000, 1, 1)), 0.45);
        EXPECT_EQ(stateValue(1, 2, Date(2000, 1, 1)), 0.65);
        EXPECT_EQ(stateValue(1, 3, Date(2000, 1, 1)), 0.8);
        EXPECT_EQ(stateValue(2, 3, Date(2000, 1, 1)), 0.83);
    }
    void expectLinks() const {
        // The ends are legacy point ids: 21 and 22 are the junctions, 1 to 3 reservoirs, 11 to 14
        // demands and the drain.
        expectEnds("Trecho Orós - Junção Rio Salgado", 1, 21);
        expectEnds("Canal Castanhão - Banabuiú", 2, 3);
        expectEnds("Tomada Perímetro Jaguaribe-Apodi", 22, 11);
        expectEnds("Retorno Eixão das Águas", 13, 2);
        expectEnds("Trecho Peixe Gordo - Foz", 22, 14);
        // The first four links carry a capacity and the rest none. A loss of 0.0 still needs a
        // loss series spanning the whole interval.
        expectLossAndCapacity("Canal Castanhão - Banabuiú", 5.0, 22.0);
        expectLossAndCapacity("Tomada Perímetro Jaguaribe-Apodi", 10.0, 8.5);
        expectLossAndCapacity("Adução Eixão das Águas", 1.5, 19.0);
        expectLossAndCapacity("Adutora Orós - Jaguaribe", 8.0, 0.6);
        expectLossAndCapacity("Retorno Eixão das Águas", 0.0, std::nullopt);
        expectLossAndCapacity("Trecho Peixe Gordo - Foz", 0.0, std::nullopt);
        expectLossAndCapacity("Trecho Orós - Junção Rio Salgado", 2.0, std::nullopt);
        expectLossAndCapacity("Trecho Junção Rio Salgado - Castanhão", 3.0, std::nullopt);
        expectLossAndCapacity("Trecho Castanhão - Peixe Gordo", 4.0, std::nullopt);
    }
    void expectDemands() const {
        expectHumanDemands({11, 12, 13});
        expectDrain(14, "Foz do Jaguaribe", 636900.8, 9497810.4);  // link 109 ends at it (expectLinks)
        // One value below 1000 keeps 13 a demand; a fill of its first twelve rows by month would miss it.
        EXPECT_EQ(value(13, SerieType::WaterDemand, Date(2003, 3, 1)), 999.0);
        EXPECT_EQ(value(11, SerieType::WaterDemand, Date(2000, 1, 1)), 1.92);
        // Demands and the drain get no natural inflow series: each interval is the empty
        // Interval().
        for (const unsigned int id : {11u, 12u, 13u, 14u})
            EXPECT_EQ(scenario->getElement(id)->getSerie(SerieType::NaturalAffluentFlow)->getInterval(), Interval()) << id;
        EXPECT_EQ(prioritySettings(11)->priority, 5);
        EXPECT_EQ(prioritySettings(12)->priority, 1);
        EXPECT_EQ(prioritySettings(13)->priority, 7);
        // The drain has priority settings too, read through the same settings manager as the human
        // demands.
        EXPECT_EQ(prioritySettings(14)->priority, 99);
        EXPECT_EQ(statePriorities(13), (std::vector<unsigned int>{7, 8, 9}));
        EXPECT_EQ(statePriorities(11), (std::vector<unsigned int>{5, 5, 6}));
        // State 3 of demand 13 reads 1035.0, while its WaterDemand on the same date is 999.0. The
        // state values are therefore not the demand series itself.
        EXPECT_EQ(stateValue(13, 3, Date(2003, 3, 1)), 1035.0);
        EXPECT_EQ(stateValue(11, 1, Date(2000, 1, 1)), 1.92);
    }
    void expectMergedPair() const {
        expectElementKinds();
        expectMerged("Canal Castanhão - Banabuiú", "Canal Banabuiú - Castanhão");
        // Reservoir 2 keeps these two upstream links, in this order. The merged return link from
        // reservoir 3 is not among them.
        EXPECT_EQ(names(std::dynamic_pointer_cast<Node>(scenario->getElement(2))->getUpstreamLinks()),
                  (std::vector<std::string>{"Trecho Junção Rio Salgado - Castanhão", "Retorno Eixão das Águas"}));
        // The removed return link no longer counts as leaving reservoir 3.
        EXPECT_TRUE(std::dynamic_pointer_cast<Node>(scenario->getElement(3))->getDownstreamLinks().empty());
        // Links take the ids after the largest point id, in legacy order.
        EXPECT_EQ(link("Trecho Orós - Junção Rio Salgado")->id, 23u);
        EXPECT_EQ(link("Adutora Orós - Jaguaribe")->id, 32u);
    }
};

// Under ctest every test runs in a process of its own and makes its own import: one test per
// sample keeps it to one import each.
TEST_F(Sample2013Test, GivesTheStatedFacts) {
    expectIntervalStatesAndJunctions();
    expectEveryStepTickedAndNoWorkFilesLeft();
    // The 2013 import reports 15 progress steps; the 2010 one reports 18.
    expectBarOf(15);
    expectReservoirs();
    expectLinks();
    expectDemands();
    expectMergedPair();
}

class Sample2010Test : public SampleTest<2010> {
protected:
    void expectIntervalStatesAndNodes() const {
        // Monthly from March 1991 to February 1995. This matches the first and last series dates
        // checked below.
        EXPECT_EQ(scenario->getInterval(), monthlyDates(3, 1991, 2, 1995));
        EXPECT_EQ(states(scenario)->getCurrentHydrologicalStateType().getName(), "Padrão");
        EXPECT_EQ(states(scenario)->getXValues(), (std::vector<double>{0.25, 0.55, 1.0}));

        EXPECT_EQ(scenario->getElement(4)->getName(), "Junção Rio Quixeramobim");
        EXPECT_EQ(scenario->getElement(8)->getName(), "Passagem Rio Banabuiú");
        // Both ids must be Junctions, not only carry the expected names.
        EXPECT_NE(std::dynamic_pointer_cast<Junction>(scenario->getElement(4)), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<Junction>(scenario->getElement(8)), nullptr);
        EXPECT_EQ(naturalFlow(scenario, 4, Date(1994, 3, 1)), 8.9);
        EXPECT_EQ(scenario->getElement(9), nullptr);  // a gauging point: no kind imports it

        // Reservoirs come through the same node step as junctions in this generation.
        EXPECT_EQ(scenario->getElement(1)->getName(), "Açude Fogareiro");
        // Integer UTM metres go through the same conversion. The near checks below give the
        // degrees it yields, to 1e-4.
        expectPosition(scenario, 1, 455630, 9417480);
        const auto fogareiro = std::dynamic_pointer_cast<Node>(scenario->getElement(1));
        EXPECT_NEAR(fogareiro->getX(), -39.4004, 1e-4);
        EXPECT_NEAR(fogareiro->getY(), -5.2700, 1e-4);
        // March, April and the last month differ, so reservoir 1's inflow holds a value per month.
        EXPECT_EQ(naturalFlow(scenario, 1, Date(1991, 3, 1)), 25.83);
        EXPECT_EQ(naturalFlow(scenario, 1, Date(1991, 4, 1)), 31.68);
        EXPECT_EQ(naturalFlow(scenario, 1, Date(1995, 2, 1)), 16.64);
        // Reservoir 5 also gets a natural inflow series from the node step.
        EXPECT_EQ(naturalFlow(scenario, 5, Date(1991, 3, 1)), 35.01);
    }
    void expectReservoirs() const {
        struct Volumes { unsigned int id; double maximum, minimum, initial; bool isSystem; };
        for (const Volumes& v : std::vector<Volumes>{{1, 118.82, 5.9, 60.4, true}, {2, 54, 2.7, 31.25, true},
                                                     {5, 434.04, 21.7, 250, false}}) {
            const ReservoirInfo info = reservoir(v.id)->getReservoirInfo();
            EXPECT_EQ(info.maximumVolume, v.maximum) << v.id;
            EXPECT_EQ(info.minimumVolume, v.minimum) << v.id;
            EXPECT_EQ(info.initialVolume, v.initial) << v.id;
            EXPECT_FALSE(info.infoFlag) << v.id;
            EXPECT_EQ(settings(v.id)->getIsHydrologicalStateSystem(), v.isSystem) << v.id;
        }
        // Three cav rows. The last one ends at 118.82, the maximum volume of reservoir 1 above.
        EXPECT_EQ(reservoir(1)->getReservoirInfo().cav,
                  (std::vector<std::vector<double>>{{215, 0, 0}, {225, 8.9, 25.3}, {232.5, 16.7, 118.82}}));

        // ResEvap holds metres: the factor 1000 gives millimetres.
        EXPECT_EQ(value(1, SerieType::Evapotranspiration, Date(1991, 3, 1)), 0.0);
        // Scaled values are compared with a tolerance, since the product need not be exact in
        // binary.
        EXPECT_DOUBLE_EQ(value(1, SerieType::Precipitation, Date(1991, 3, 1)), 45.3);
        EXPECT_DOUBLE_EQ(value(1, SerieType::Evapotranspiration, Date(1992, 1, 1)), 101.2);
        EXPECT_EQ(value(1, SerieType::Precipitation, Date(1992, 1, 1)), 0.0);
        EXPECT_NEAR(value(1, SerieType::Evapotranspiration, Date(1995, 2, 1)), 30.1, 1e-9);
        // Reservoir 5 has 0.0 for both evaporation and precipitation in April of each full year of
        // the interval.
        for (unsigned int year = 1991; year <= 1994; ++year) {
            EXPECT_EQ(value(5, SerieType::Evapotranspiration, Date(year, 4, 1)), 0.0);
            EXPECT_EQ(value(5, SerieType::Precipitation, Date(year, 4, 1)), 0.0);
        }

        EXPECT_EQ(value(1, SerieType::TargetVolume, Date(1991, 3, 1)), 0.45);
        EXPECT_EQ(value(1, SerieType::TargetVolume, Date(1992, 1, 1)), 0.4);
        EXPECT_EQ(value(1, SerieType::TargetVolume, Date(1995, 2, 1)), 0.42);
        // State 2 of reservoir 2 and state 3 of reservoir 5 are read from their own priority
        // series, through 1-based state numbers.
        EXPECT_EQ(stateValue(2, 2, Date(1991, 3, 1)), 0.67);
        EXPECT_EQ(stateValue(5, 3, Date(1995, 2, 1)), 0.806);

        EXPECT_EQ(settings(1)->priority, 4);
        EXPECT_EQ(settings(2)->priority, 2);
        EXPECT_EQ(settings(5)->priority, 1);
        // Priorities need not rise with the state: reservoir 1 has 4, 4 and 3.
        EXPECT_EQ(statePriorities(1), (std::vector<unsigned int>{4, 4, 3}));
        EXPECT_EQ(statePriorities(2), (std::vector<unsigned int>{2, 2, 2}));
        EXPECT_EQ(statePriorities(5), (std::vector<unsigned int>{1, 1, 3}));
    }
    // Link ids 1 to 10 are also point ids; every link still finds its ends among the points.
    void expectLinks() const {
        expectEnds("Trecho Fogareiro - Quixeramobim", 1, 2);
        expectEnds("Tomada Perímetro Irrigado Quixeramobim", 2, 3);
        expectEnds("Captação Adutora do Sertão Central", 4, 7);
        expectEnds("Interligação Quixeramobim - Pedras Brancas", 2, 5);
        // Ends 8 and 10 are the junction and the drain. The link's own legacy id plays no part in
        // finding them.
        expectEnds("Trecho Passagem - Exutório Banabuiú", 8, 10);
        expectLossAndCapacity("Adutora Pedras Brancas - Quixadá", 12.0, 0.45);
        expectLossAndCapacity("Interligação Quixeramobim - Pedras Brancas", 4.0, 6.0);
        expectLossAndCapacity("Tomada Perímetro Irrigado Quixeramobim", 10.0, 3.0);
        expectLossAndCapacity("Captação Adutora do Sertão Central", 5.0, 1.2);
        expectLossAndCapacity("Trecho Pedras Brancas - Passagem", 2.5, std::nullopt);
        expectLossAndCapacity("Trecho Fogareiro - Quixeramobim", 3.0, std::nullopt);
        expectLossAndCapacity("Trecho Quixeramobim - Junção", 2.0, std::nullopt);
        // A return link with loss 0.0 and no capacity still gets a loss series over the whole
        // interval.
        expectLossAndCapacity("Retorno Adutora Quixadá", 0.0, std::nullopt);
        expectLossAndCapacity("Trecho Passagem - Exutório Banabuiú", 0.0, std::nullopt);
    }
    void expectDemands() const {
        expectHumanDemands({3, 6, 7});
        // Drain 10 keeps its legacy position in UTM, converted as for every node.
        expectDrain(10, "Exutório Banabuiú", 505600.0, 9441200.0);
        EXPECT_EQ(value(7, SerieType::WaterDemand, Date(1991, 10, 1)), 999.0);
        EXPECT_EQ(value(3, SerieType::WaterDemand, Date(1991, 3, 1)), 0.21);
        // State 2 of demand 3 reads 0.27, while its WaterDemand in the same month is 0.21.
        EXPECT_EQ(stateValue(3, 2, Date(1991, 3, 1)), 0.27);
        EXPECT_EQ(prioritySettings(3)->priority, 6);
        EXPECT_EQ(prioritySettings(6)->priority, 1);
        EXPECT_EQ(prioritySettings(7)->priority, 3);
        // The drain gets priority 50 here, against 99 in the 2013 sample.
        EXPECT_EQ(prioritySettings(10)->priority, 50);
        EXPECT_EQ(statePriorities(7), (std::vector<unsigned int>{3, 4, 4}));
        EXPECT_EQ(statePriorities(3), (std::vector<unsigned int>{6, 6, 7}));
    }
};

TEST_F(Sample2010Test, GivesTheStatedFacts) {
    expectIntervalStatesAndNodes();
    expectEveryStepTickedAndNoWorkFilesLeft();
    // 18 progress steps for the 2010 import.
    expectBarOf(18);
    expectReservoirs();
    expectLinks();
    expectDemands();
    // The link leaving reservoir 2 survives, although its legacy number is the higher one.
    expectElementKinds();
    expectMerged("Interligação Quixeramobim - Pedras Brancas", "Interligação Pedras Brancas - Quixeramobim");
}

class SampleImportTest : public ScratchDir {
protected:
    // Gives the loader a progress callback that records calls. The test does not check those
    // calls.
    ProgressRecorder progress;
};

// A wrong program path used to leave the general table's export in the result file, read again
// by every query as if the program had answered it.
TEST_F(SampleImportTest, WrongQueryProgramIsAnErrorNotAnAnswer) {
    // The loader must throw rather than read a leftover answer. expectNoWorkFiles then also
    // requires that the manager instance is gone after the throw.
    expectError<std::runtime_error>(
        [&] {
            BrenmoorProjectLoader::load2013((dir() / "no-such-program").string(),
                                            fixturePath("legacy/sample2013.mdb"), progress.callback());
        },
        "BrenmoorProjectManager::query: cannot run the query program");
    expectNoWorkFiles();
}

class LoaderEntryTest : public LegacyProjectTest {
protected:
    // cleanInstance comes first because getInstance keeps the first path it was given. A leftover
    // instance would point the loader at another database.
    SceneryProjectManagerRet load2010() {
        BrenmoorProjectManager::cleanInstance();  // the entry point makes its own
        // A null progress callback: the loader must run without one.
        return BrenmoorProjectLoader::load2010(sqliteQueryProgram(), database(), nullptr);
    }
};

TEST_F(LoaderEntryTest, OutcomesWithoutScenarioLeaveNoWorkFiles) {
    // An empty project ends with code 2, and a project with only that general row ends with code
    // 1. Neither gives a scenario, and both must still leave the directory clean.
    makeProject(2010, {});
    EXPECT_EQ(load2010().code, 2);
    expectNoWorkFiles();
    // The database is removed so makeProject can create it again with different rows.
    fs::remove(database());
    makeProject(2010, {Gen2010::generalRow(1, false, 1, 2000, 1)});
    EXPECT_EQ(load2010().code, 1);
    expectNoWorkFiles();
}

TEST_F(LoaderEntryTest, ExceptionLeavesNoWorkFilesAndNoInstance) {
    makeProject(2010, {"INSERT INTO DefGerais VALUES (0, 1, 'P', 1, 2000, 13, 'd', NULL);"});
    // This general row makes the loader throw out_of_range, which it passes on to the caller.
    EXPECT_THROW(load2010(), std::out_of_range);
    expectNoWorkFiles();
}

TEST_F(LoaderEntryTest, NextImportReadsItsOwnDatabase) {
    makeProject(2010, {"INSERT INTO DefGerais VALUES (0, 1, 'P', 1, 2000, 13, 'd', NULL);"});
    // No cleanInstance before the next load. The failed import must have dropped its instance
    // itself, or the second load would query the first database and not find junction 4.
    EXPECT_THROW(load2010(), std::out_of_range);
    makeDatabase("second.db", {readFixture("importer/schema2010.sql"), Gen2010::generalRow(0, false, 1, 2000, 1),
                               Gen2010::junctionRow("4", "Junção", "500000", "9300000")});
    const SceneryProjectManagerRet result =
        BrenmoorProjectLoader::load2010(sqliteQueryProgram(), (dir() / "second.db").string(), nullptr);
    // Code 3 with junction 4 shows that the second database, not the first, was read.
    ASSERT_EQ(result.code, 3);
    EXPECT_EQ(result.scenario->getElement(4)->getName(), "Junção");
}

TEST_F(LoaderEntryTest, CancelledImportGivesCode0AndNoScenario) {
    makeProject(2010, {Gen2010::generalRow(0, false, 1, 2000, 1), Gen2010::junctionRow("4", "J", "500000", "9300000")});
    BrenmoorProjectManager::cleanInstance();
    const SceneryProjectManagerRet result =
        BrenmoorProjectLoader::load2010(sqliteQueryProgram(), database(), [](long, long) { return false; });
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "Importação cancelada");
    EXPECT_EQ(result.scenario, nullptr);
    expectNoWorkFiles();
}
}  // namespace
