#include "importer/BrenmoorProjectManager.h"

#include "tests/importer/support/LegacyDatabase.h"
#include "tests/support/ExpectError.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using kovatest::ImportSession;
using kovatest::expectError;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BrenmoorProjectManagerTest : public kovatest::ScratchDir {
protected:
    void TearDown() override {
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
};

TEST_F(BrenmoorProjectManagerTest, InstanceLivesFromFirstPathToClean) {
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance(); },
                                    "BrenmoorProjectManager::getInstance(): database filename not initialized");
    BrenmoorProjectManager* first = BrenmoorProjectManager::getInstance("a.mdb");
    EXPECT_EQ(BrenmoorProjectManager::getInstance("b.mdb"), first);
    EXPECT_EQ(BrenmoorProjectManager::getInstance(), first);

    first->setApiExecutable(kovatest::writeShellProgram("answer", "echo '1;x' > query-result.txt\n"));
    first->query("select 1", false);
    ASSERT_TRUE(fs::exists("script.sh"));
    ASSERT_TRUE(fs::exists("query-result.txt"));
    BrenmoorProjectManager::cleanInstance();
    EXPECT_FALSE(fs::exists("script.sh"));
    EXPECT_FALSE(fs::exists("query-result.txt"));
    EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error);
    BrenmoorProjectManager::cleanInstance();
}

TEST_F(BrenmoorProjectManagerTest, ScriptIsOneLineOfSingleQuotedWords) {
    BrenmoorProjectManager manager("/data/my project.mdb");
    manager.setApiExecutable("/opt/q");
    manager.buildScript("select * from T where Nome = 'it''s'", true);
    EXPECT_EQ(fileText("script.sh"),
              "'/opt/q' '/data/my project.mdb' 'select * from T where Nome = '\\''it'\\'''\\''s'\\''' 1\n");
    manager.buildScript("select 1", false);
    EXPECT_EQ(fileText("script.sh"), "'/opt/q' '/data/my project.mdb' 'select 1' 0\n");
}

// Paths and SQL used to reach the shell inside double quotes, where $ and backquotes still act.
TEST_F(BrenmoorProjectManagerTest, ShellCharactersReachTheProgramUnchanged) {
    const std::string odd = "a b 'q' \"dq\" $HOME `false` \\ ;";
    const std::string database = (dir() / ("db " + odd + ".db")).string();
    kovatest::makeDatabase(database, {"CREATE TABLE T (Id INTEGER, Nome TEXT(40));",
                                      "INSERT INTO T VALUES (1, 'plain'), (2, '" + std::string("it''s $HOME `false` \"x\"") + "');"});
    const std::string program = (dir() / ("query " + odd)).string();
    fs::create_symlink(kovatest::sqliteQueryProgram(), program);
    ImportSession session(database, program);

    const std::string sql = "select Id, Nome from T where Nome = 'it''s $HOME `false` \"x\"'";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(sql, true);
    EXPECT_EQ(result, (QueryResult{{2, {{"2", "it's $HOME `false` \"x\""}}}}));
    EXPECT_EQ(kovatest::queryLog(), std::vector<std::string>{"1 " + sql});
}

struct ResultFileCase {
    std::string name;
    std::string text;
    QueryResult result;
};

class ResultFileCases : public kovatest::ScratchDir, public ::testing::WithParamInterface<ResultFileCase> {
protected:
    void TearDown() override {
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
};

TEST_P(ResultFileCases, ReadsRowsByKey) {
    std::ofstream("answer.txt") << GetParam().text;
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "cp answer.txt query-result.txt\n"));
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->query("select", false), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultFileCases,
    ::testing::ValuesIn(std::vector<ResultFileCase>{
        {"keysAscendRowsKeepFileOrder", "7;A\n3;B\n7;C\n", {{3, {{"3", "B"}}}, {7, {{"7", "A"}, {"7", "C"}}}}},
        {"emptyFile", "", {}},
        {"lastLineWithoutNewline", "1;a\n2;b", {{1, {{"1", "a"}}}, {2, {{"2", "b"}}}}},
        {"blanksBeforeKeyAndTextAfterIt", "  12x;v\n", {{12, {{"  12x", "v"}}}}},
        {"carriageReturnStays", "1;x\r\n", {{1, {{"1", "x\r"}}}}},
        {"emptyFieldsKept", "1;;a;\n", {{1, {{"1", "", "a", ""}}}}},
        {"emptyLinesHoldNoRow", "\n5;a\n\n", {{5, {{"5", "a"}}}}},
        {"quotesStayInPlainAnswers", "1;\"a\"\n", {{1, {{"1", "\"a\""}}}}},
        {"largestId", "4294967295;m\n", {{4294967295u, {{"4294967295", "m"}}}}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(BrenmoorProjectManagerTest, KeyThatIsNoUnsignedNumberThrows) {
    struct KeyCase { std::string text; bool isRange; };
    for (const KeyCase& c : std::vector<KeyCase>{{"x;1\n", false}, {";1\n", false}, {"4294967296;1\n", true}, {"-1;1\n", true}}) {
        std::ofstream("answer.txt") << c.text;
        ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "cp answer.txt query-result.txt\n"));
        if (c.isRange) expectError<std::out_of_range>([] { BrenmoorProjectManager::getInstance()->query("q", false); }, "stoul");
        else expectError<std::invalid_argument>([] { BrenmoorProjectManager::getInstance()->query("q", false); }, "stoul");
    }
}

// A result file left by an earlier query was read again when the program wrote none.
TEST_F(BrenmoorProjectManagerTest, ProgramThatWritesNothingGivesNoRows) {
    std::ofstream("query-result.txt") << "9;old\n";
    ImportSession session("x.mdb", kovatest::writeShellProgram("silent", "exit 0\n"));
    EXPECT_TRUE(BrenmoorProjectManager::getInstance()->query("select", false).empty());
    std::ofstream("query-result.txt") << "9;old\n";
    EXPECT_TRUE(BrenmoorProjectManager::getInstance()->query("select", false).empty());
}

// A broken installation was reported as a successful query without rows.
TEST_F(BrenmoorProjectManagerTest, CommandTheShellCannotRunThrows) {
    const std::string notExecutable = (dir() / "plain-file").string();
    std::ofstream(notExecutable) << "echo\n";
    for (const std::string& program : {(dir() / "missing").string(), notExecutable}) {
        ImportSession session("x.mdb", program);
        expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select", false); },
                                        "BrenmoorProjectManager::query: cannot run the query program");
    }
}

TEST_F(BrenmoorProjectManagerTest, OtherExitStatusesAreNotExamined) {
    ImportSession session("x.mdb", kovatest::writeShellProgram("fails", "echo '4;late' > query-result.txt\nexit 3\n"));
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->query("select", false), (QueryResult{{4, {{"4", "late"}}}}));
}

// An unwritable script.sh used to run whatever file of that name was there.
TEST_F(BrenmoorProjectManagerTest, UnwritableScriptThrowsAndRunsNothing) {
    fs::create_directory("script.sh");
    ImportSession session("x.mdb", kovatest::sqliteQueryProgram());
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select 1", false); },
                                    "BrenmoorProjectManager::buildScript: cannot write script.sh");
    EXPECT_TRUE(kovatest::queryLog().empty());
}

TEST_F(BrenmoorProjectManagerTest, TableExportSendsItsFlagsAndReadsQuotedText) {
    const std::string database = (dir() / "my db.db").string();
    kovatest::makeDatabase(database, {
        "CREATE TABLE Tk_Gerais (Codigo INTEGER, Nome TEXT(80), Inicio DATE, Fim DATE, Anos INTEGER);",
        "INSERT INTO Tk_Gerais VALUES (1, 'Rio; \"Alto\"', '2000-03-15 08:30:00', '2004-12-01', 5);",
        "INSERT INTO Tk_Gerais VALUES (1, 'duas\nlinhas', NULL, '1999-01-31', 2);"});
    kovatest::FakeExportOnPath onPath;
    ImportSession session(database);
    const QueryResult result = BrenmoorProjectManager::getInstance()->getTable("Tk_Gerais");
    EXPECT_EQ(kovatest::exportLog(),
              std::vector<std::string>{database + " -d ; -H -T %d/%m/%Y -D %d/%m/%Y Tk_Gerais"});
    EXPECT_EQ(result, (QueryResult{{1, {{"1", "Rio; \"Alto\"", "15/03/2000", "01/12/2004", "5"},
                                        {"1", "duas\nlinhas", "", "31/01/1999", "2"}}}}));
}

struct CsvCase {
    std::string name;
    std::string text;
    QueryResult result;
};

class ExportedCsvCases : public kovatest::ScratchDir, public ::testing::WithParamInterface<CsvCase> {
protected:
    void TearDown() override {
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
};

// A ';' in a quoted text used to split the field and shift every field after it.
TEST_P(ExportedCsvCases, QuotesGoAndTheirTextStaysWhole) {
    std::ofstream("export.csv") << GetParam().text;
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("export", "cat export.csv\n"));
    ImportSession session("x.mdb");
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->getTable("T"), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportedCsvCases,
    ::testing::ValuesIn(std::vector<CsvCase>{
        {"semicolonInsideQuotes", "1;\"a;b\";7\n", {{1, {{"1", "a;b", "7"}}}}},
        {"doubledQuoteKeptAsOne", "2;\"say \"\"hi\"\"\";x\n", {{2, {{"2", "say \"hi\"", "x"}}}}},
        {"lineBreakInsideQuotes", "3;\"a\nb\";c\n4;d\n", {{3, {{"3", "a\nb", "c"}}}, {4, {{"4", "d"}}}}},
        {"emptyQuotedField", "5;\"\";e\n", {{5, {{"5", "", "e"}}}}},
        {"strayQuotesOutsideTextDropped", "6;ab\"c\"d\n", {{6, {{"6", "abcd"}}}}},
        {"quotedKey", "\"8\";h\n", {{8, {{"8", "h"}}}}},
        {"lastRowWithoutNewline", "9;i", {{9, {{"9", "i"}}}}},
        {"carriageReturnStays", "10;j\r\n", {{10, {{"10", "j\r"}}}}},
        {"emptyFileAndEmptyLines", "\n\n", {}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(BrenmoorProjectManagerTest, MissingMdbExportThrows) {
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("unused", ""));  // gives PATH back at the end
    fs::remove(dir() / "fake-bin" / "mdb-export");
    setenv("PATH", (dir() / "fake-bin").c_str(), 1);
    ImportSession session("x.mdb");
    std::ofstream("query-result.txt") << "9;old\n";
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->getTable("T"); },
                                    "BrenmoorProjectManager::getTable: cannot run mdb-export");
}
}  // namespace
