#include "tests/importer/support/LegacyDatabase.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MdbQueryTest : public kovatest::ScratchDir {
protected:
    // Runs mdb-query with args and returns its exit status; its standard error goes to said.
    int run(const std::vector<std::string>& args) {
        std::string command = shellWord(kovatest::mdbQueryProgram());
        for (const std::string& a : args) command += " " + shellWord(a);
        const int status = std::system((command + " 2> stderr.txt").c_str());
        said = fileText("stderr.txt");
        fs::remove("stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> filesHere() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::string sample2013 = kovatest::fixturePath("legacy/sample2013.mdb");
    std::string said;
};

TEST_F(MdbQueryTest, WritesRowsWithoutHeaderOrBlankLine) {
    ASSERT_EQ(run({sample2013, "select NumPonto, Nome, Coord_X, Coord_Y from Tk_Pas_FEA", "0"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"),
              "21;Junção Rio Salgado;516388.6;9301507.9\n22;Passagem Peixe Gordo;588712.3;9421840.25\n");
    EXPECT_EQ(said, "");
    ASSERT_EQ(run({sample2013, "select * from BrnFrontEH where EstHidr = 2", "1"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"), "2;0.6;Normal\n");
}

TEST_F(MdbQueryTest, NoRowsGiveAnEmptyFileAfresh) {
    std::ofstream("query-result.txt") << "9;old\n";
    ASSERT_EQ(run({sample2013, "select NumPonto from Tk_Pas_FEA where NumPonto = 5", "0"}), 0) << said;
    EXPECT_TRUE(fs::exists("query-result.txt"));
    EXPECT_EQ(fileText("query-result.txt"), "");
}

TEST_F(MdbQueryTest, DatabasePathWithShellCharacters) {
    const std::string database = (dir() / "a b 'q' $HOME `x`.mdb").string();
    fs::copy_file(sample2013, database);
    ASSERT_EQ(run({database, "select NumPonto from Tk_Pas_FEA where Nome = 'Junção Rio Salgado'", "0"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"), "21\n");
}

struct FailureCase {
    std::string name;
    std::string database;  // empty: the 2013 sample
    std::string sql;
    std::string message;   // mdb-query's own line on standard error
};

class MdbQueryFailures : public MdbQueryTest, public ::testing::WithParamInterface<FailureCase> {};

// mdb-sql exits 0 on all of these; a WHERE on a column the table lacks even answers every row.
TEST_P(MdbQueryFailures, WriteNothingAndExitNonZero) {
    const FailureCase& c = GetParam();
    std::ofstream("query-result.txt") << "9;old\n";
    EXPECT_EQ(run({c.database.empty() ? sample2013 : c.database, c.sql, "0"}), 1);
    EXPECT_NE(said.find("mdb-query: " + c.message), std::string::npos) << said;
    EXPECT_EQ(fileText("query-result.txt"), "9;old\n");
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"query-result.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MdbQueryFailures,
    ::testing::ValuesIn(std::vector<FailureCase>{
        {"unknownTable", "", "select * from Nope", "Nope is not a table in this database"},
        {"unknownSelectedColumn", "", "select Bogus from Tk_Pas_FEA", "Column Bogus not found"},
        {"unknownWhereColumn", "", "select NumPonto from Tk_Pas_FEA where Bogus = 1",
         "column Bogus not found in Tk_Pas_FEA"},
        {"unknownColumnAfterAnd", "", "select NumPonto from Tk_Pas_FEA where NumPonto = 21 and Bogus = 2",
         "column Bogus not found in Tk_Pas_FEA"},
        {"syntaxError", "", "selec x", "Error at Line : syntax error"},
        {"missingDatabase", "/nonexistent/x.mdb", "select * from T", "cannot read /nonexistent/x.mdb"},
        {"twoLines", "", "select NumPonto\nfrom Tk_Pas_FEA", "the SQL text must be one line"},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(MdbQueryTest, WhereOnKnownColumnsAnyCaseAndLiterals) {
    ASSERT_EQ(run({sample2013, "select NumPonto from Tk_Pas_FEA where numponto = 22 and Nome like 'Pass%'", "0"}), 0)
        << said;
    EXPECT_EQ(fileText("query-result.txt"), "22\n");
}

TEST_F(MdbQueryTest, BadArgumentsShowUsage) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {sample2013, "select 1"}, {sample2013, "select 1", "2"}, {sample2013, "select 1", "0", "x"}}) {
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(said.rfind("usage: mdb-query DATABASE SQL FLAG\n", 0), 0u) << said;
    }
    EXPECT_FALSE(fs::exists("query-result.txt"));
}
}  // namespace
