/*
 * Imports two sample legacy projects, one per generation, through BrenmoorProjectLoader and an
 * external query program. It checks facts of each result: code and message, progress ticks,
 * interval, hydrological states, elements by id, name, kind and position, volumes and curves,
 * priorities, series values and links. SampleFactsTest imports a generation on first use inside
 * one temporary directory and caches the result in a static map, so every test of a generation
 * reads the same scenario in any order. Each expect* helper takes a list of fact records and
 * checks them one by one, putting the id or name into each failure message.
 */
#include "importer/BrenmoorProjectLoader.h"
#include "importer/BrenmoorProjectManager.h"
#include "importer/PrioritySupport.h"

#include "tests/importer/support/LegacyProjectTest.h"

#include <Calendar.h>
#include <Demand.h>
#include <DrainDemand.h>
#include <Junction.h>
#include <KovaUtmDegreeConversion.h>
#include <Link.h>
#include <PriorityDemandSettings.h>
#include <PriorityReservoirSettings.h>
#include <Reservoir.h>
#include <Serie.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

// What tests/fixtures/legacy/README.md says a correct import of each sample project gives, read
// from the scenario of a real import through tools/mdb-query and mdb-export.
namespace {
namespace fs = std::filesystem;
using namespace kovatest;

// The cached outcome of one import: the loader's result, every progress call, and whether the
// loader's work files were still present afterwards.
struct Import {
    SceneryProjectManagerRet result;
    std::vector<std::pair<long, long>> calls;
    bool leftWorkFiles;
};

class SampleFactsTest : public ::testing::Test {
protected:
    // Runs once after the whole suite; workDir stays empty when no test imported, and then nothing
    // is removed.
    static void TearDownTestSuite() {
        if (!workDir.empty()) fs::remove_all(workDir);
    }

    // Each generation is imported once per test process, on first use, in a directory of its own.
    static const Import& imported(int generation) {
        // The count check makes each generation import once per process; later calls only read the
        // map.
        if (imports.count(generation) == 0) {
            if (workDir.empty()) {
                // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array,
                // not a literal.
                char pattern[] = "/tmp/sample-facts-XXXXXX";
                workDir = mkdtemp(pattern);
            }
            // The import runs with workDir as the current directory, so files it writes there land
            // in the temporary directory. The previous directory is restored afterwards.
            const fs::path previous = fs::current_path();
            fs::current_path(workDir);
            // operator[] makes the entry in the map, and the fields are filled in place.
            Import& import = imports[generation];
            ProgressRecorder progress;
            // The sample path is built from the generation number, for example
            // legacy/sample2013.mdb.
            const std::string sample = fixturePath("legacy/sample" + std::to_string(generation) + ".mdb");
            import.result = generation == 2010 ? BrenmoorProjectLoader::load2010(mdbQueryProgram(), sample, progress.callback())
                                               : BrenmoorProjectLoader::load2013(mdbQueryProgram(), sample, progress.callback());
            import.calls = progress.calls;
            import.leftWorkFiles = fs::exists("script.sh") || fs::exists("query-result.txt");
            // leftWorkFiles was read while still inside workDir, since both names are relative.
            fs::current_path(previous);
        }
        // std::map keeps references to its values valid when other generations are inserted later,
        // so callers may hold this reference.
        return imports[generation];
    }

    // The scenario can be null when an import failed; the tests assert on it before use.
    static std::shared_ptr<Scenario> scenario(int generation) { return imported(generation).result.scenario; }

    static inline fs::path workDir;
    static inline std::map<int, Import> imports;
};

template <class T>
std::shared_ptr<T> as(const std::shared_ptr<Scenario>& scenario, unsigned int id) {
    // Gives null both when the id is absent and when the element is of another kind.
    return std::dynamic_pointer_cast<T>(scenario->getElement(id));
}

// Linear search for the first link with that name; null when there is none, which the tests use to
// show a link is gone.
std::shared_ptr<Link> linkNamed(const std::shared_ptr<Scenario>& scenario, const std::string& name) {
    for (const auto& element : scenario->getElements()) {
        const auto link = std::dynamic_pointer_cast<Link>(element);
        if (link && link->getName() == name) return link;
    }
    return nullptr;
}

std::vector<std::string> names(const std::vector<std::shared_ptr<Link>>& links) {
    std::vector<std::string> out;
    for (const auto& link : links) out.push_back(link->getName());
    return out;
}

// Counts the elements per type code, so one comparison checks every kind at once.
std::map<int, int> countByType(const std::shared_ptr<Scenario>& scenario) {
    std::map<int, int> counts;
    for (const auto& element : scenario->getElements()) ++counts[static_cast<int>(element->elementType.getCode())];
    return counts;
}

std::vector<unsigned int> statePriorities(const std::shared_ptr<Scenario>& scenario, unsigned int id) {
    std::vector<unsigned int> out;
    // The first of each per-state pair is that state's priority.
    for (const auto& pair : findSettings<PrioritySettings>(*scenario, id)->getPrioritySeries()) out.push_back(pair.first);
    return out;
}

// Gives an empty table when the id is not a reservoir, so the comparison fails instead of
// dereferencing null.
std::vector<std::vector<double>> cav(const std::shared_ptr<Scenario>& scenario, unsigned int id) {
    const auto reservoir = as<Reservoir>(scenario, id);
    return reservoir ? reservoir->getReservoirInfo().cav : std::vector<std::vector<double>>{};
}

void expectPosition(const std::shared_ptr<Scenario>& scenario, unsigned int id, double easting, double northing) {
    const auto node = as<Node>(scenario, id);
    // ASSERT in a void helper returns from the helper only; the calling test goes on.
    ASSERT_NE(node, nullptr) << id;
    const std::pair<double, double> degrees = KovaUtmDegreeConversion::utmToDegree(easting, northing);
    EXPECT_EQ(node->getX(), degrees.first) << id;
    EXPECT_EQ(node->getY(), degrees.second) << id;
}

// One reservoir's expected volumes and its hydrological-state system flag.
struct VolumeFact {
    unsigned int id;
    double maximum, minimum, initial;
    bool isSystem;
};

// Checks the volumes through the reservoir's info and the flag through its priority settings.
void expectVolumes(const std::shared_ptr<Scenario>& scenario, const std::vector<VolumeFact>& facts) {
    for (const VolumeFact& fact : facts) {
        const auto reservoir = as<Reservoir>(scenario, fact.id);
        ASSERT_NE(reservoir, nullptr) << fact.id;
        const ReservoirInfo info = reservoir->getReservoirInfo();
        EXPECT_EQ(info.maximumVolume, fact.maximum) << fact.id;
        EXPECT_EQ(info.minimumVolume, fact.minimum) << fact.id;
        EXPECT_EQ(info.initialVolume, fact.initial) << fact.id;
        EXPECT_EQ(findSettings<PriorityReservoirSettings>(*scenario, fact.id)->getIsHydrologicalStateSystem(), fact.isSystem)
            << fact.id;
    }
}

// One element's expected overall priority and, optionally, its per-state priorities.
struct PriorityFact {
    unsigned int id;
    int priority;
    std::vector<unsigned int> statePriorities;  // empty: not stated
};

void expectPriorities(const std::shared_ptr<Scenario>& scenario, const std::vector<PriorityFact>& facts) {
    for (const PriorityFact& fact : facts) {
        EXPECT_EQ(findSettings<PrioritySettings>(*scenario, fact.id)->priority, fact.priority) << fact.id;
        // An empty list skips the per-state check, for elements whose state priorities the facts
        // do not state.
        if (!fact.statePriorities.empty()) {
            EXPECT_EQ(statePriorities(scenario, fact.id), fact.statePriorities) << fact.id;
        }
    }
}

// One value of a node's series (state 0) or of one of its per-state series (state 1 to 3).
struct SeriesFact {
    unsigned int id;
    SerieType type;
    // 0 selects the element's own series of that type; 1 to 3 select the series of that per-state
    // pair, at index state - 1.
    unsigned int state;
    Date date;
    double value;
};

void expectSeries(const std::shared_ptr<Scenario>& scenario, const std::vector<SeriesFact>& facts) {
    for (const SeriesFact& fact : facts) {
        ASSERT_NE(scenario->getElement(fact.id), nullptr) << fact.id;
        // For a state above 0 the type field is not used: the pair series is taken as it is.
        const std::shared_ptr<Serie> serie =
            fact.state == 0 ? scenario->getElement(fact.id)->getSerie(fact.type)
                            : findSettings<PrioritySettings>(*scenario, fact.id)->getPrioritySeries().at(fact.state - 1).second;
        // Loss and evaporation values are products of decimal fractions.
        EXPECT_NEAR(serie->getValue(fact.date), fact.value, 1e-9)
            << fact.id << " type " << static_cast<int>(fact.type) << " state " << fact.state << " at " << fact.date;
    }
}

// Every date of the scenario's interval.
std::vector<Date> dates(const Interval& interval) {
    // Steps from the begin date by the calendar's increment up to and including the end; January
    // 2000 to December 2004 gives 60 dates.
    std::vector<Date> out;
    for (Date date = interval.getBegin(); date <= interval.getEnd(); date += Calendar::incInterval(date, interval))
        out.push_back(date);
    return out;
}

// One expected link: its name, its end ids, whether it is the merged bidirectional kind, its loss,
// and its capacity.
struct LinkFact {
    std::string name;
    unsigned int from, to;
    bool isMerged;
    double loss;                    // at every date
    std::optional<double> capacity;  // at every date; none: the series as created
};

// The number of links in the scenario must equal the number of facts. Each fact's link is found by
// name and checked for its ends, kind, loss at every date and capacity. Each gone name must be
// absent from the scenario and from every node's upstream and downstream lists.
void expectLinks(const std::shared_ptr<Scenario>& scenario, const std::vector<LinkFact>& facts,
                 const std::vector<std::string>& gone) {
    const std::vector<Date> all = dates(scenario->getInterval());
    std::size_t links = 0;
    // Counts links by cast, not by type code, so both link kinds are included.
    for (const auto& element : scenario->getElements()) links += std::dynamic_pointer_cast<Link>(element) ? 1 : 0;
    EXPECT_EQ(links, facts.size());
    for (const LinkFact& fact : facts) {
        const auto link = linkNamed(scenario, fact.name);
        ASSERT_NE(link, nullptr) << fact.name;
        EXPECT_EQ(link->upstream.lock(), scenario->getElement(fact.from)) << fact.name;
        EXPECT_EQ(link->downstream.lock(), scenario->getElement(fact.to)) << fact.name;
        // Type code 10 is expected for the merged link and 11 for the others; each sample has one
        // merged link and eight others, matching countByType.
        EXPECT_EQ(static_cast<int>(link->elementType.getCode()), fact.isMerged ? 10 : 11) << fact.name;
        EXPECT_EQ(link->isBidirectional(), fact.isMerged) << fact.name;
        const auto loss = link->getSerie(SerieType::LinkLoss);
        const auto limit = link->getSerie(SerieType::LinkLimitSerie);
        for (const Date& date : all) {
            EXPECT_NEAR(loss->getValue(date), fact.loss, 1e-9) << fact.name << " at " << date;
            if (fact.capacity) {
                EXPECT_EQ(limit->getValue(date), *fact.capacity) << fact.name << " at " << date;
            }
        }
        // With no capacity stated, the limit series must keep an empty interval and read 0.0 at
        // the first date.
        if (!fact.capacity) {
            EXPECT_EQ(limit->getInterval(), Interval()) << fact.name;
            EXPECT_EQ(limit->getValue(all.front()), 0.0) << fact.name;
        }
    }
    // A gone link must also have left every node's link lists, not only the element list.
    for (const std::string& name : gone) {
        EXPECT_EQ(linkNamed(scenario, name), nullptr) << name;
        for (const auto& element : scenario->getElements()) {
            if (const auto node = std::dynamic_pointer_cast<Node>(element)) {
                for (const auto& list : {names(node->getUpstreamLinks()), names(node->getDownstreamLinks())})
                    EXPECT_EQ(std::count(list.begin(), list.end(), name), 0) << name << " at " << node->getName();
            }
        }
    }
}

TEST_F(SampleFactsTest, Sample2013Scenario) {
    const Import& import = imported(2013);
    // Code 3 is the result these imports must give; the message is printed when it is not.
    ASSERT_EQ(import.result.code, 3) << import.result.message;
    EXPECT_EQ(import.result.message, "Importação realizada com sucesso");
    EXPECT_FALSE(import.leftWorkFiles);
    // The project manager's instance must be gone after the import, so getInstance throws.
    EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error);
    std::vector<std::pair<long, long>> ticks;
    // Fifteen progress calls for this sample, (1, 15) through (15, 15).
    for (long value = 1; value <= 15; ++value) ticks.emplace_back(value, 15);
    EXPECT_EQ(import.calls, ticks);

    const auto scenario = this->scenario(2013);
    // January 2000 to December 2004 is 60 monthly dates.
    EXPECT_EQ(scenario->getInterval(), monthlyDates(1, 2000, 12, 2004));
    EXPECT_EQ(dates(scenario->getInterval()).size(), 60u);
    const auto states = stateConfiguration(*scenario, "test");
    EXPECT_EQ(static_cast<int>(states->getCurrentHydrologicalStateType().getCode()), 1);
    EXPECT_EQ(states->getCurrentHydrologicalStateType().getName(), "Padrão");
    EXPECT_EQ(states->getXValues(), (std::vector<double>{0.3, 0.6, 1.0}));
    EXPECT_EQ(states->getNumOfStates(), 3u);

    // 3 + 3 + 1 + 2 + 1 + 8 = 18 elements: the nine named points below and nine links.
    EXPECT_EQ(scenario->getElements().size(), 18u);
    EXPECT_EQ(countByType(scenario), (std::map<int, int>{{0, 3}, {2, 3}, {6, 1}, {7, 2}, {10, 1}, {11, 8}}));
    for (const auto& [id, name] : std::vector<std::pair<unsigned int, std::string>>{
             {1, "Açude Orós"}, {2, "Açude Castanhão"}, {3, "Açude Banabuiú"}, {11, "Perímetro Irrigado Jaguaribe-Apodi"},
             {12, "Abastecimento de Jaguaribe"}, {13, "Eixão das Águas"}, {14, "Foz do Jaguaribe"},
             {21, "Junção Rio Salgado"}, {22, "Passagem Peixe Gordo"}}) {
        ASSERT_NE(scenario->getElement(id), nullptr) << name;
        EXPECT_EQ(scenario->getElement(id)->getName(), name);
        // The element's id field must equal its legacy id, not a number given out afresh.
        EXPECT_EQ(scenario->getElement(id)->id, id);
    }
    EXPECT_NE(as<Reservoir>(scenario, 1), nullptr);
    EXPECT_NE(as<Junction>(scenario, 22), nullptr);
    expectPosition(scenario, 1, 509215.4, 9310412.75);
    // A rough degree check beside the exact one, so a wrong conversion would not pass just by
    // matching itself.
    EXPECT_NEAR(as<Node>(scenario, 1)->getX(), -38.9167, 1e-4);
    EXPECT_NEAR(as<Node>(scenario, 1)->getY(), -6.2387, 1e-4);
    expectPosition(scenario, 21, 516388.6, 9301507.9);
    expectPosition(scenario, 22, 588712.3, 9421840.25);

    // The drain: its legacy id, name and position, none of the table's demand values.
    const auto drain = as<DrainDemand>(scenario, 14);
    // The drain keeps its legacy id, name and position, but none of the table's demand values.
    ASSERT_NE(drain, nullptr);
    EXPECT_EQ(drain->elementType.getName(), "Dreno");
    expectPosition(scenario, 14, 636900.8, 9497810.4);
    // Its demand series reads 0.0 at every date of the interval.
    for (const Date& date : dates(scenario->getInterval())) EXPECT_EQ(drain->getSerie(SerieType::WaterDemand)->getValue(date), 0.0);
    EXPECT_EQ(names(drain->getUpstreamLinks()), std::vector<std::string>{"Trecho Peixe Gordo - Foz"});
    const auto eixao = as<Demand>(scenario, 13);
    EXPECT_EQ(static_cast<int>(eixao->elementType.getCode()), 2);
    // Element 13 is an ordinary demand with code 2, not a drain.
    EXPECT_EQ(as<DrainDemand>(scenario, 13), nullptr);

    // Reservoirs 1 and 2 are system reservoirs; 3 is not.
    expectVolumes(scenario, {{1, 1940, 115.2, 1203.5, true}, {2, 6700, 250, 4211.75, true}, {3, 1601, 30.5, 850.25, false}});
    EXPECT_EQ(cav(scenario, 1), (std::vector<std::vector<double>>{{170, 0, 0}, {180, 45.3, 180.5}, {190, 102.6, 915.2},
                                                                  {199.5, 190.1, 1940}}));
    // Elements 12 and 14 have no per-state priorities stated, so only their overall priority is
    // checked.
    expectPriorities(scenario, {{1, 2, {2, 3, 4}}, {2, 1, {1, 1, 2}}, {3, 3, {3, 3, 5}}, {11, 5, {5, 5, 6}},
                                {12, 1, {}}, {13, 7, {7, 8, 9}}, {14, 99, {}}});
}

TEST_F(SampleFactsTest, Sample2013Series) {
    const auto scenario = this->scenario(2013);
    ASSERT_NE(scenario, nullptr);
    // Each record gives an id, a type, a state (0 for the element's own series), a date and the
    // expected value.
    std::vector<SeriesFact> facts = {
        // natural flow, in order
        {1, SerieType::NaturalAffluentFlow, 0, Date(2000, 1, 1), 19.17},
        {1, SerieType::NaturalAffluentFlow, 0, Date(2000, 3, 1), 177.53},
        {1, SerieType::NaturalAffluentFlow, 0, Date(2004, 12, 1), 6.98},
        {21, SerieType::NaturalAffluentFlow, 0, Date(2000, 1, 1), 15.53},
        {21, SerieType::NaturalAffluentFlow, 0, Date(2000, 3, 1), 137.97},
        // evaporation by month: a negative row is precipitation
        {1, SerieType::Evapotranspiration, 0, Date(2000, 1, 1), 95.2},
        {1, SerieType::Precipitation, 0, Date(2000, 1, 1), 0.0},
        {1, SerieType::Evapotranspiration, 0, Date(2000, 3, 1), 0.0},
        {1, SerieType::Precipitation, 0, Date(2000, 3, 1), 48.7},
        {1, SerieType::Precipitation, 0, Date(2004, 3, 1), 48.7},
        {3, SerieType::Evapotranspiration, 0, Date(2001, 4, 1), 0.0},
        {3, SerieType::Precipitation, 0, Date(2001, 4, 1), 0.0},
        // target volume, in order, 1.0 where no row reaches
        {1, SerieType::TargetVolume, 0, Date(2000, 1, 1), 0.45},
        {1, SerieType::TargetVolume, 0, Date(2002, 5, 1), 0.57},
        {1, SerieType::TargetVolume, 0, Date(2004, 12, 1), 0.47},
        {3, SerieType::TargetVolume, 0, Date(2003, 12, 1), 0.44},
        // demands, in order; 13 stays a demand for one value below 1000
        {13, SerieType::WaterDemand, 0, Date(2003, 3, 1), 999.0},
        {11, SerieType::WaterDemand, 0, Date(2000, 1, 1), 1.92},
        // per-state series
        {1, SerieType::TargetVolume, 1, Date(2000, 1, 1), 0.45},
        {1, SerieType::TargetVolume, 2, Date(2000, 1, 1), 0.65},
        {1, SerieType::TargetVolume, 3, Date(2000, 1, 1), 0.8},
        {2, SerieType::TargetVolume, 3, Date(2000, 1, 1), 0.83},
        {13, SerieType::WaterDemand, 3, Date(2003, 3, 1), 1035.0},
        {11, SerieType::WaterDemand, 1, Date(2000, 1, 1), 1.92},
    };
    // Reservoir 3's target rows end before 2004, so all twelve months of 2004 read the default
    // 1.0.
    for (unsigned int month = 1; month <= 12; ++month)
        facts.push_back({3, SerieType::TargetVolume, 0, Date(2004, static_cast<unsigned char>(month), 1), 1.0});
    // Every value is compared within 1e-9.
    expectSeries(scenario, facts);
    // The demands have no natural-flow rows.
    for (const unsigned int id : {11u, 12u, 13u, 14u})
        EXPECT_EQ(scenario->getElement(id)->getSerie(SerieType::NaturalAffluentFlow)->getInterval(), Interval()) << id;
}

TEST_F(SampleFactsTest, Sample2013Links) {
    const auto scenario = this->scenario(2013);
    ASSERT_NE(scenario, nullptr);
    // Nine links remain, one of them merged. The link named from 3 to 2 is gone, and the merged
    // one runs from 2 to 3 with capacity 22.
    expectLinks(scenario,
                {{"Trecho Orós - Junção Rio Salgado", 1, 21, false, 2.0, std::nullopt},
                 {"Trecho Junção Rio Salgado - Castanhão", 21, 2, false, 3.0, std::nullopt},
                 {"Canal Castanhão - Banabuiú", 2, 3, true, 5.0, 22.0},
                 {"Trecho Castanhão - Peixe Gordo", 2, 22, false, 4.0, std::nullopt},
                 {"Tomada Perímetro Jaguaribe-Apodi", 22, 11, false, 10.0, 8.5},
                 {"Adução Eixão das Águas", 2, 13, false, 1.5, 19.0},
                 {"Retorno Eixão das Águas", 13, 2, false, 0.0, std::nullopt},
                 {"Trecho Peixe Gordo - Foz", 22, 14, false, 0.0, std::nullopt},
                 {"Adutora Orós - Jaguaribe", 1, 12, false, 8.0, 0.6}},
                {"Canal Banabuiú - Castanhão"});
    const auto castanhao = as<Node>(scenario, 2);
    const auto banabuiu = as<Node>(scenario, 3);
    ASSERT_TRUE(castanhao && banabuiu);
    EXPECT_EQ(names(castanhao->getUpstreamLinks()),
              (std::vector<std::string>{"Trecho Junção Rio Salgado - Castanhão", "Retorno Eixão das Águas"}));
    // Reservoir 3 has no downstream links left, so the gone link left its lists too.
    EXPECT_TRUE(banabuiu->getDownstreamLinks().empty());
    // Links get the ids after the largest point id, in legacy order.
    const auto first = linkNamed(scenario, "Trecho Orós - Junção Rio Salgado");
    // The first link takes 23, the number right after point 22; the last takes 32.
    const auto last = linkNamed(scenario, "Adutora Orós - Jaguaribe");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->id, 23u);
    EXPECT_EQ(last->id, 32u);
}

TEST_F(SampleFactsTest, Sample2010Scenario) {
    const Import& import = imported(2010);
    ASSERT_EQ(import.result.code, 3) << import.result.message;
    EXPECT_FALSE(import.leftWorkFiles);
    std::vector<std::pair<long, long>> ticks;
    // Eighteen progress calls for this sample, (1, 18) through (18, 18).
    for (long value = 1; value <= 18; ++value) ticks.emplace_back(value, 18);
    EXPECT_EQ(import.calls, ticks);

    const auto scenario = this->scenario(2010);
    // March 1991 to February 1995 is 48 monthly dates.
    EXPECT_EQ(scenario->getInterval(), monthlyDates(3, 1991, 2, 1995));
    EXPECT_EQ(dates(scenario->getInterval()).size(), 48u);
    const auto states = stateConfiguration(*scenario, "test");
    EXPECT_EQ(states->getCurrentHydrologicalStateType().getName(), "Padrão");
    EXPECT_EQ(states->getXValues(), (std::vector<double>{0.25, 0.55, 1.0}));

    // The same counts per kind as the other sample, 18 elements in all, with different ids.
    EXPECT_EQ(scenario->getElements().size(), 18u);
    EXPECT_EQ(countByType(scenario), (std::map<int, int>{{0, 3}, {2, 3}, {6, 1}, {7, 2}, {10, 1}, {11, 8}}));
    for (const auto& [id, name] : std::vector<std::pair<unsigned int, std::string>>{
             {1, "Açude Fogareiro"}, {2, "Açude Quixeramobim"}, {3, "Perímetro Irrigado Quixeramobim"},
             {4, "Junção Rio Quixeramobim"}, {5, "Açude Pedras Brancas"}, {6, "Abastecimento de Quixadá"},
             {7, "Adutora do Sertão Central"}, {8, "Passagem Rio Banabuiú"}, {10, "Exutório Banabuiú"}}) {
        ASSERT_NE(scenario->getElement(id), nullptr) << name;
        EXPECT_EQ(scenario->getElement(id)->getName(), name);
    }
    // Id 9 has a row, but no element kind imports it.
    EXPECT_EQ(scenario->getElement(9), nullptr);  // a gauging point: no kind imports it
    EXPECT_NE(as<Reservoir>(scenario, 5), nullptr);
    EXPECT_NE(as<Junction>(scenario, 4), nullptr);
    EXPECT_NE(as<Junction>(scenario, 8), nullptr);
    expectPosition(scenario, 1, 455630, 9417480);
    EXPECT_NEAR(as<Node>(scenario, 1)->getX(), -39.4004, 1e-4);
    EXPECT_NEAR(as<Node>(scenario, 1)->getY(), -5.2700, 1e-4);

    const auto drain = as<DrainDemand>(scenario, 10);
    ASSERT_NE(drain, nullptr);
    expectPosition(scenario, 10, 505600.0, 9441200.0);
    // The drain's demand is 0.0 at every date here as well.
    for (const Date& date : dates(scenario->getInterval())) EXPECT_EQ(drain->getSerie(SerieType::WaterDemand)->getValue(date), 0.0);
    EXPECT_EQ(names(drain->getUpstreamLinks()), std::vector<std::string>{"Trecho Passagem - Exutório Banabuiú"});
    EXPECT_EQ(as<DrainDemand>(scenario, 7), nullptr);
    // Element 7 is an ordinary demand, code 2.
    EXPECT_EQ(static_cast<int>(scenario->getElement(7)->elementType.getCode()), 2);

    // Reservoirs 1 and 2 are system reservoirs; 5 is not.
    expectVolumes(scenario, {{1, 118.82, 5.9, 60.4, true}, {2, 54, 2.7, 31.25, true}, {5, 434.04, 21.7, 250, false}});
    EXPECT_EQ(cav(scenario, 1), (std::vector<std::vector<double>>{{215, 0, 0}, {225, 8.9, 25.3}, {232.5, 16.7, 118.82}}));
    // Elements 6 and 10 have no per-state priorities stated.
    expectPriorities(scenario, {{1, 4, {4, 4, 3}}, {2, 2, {2, 2, 2}}, {5, 1, {1, 1, 3}}, {3, 6, {6, 6, 7}},
                                {6, 1, {}}, {7, 3, {3, 4, 4}}, {10, 50, {}}});
}

TEST_F(SampleFactsTest, Sample2010Series) {
    const auto scenario = this->scenario(2010);
    ASSERT_NE(scenario, nullptr);
    // Values are compared within 1e-9, with state 0 for an element's own series and 1 to 3 for its
    // per-state series.
    expectSeries(scenario, {
        // natural flow, in order from the first Vazao row although the interval starts in March
        {1, SerieType::NaturalAffluentFlow, 0, Date(1991, 3, 1), 25.83},
        {1, SerieType::NaturalAffluentFlow, 0, Date(1991, 4, 1), 31.68},
        {1, SerieType::NaturalAffluentFlow, 0, Date(1995, 2, 1), 16.64},
        {5, SerieType::NaturalAffluentFlow, 0, Date(1991, 3, 1), 35.01},
        {4, SerieType::NaturalAffluentFlow, 0, Date(1994, 3, 1), 8.9},
        // evaporation by month, metres to millimetres
        {1, SerieType::Evapotranspiration, 0, Date(1991, 3, 1), 0.0},
        {1, SerieType::Precipitation, 0, Date(1991, 3, 1), 45.3},
        {1, SerieType::Evapotranspiration, 0, Date(1992, 1, 1), 101.2},
        {1, SerieType::Precipitation, 0, Date(1992, 1, 1), 0.0},
        {1, SerieType::Evapotranspiration, 0, Date(1995, 2, 1), 30.1},
        {5, SerieType::Evapotranspiration, 0, Date(1993, 4, 1), 0.0},
        {5, SerieType::Precipitation, 0, Date(1993, 4, 1), 0.0},
        // target volume by month
        {1, SerieType::TargetVolume, 0, Date(1991, 3, 1), 0.45},
        {1, SerieType::TargetVolume, 0, Date(1992, 1, 1), 0.4},
        {1, SerieType::TargetVolume, 0, Date(1995, 2, 1), 0.42},
        {2, SerieType::TargetVolume, 2, Date(1991, 3, 1), 0.67},
        {5, SerieType::TargetVolume, 3, Date(1995, 2, 1), 0.806},
        // demands by month; 7 stays a demand for its October value below 1000
        {3, SerieType::WaterDemand, 0, Date(1991, 3, 1), 0.21},
        {3, SerieType::WaterDemand, 2, Date(1991, 3, 1), 0.27},
        {7, SerieType::WaterDemand, 0, Date(1991, 10, 1), 999.0},
    });
}

// Uses the same link checks as the other sample, with one merged link and one link that must be
// gone.
TEST_F(SampleFactsTest, Sample2010Links) {
    const auto scenario = this->scenario(2010);
    ASSERT_NE(scenario, nullptr);
    // Link and point numbers overlap (link 4 and junction 4, link 10 and the drain 10), yet every
    // link finds its own ends; the link leaving reservoir 2 survives the merge, although its
    // number is higher.
    expectLinks(scenario,
                {{"Trecho Fogareiro - Quixeramobim", 1, 2, false, 3.0, std::nullopt},
                 {"Tomada Perímetro Irrigado Quixeramobim", 2, 3, false, 10.0, 3.0},
                 {"Trecho Quixeramobim - Junção", 2, 4, false, 2.0, std::nullopt},
                 {"Captação Adutora do Sertão Central", 4, 7, false, 5.0, 1.2},
                 {"Interligação Quixeramobim - Pedras Brancas", 2, 5, true, 4.0, 6.0},
                 {"Trecho Pedras Brancas - Passagem", 5, 8, false, 2.5, std::nullopt},
                 {"Adutora Pedras Brancas - Quixadá", 5, 6, false, 12.0, 0.45},
                 {"Retorno Adutora Quixadá", 6, 5, false, 0.0, std::nullopt},
                 {"Trecho Passagem - Exutório Banabuiú", 8, 10, false, 0.0, std::nullopt}},
                {"Interligação Pedras Brancas - Quixeramobim"});
}
}  // namespace
