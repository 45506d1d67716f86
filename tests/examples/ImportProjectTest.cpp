#include "tests/examples/RunProgram.h"
#include "tests/importer/support/LegacyDatabase.h"
#include "tests/support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace kovatest;
using Json = nlohmann::ordered_json;

std::vector<std::string> keys(const Json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
}

// The example on the sample projects with its default query program. Each generation is imported
// once per test process, on first use, and shared by the tests that read it.
class ImportProjectSampleTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        if (!workDir.empty()) fs::remove_all(workDir);
    }

    static const ProgramRun& run(int generation) {
        if (runs.count(generation) == 0) {
            if (workDir.empty()) {
                char pattern[] = "/tmp/import-project-XXXXXX";
                workDir = mkdtemp(pattern);
            }
            const std::string sample = fixturePath("legacy/sample" + std::to_string(generation) + ".mdb");
            runs[generation] = runProgram({KOVA_IMPORT_PROJECT, std::to_string(generation), sample}, workDir);
            summaries[generation] = Json::parse(runs[generation].out, nullptr, false);
        }
        return runs[generation];
    }

    static const Json& summary(int generation) {
        run(generation);
        return summaries[generation];
    }

    static const Json& element(int generation, unsigned int id) {
        for (const Json& each : summary(generation)["scenario"]["elements"]) {
            if (each["id"] == id && each["type"] != 10 && each["type"] != 11) return each;
        }
        throw std::runtime_error("no node " + std::to_string(id));
    }

    // The values of the series of one type.
    static const Json& series(const Json& element, int type) {
        for (const Json& each : element["series"]) {
            if (each["type"] == type) return each["values"];
        }
        throw std::runtime_error("no series of type " + std::to_string(type));
    }

    static inline fs::path workDir;
    static inline std::map<int, ProgramRun> runs;
    static inline std::map<int, Json> summaries;
};

TEST_F(ImportProjectSampleTest, PrintsOneJsonDocumentAndProgress) {
    for (const int generation : {2010, 2013}) {
        const ProgramRun& run = ImportProjectSampleTest::run(generation);
        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_FALSE(summary(generation).is_discarded()) << run.out;
        EXPECT_EQ(summary(generation)["code"], 3);
        EXPECT_EQ(summary(generation)["message"], "Importação realizada com sucesso");
        // The progress line is rewritten at every tick and ends with the bar's total.
        const std::string total = generation == 2010 ? "18" : "15";
        EXPECT_NE(run.err.find("\rImporting: step " + total + " of " + total + "\n"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(workDir / "script.sh"));
        EXPECT_FALSE(fs::exists(workDir / "query-result.txt"));
    }
}

// Scripts rely on the keys and their order; keys that do not apply to an element are left out.
TEST_F(ImportProjectSampleTest, KeysFollowTheDocumentedFormat) {
    const std::map<int, std::vector<std::string>> keysByType = {
        {0, {"id", "type", "name", "x", "y", "upstream", "downstream", "priority", "statePriorities", "reservoir", "series",
             "stateSeries"}},
        {2, {"id", "type", "name", "x", "y", "upstream", "downstream", "priority", "statePriorities", "series", "stateSeries"}},
        {6, {"id", "type", "name", "x", "y", "upstream", "downstream", "priority", "statePriorities", "series", "stateSeries"}},
        {7, {"id", "type", "name", "x", "y", "upstream", "downstream", "series"}},
        {10, {"id", "type", "name", "from", "to", "bidirectional", "series"}},
        {11, {"id", "type", "name", "from", "to", "bidirectional", "series"}},
    };
    for (const int generation : {2010, 2013}) {
        EXPECT_EQ(keys(summary(generation)), (std::vector<std::string>{"code", "message", "scenario"}));
        const Json& scenario = summary(generation)["scenario"];
        EXPECT_EQ(keys(scenario), (std::vector<std::string>{"name", "interval", "states", "elements"}));
        EXPECT_EQ(keys(scenario["interval"]), (std::vector<std::string>{"begin", "end"}));
        EXPECT_EQ(keys(scenario["states"]), (std::vector<std::string>{"type", "xValues"}));
        for (const Json& each : scenario["elements"]) {
            const int type = each["type"];
            ASSERT_EQ(keysByType.count(type), 1u) << each["name"];
            EXPECT_EQ(keys(each), keysByType.at(type)) << each["name"];
            for (const Json& serie : each["series"]) EXPECT_EQ(keys(serie), (std::vector<std::string>{"type", "unit", "values"}));
            if (each.contains("reservoir")) {
                EXPECT_EQ(keys(each["reservoir"]), (std::vector<std::string>{"maximumVolume", "minimumVolume", "initialVolume",
                                                                              "cav", "hydrologicalSystem"}));
            }
            if (each.contains("stateSeries")) {
                EXPECT_EQ(each["stateSeries"].size(), each["statePriorities"].size());
                for (const Json& state : each["stateSeries"]) EXPECT_EQ(keys(state), (std::vector<std::string>{"priority", "values"}));
            }
        }
    }
}

TEST_F(ImportProjectSampleTest, Sample2013Summary) {
    const Json& scenario = summary(2013)["scenario"];
    EXPECT_EQ(scenario["interval"], Json({{"begin", "01/01/2000"}, {"end", "01/12/2004"}}));
    EXPECT_EQ(scenario["states"], Json({{"type", 1}, {"xValues", {0.3, 0.6, 1.0}}}));

    const Json& drain = element(2013, 14);
    EXPECT_EQ(drain["type"], 6);
    EXPECT_EQ(drain["name"], "Foz do Jaguaribe");
    EXPECT_EQ(drain["priority"], 99);
    EXPECT_EQ(series(drain, 5), Json({{"01/2000", 0.0}}));  // the drain's own series, not the table's

    const Json& eixao = element(2013, 13);
    EXPECT_EQ(eixao["type"], 2);
    EXPECT_EQ(eixao["statePriorities"], Json({7, 8, 9}));
    EXPECT_EQ(series(eixao, 5)["03/2003"], 999.0);
    EXPECT_EQ(series(eixao, 5).size(), 60u);
    EXPECT_EQ(eixao["stateSeries"][2]["values"]["03/2003"], 1035.0);
    EXPECT_EQ(element(2013, 11)["stateSeries"][0]["values"]["01/2000"], 1.92);
    EXPECT_EQ(series(element(2013, 21), 2)["03/2000"], 137.97);

    const Json& oros = element(2013, 1);
    EXPECT_EQ(oros["reservoir"], Json({{"maximumVolume", 1940.0}, {"minimumVolume", 115.2}, {"initialVolume", 1203.5},
                                       {"cav", {{170.0, 0.0, 0.0}, {180.0, 45.3, 180.5}, {190.0, 102.6, 915.2}, {199.5, 190.1, 1940.0}}},
                                       {"hydrologicalSystem", true}}));
    EXPECT_EQ(oros["stateSeries"][1]["priority"], 3);
    EXPECT_EQ(oros["stateSeries"][1]["values"]["01/2000"], 0.65);
    // The merged pair: link 103 (id 25) stays, bidirectional; 104 is gone from its ends' lists.
    const Json* merged = nullptr;
    for (const Json& each : scenario["elements"]) {
        if (each["name"] == "Canal Castanhão - Banabuiú") merged = &each;
        EXPECT_NE(each["name"], "Canal Banabuiú - Castanhão");
    }
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ((*merged)["type"], 10);
    EXPECT_EQ((*merged)["bidirectional"], true);
    EXPECT_EQ((*merged)["from"], 2);
    EXPECT_EQ((*merged)["to"], 3);
    EXPECT_EQ(element(2013, 3)["upstream"], Json({(*merged)["id"]}));
    EXPECT_EQ(element(2013, 3)["downstream"], Json::array());
    EXPECT_EQ(scenario["elements"].size(), 18u);
}

TEST_F(ImportProjectSampleTest, Sample2010Summary) {
    const Json& scenario = summary(2010)["scenario"];
    EXPECT_EQ(scenario["interval"], Json({{"begin", "01/03/1991"}, {"end", "01/02/1995"}}));
    EXPECT_EQ(scenario["states"], Json({{"type", 1}, {"xValues", {0.25, 0.55, 1.0}}}));
    EXPECT_EQ(element(2010, 10)["type"], 6);
    EXPECT_EQ(element(2010, 10)["priority"], 50);
    EXPECT_EQ(element(2010, 7)["type"], 2);
    EXPECT_EQ(element(2010, 3)["statePriorities"], Json({6, 6, 7}));
    EXPECT_EQ(series(element(2010, 3), 5)["03/1991"], 0.21);
    EXPECT_EQ(element(2010, 3)["stateSeries"][1]["values"]["03/1991"], 0.27);
    for (const Json& each : scenario["elements"]) EXPECT_NE(each["name"], "Posto Fluviométrico Quixeramobim");
}

// Series values are keyed by month in time order, across year ends: the 2010 sample runs from
// March 1991 to February 1995.
TEST_F(ImportProjectSampleTest, SeriesMonthsComeInTimeOrder) {
    std::vector<std::string> months;
    for (int i = 0; i < 48; ++i) {
        char month[8];
        std::snprintf(month, sizeof month, "%02d/%04d", (2 + i) % 12 + 1, 1991 + (2 + i) / 12);
        months.push_back(month);
    }
    const Json& flow = series(element(2010, 1), 2);
    EXPECT_EQ(keys(flow), months);
    EXPECT_EQ(flow["03/1991"], 25.83);
    EXPECT_EQ(flow["04/1991"], 31.68);
    EXPECT_EQ(flow["02/1995"], 16.64);
}

// With MDBOPTS=use_index, MDB Tools prints a notice on standard error; the query program took it
// for an error and the samples lost tables. With MDBICONV naming another character set, names
// came in its bytes, or with '?' for every accent.
TEST_F(ImportProjectSampleTest, EnvironmentChangesNothing) {
    for (const std::string setting : {"MDBOPTS=use_index", "MDBICONV=ISO-8859-1", "MDBICONV=ASCII", "LC_ALL=C"}) {
        for (const int generation : {2010, 2013}) {
            const ProgramRun& plain = run(generation);
            const std::string sample = fixturePath("legacy/sample" + std::to_string(generation) + ".mdb");
            const ProgramRun changed = runProgram({"env", setting, KOVA_IMPORT_PROJECT, std::to_string(generation), sample}, workDir);
            EXPECT_EQ(changed.status, 0) << changed.err;
            EXPECT_EQ(changed.out, plain.out) << setting << " " << generation;
        }
    }
}

struct HostileValueCase {
    std::string name;
    int generation;
    std::string text, replacement;  // in the sample, with as many characters
    unsigned int renamedNode;       // the node whose name text was; 0: the import is as without the change
};

class HostileValueCases : public ImportProjectSampleTest, public ::testing::WithParamInterface<HostileValueCase> {};

// The query answers held values bare, so a ';' or a line break in a text could not be told from
// the answer's own: a multi-line description failed every 2010 import, a ';' in a text the import
// never reads failed it too, and a name holding both gave code 3 with a demand named "P" at UTM
// (1, 2). Now each import is the sample's own, with the one name as stored.
TEST_P(HostileValueCases, ImportAsStored) {
    const HostileValueCase& c = GetParam();
    Json expected = summary(c.generation);  // the sample's own import, which also makes workDir
    const fs::path copy = workDir / ("sample-" + c.name + ".mdb");
    writePatchedSample(fixturePath("legacy/sample" + std::to_string(c.generation) + ".mdb"), copy.string(), c.text,
                       c.replacement);
    const ProgramRun patched = runProgram({KOVA_IMPORT_PROJECT, std::to_string(c.generation), copy.string()}, workDir);
    fs::remove(copy);
    ASSERT_EQ(patched.status, 0) << patched.err;
    for (Json& each : expected["scenario"]["elements"]) {
        if (c.renamedNode != 0 && each["id"] == c.renamedNode && each["type"] != 10 && each["type"] != 11) {
            ASSERT_EQ(each["name"], c.text);
            each["name"] = c.replacement;
        }
    }
    const Json actual = Json::parse(patched.out, nullptr, false);
    EXPECT_EQ(Json::diff(expected, actual), Json::array()) << patched.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileValueCases, ::testing::ValuesIn(std::vector<HostileValueCase>{
    // Texts the import never reads: the general description (a memo) and the towns of "select * from Pontos".
    {"lineBreakInTheGeneralDescription2010", 2010, "Estudo de alocação", "Estudo\nde alocação", 0},
    {"semicolonInTheGeneralDescription2010", 2010, "Estudo de alocação", "Estudo;de alocação", 0},
    {"lineBreakInATown2010", 2010, "Açude FogareiroQuixeramobim", "Açude FogareiroQuixe\r\nmobim", 0},
    {"semicolonInATown2010", 2010, "Açude FogareiroQuixeramobim", "Açude FogareiroQuixe;amobim", 0},
    // A state description of "select * from BrnFrontEH", and the general description that mdb-export gives.
    {"lineBreakInAStateDescription2013", 2013, "Normal", "Nor\nal", 0},
    {"semicolonInAStateDescription2013", 2013, "Normal", "Nor;al", 0},
    {"everythingInTheGeneralDescription2013", 2013, "Estudo de operação", "Estudo;\"e\noperação", 0},
    // Names that are read.
    {"semicolonInAName2010", 2010, "Açude Fogareiro", "Açude;Fogareiro", 1},
    {"semicolonInAName2013", 2013, "Passagem Peixe Gordo", "Passagem;Peixe Gordo", 22},
    {"forgedRowInAName2010", 2010, "Abastecimento de Quixadá", "P;3;1;2;M\n7;Qaaaaaaaaaaa", 6},
    {"forgedRowInAName2013", 2013, "Abastecimento de Jaguaribe", "P;1;2\n12;Qaaaaaaaaaaaaaaaa", 12},
    {"quoteInAName2010", 2010, "Açude Quixeramobim", "Açude\"Quixeramobim", 2},
    {"quoteInAName2013", 2013, "Açude Castanhão", "Açude\"Castanhão", 2},
    {"nameWhollyInQuotes2010", 2010, "Açude Pedras Brancas", "\"Açude Pedras Branc\"", 5},
    {"nameWhollyInQuotes2013", 2013, "Açude Orós", "\"Açude Or\"", 1},
  }), [](const auto& info) { return info.param.name; });

// A description memo of 1 MiB or more failed every 2010 import: the query program refused the
// answer of "select * from DefGerais", although the import never reads the memo.
TEST_F(ImportProjectSampleTest, LongDescriptionImportsAsWithout) {
    const Json& expected = summary(2010);  // also makes workDir
    std::string description;
    while (description.size() < 1100000) description += "Estudo de alocação;\nnegociada do Alto Banabuiú. ";
    const fs::path copy = workDir / "sample-longDescription.mdb";
    writeLongMemoSample(fixturePath("legacy/sample2010.mdb"), copy.string(), "Estudo de alocação negociada do Alto Banabuiú",
                        description);
    const ProgramRun patched = runProgram({KOVA_IMPORT_PROJECT, "2010", copy.string()}, workDir);
    fs::remove(copy);
    ASSERT_EQ(patched.status, 0) << patched.err;
    EXPECT_EQ(Json::diff(expected, Json::parse(patched.out, nullptr, false)), Json::array()) << patched.err;
}

// One change to a table's columns after its rows were written: a column dropped (its name) or
// added. The rows stay as written, holding the dropped column or lacking the added one.
struct ColumnChange {
    std::string table;
    std::variant<std::string, LegacyColumn> change;
};

struct ChangedColumnsCase {
    std::string name;
    int generation;
    std::vector<ColumnChange> changes;  // made one after another on one copy
};

class ChangedColumnsCases : public ImportProjectSampleTest, public ::testing::WithParamInterface<ChangedColumnsCase> {};

// The query program refused every WHERE on a table whose columns changed after its rows were written: no import.
TEST_P(ChangedColumnsCases, ImportAsWithout) {
    const ChangedColumnsCase& c = GetParam();
    const Json& expected = summary(c.generation);  // the sample's own import, which also makes workDir
    const fs::path copy = workDir / ("sample-" + c.name + ".mdb");
    std::string from = fixturePath("legacy/sample" + std::to_string(c.generation) + ".mdb");
    for (const ColumnChange& each : c.changes) {
        if (const auto* dropped = std::get_if<std::string>(&each.change)) {
            writeDroppedColumnSample(from, copy.string(), each.table, *dropped);
        } else {
            writeAddedColumnSample(from, copy.string(), each.table, std::get<LegacyColumn>(each.change));
        }
        from = copy.string();
    }
    const ProgramRun changed = runProgram({KOVA_IMPORT_PROJECT, std::to_string(c.generation), copy.string()}, workDir);
    fs::remove(copy);
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_EQ(Json::diff(expected, Json::parse(changed.out, nullptr, false)), Json::array()) << changed.err;
}

// The tables the import reads through a WHERE, each changed where the import does not look: the
// importer reads by position, so a column may go only from after the fields it reads, or from a
// query that names its columns; an added one comes last, an empty field at the end of "select *".
INSTANTIATE_TEST_SUITE_P(Cases, ChangedColumnsCases, ::testing::ValuesIn(std::vector<ChangedColumnsCase>{
    // "select * from Pontos where Tipo = n" reads [1], [3], [4]; "select Dem, Demd from DemEH where
    // EstHidr = n": without Mes, Demd is third in the table but keeps its fourth bit of each row's null mask.
    {"droppedColumns2010", 2010, {{"Pontos", "Municipio"}, {"DemEH", "Mes"}}},
    {"addedColumns2010", 2010,
     {{"Pontos", LegacyColumn{"Bacia", 10, 40}}, {"Pontos", LegacyColumn{"Ativo", 1}}, {"DemEH", LegacyColumn{"Fator", 7}}}},
    // "select NumPto, Valor from ... where EstHidr = n" of both tables.
    {"droppedColumns2013", 2013, {{"BrnDemDemSC", "Data"}, {"BrnResVmetaSC", "Data"}}},
    {"addedColumns2013", 2013, {{"BrnDemDemSC", LegacyColumn{"Origem", 4}}, {"BrnResVmetaSC", LegacyColumn{"Revisao", 8}}}},
  }), [](const auto& info) { return info.param.name; });

class ImportProjectTest : public ScratchDir {};

TEST_F(ImportProjectTest, BadArgumentsShowTheUsage) {
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {KOVA_IMPORT_PROJECT}, {KOVA_IMPORT_PROJECT, "2013"}, {KOVA_IMPORT_PROJECT, "2011", "project.mdb"},
             {KOVA_IMPORT_PROJECT, "2013", "project.mdb", "program", "extra"}}) {
        const ProgramRun run = runProgram(words, dir());
        EXPECT_EQ(run.status, 2) << words.size();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("usage: import-project 2010|2013 DATABASE [QUERY_PROGRAM]\n", 0), 0u) << run.err;
    }
}

// Codes other than 3 are results too: a summary without scenario, exit status 0.
TEST_F(ImportProjectTest, ProjectWithoutGeneralRowGivesCode2AndNoScenario) {
    makeDatabase("empty.db", {readFixture("importer/schema2010.sql")});
    const ProgramRun run = runProgram({KOVA_IMPORT_PROJECT, "2010", "empty.db", sqliteQueryProgram()}, dir());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out), Json({{"code", 2}, {"message", "Projeto inválido"}, {"scenario", nullptr}}));
}

TEST_F(ImportProjectTest, ImportErrorGoesToStandardErrorWithStatus1) {
    const ProgramRun run = runProgram({KOVA_IMPORT_PROJECT, "2010", "project.mdb", (dir() / "no-such-program").string()}, dir());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("import-project: BrenmoorProjectManager::query: cannot run the query program\n"),
              std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir() / "script.sh"));
}
}  // namespace
