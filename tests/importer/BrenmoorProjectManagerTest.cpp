/*
 * Checks BrenmoorProjectManager, the process-wide instance that runs a query program or mdb-export
 * against a project database. It reads the answer into a QueryResult, with rows grouped under the
 * number in their first field. The instance is made by the first getInstance with a path and
 * removed by cleanInstance, which every fixture's TearDown calls before ScratchDir's, so no test
 * sees another test's instance. query writes script.sh, runs it and parses query-result.txt, while
 * getTable runs the mdb-export found on PATH. Small shell programs and fake or real exporters
 * drive both, and the tests check parsing rules, the errors naming the query or table, and which
 * files are left.
 */
#include "importer/BrenmoorProjectManager.h"

#include "tests/importer/support/LegacyDatabase.h"
#include "tests/support/ExpectError.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using kovatest::ImportSession;
using kovatest::expectError;

// Reads a whole file into a string. A missing file gives an empty string, because the failed
// stream hands over no characters.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BrenmoorProjectManagerTest : public kovatest::ScratchDir {
protected:
    void TearDown() override {
        // Removes the instance and its work files while the scratch directory still exists.
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
};

TEST_F(BrenmoorProjectManagerTest, InstanceLivesFromFirstPathToClean) {
    // Before any path has been given, getInstance() throws.
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance(); },
                                    "BrenmoorProjectManager::getInstance(): database filename not initialized");
    BrenmoorProjectManager* first = BrenmoorProjectManager::getInstance("a.mdb");
    // A later path is ignored, and the first instance is returned.
    EXPECT_EQ(BrenmoorProjectManager::getInstance("b.mdb"), first);
    EXPECT_EQ(BrenmoorProjectManager::getInstance(), first);

    // The program only writes an answer. query leaves script.sh and query-result.txt behind, and
    // cleanInstance deletes both.
    first->setApiExecutable(kovatest::writeShellProgram("answer", "echo '1;x' > query-result.txt\n"));
    first->query("select 1", false);
    ASSERT_TRUE(fs::exists("script.sh"));
    ASSERT_TRUE(fs::exists("query-result.txt"));
    BrenmoorProjectManager::cleanInstance();
    EXPECT_FALSE(fs::exists("script.sh"));
    EXPECT_FALSE(fs::exists("query-result.txt"));
    EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error);
    // A second cleanInstance with no instance left must not throw.
    BrenmoorProjectManager::cleanInstance();
}

TEST_F(BrenmoorProjectManagerTest, ScriptIsOneLineOfSingleQuotedWords) {
    // A directly constructed manager, not the singleton, is used here only to write the script.
    BrenmoorProjectManager manager("/data/my project.mdb");
    manager.setApiExecutable("/opt/q");
    manager.buildScript("select * from T where Nome = 'it''s'", true);
    // Each word is wrapped in single quotes, and each quote inside it becomes '\'' (close, escaped
    // quote, reopen). So Nome = 'it''s' turns into Nome = '\''it'\'''\''s'\''. The flag ends the
    // line as 1 for true and 0 for false.
    EXPECT_EQ(fileText("script.sh"),
              "'/opt/q' '/data/my project.mdb' 'select * from T where Nome = '\\''it'\\'''\\''s'\\''' 1\n");
    manager.buildScript("select 1", false);
    EXPECT_EQ(fileText("script.sh"), "'/opt/q' '/data/my project.mdb' 'select 1' 0\n");
}

// Paths and SQL used to reach the shell inside double quotes, where $ and backquotes still act.
TEST_F(BrenmoorProjectManagerTest, ShellCharactersReachTheProgramUnchanged) {
    // Holds characters the shell treats specially unquoted or inside double quotes. They go into
    // the database path, the program path and the SQL alike.
    const std::string odd = "a b 'q' \"dq\" $HOME `false` \\ ;";
    const std::string database = (dir() / ("db " + odd + ".db")).string();
    kovatest::makeDatabase(database, {"CREATE TABLE T (Id INTEGER, Nome TEXT(40));",
                                      "INSERT INTO T VALUES (1, 'plain'), (2, '" + std::string("it''s $HOME `false` \"x\"") + "');"});
    const std::string program = (dir() / ("query " + odd)).string();
    // A symlink gives the query program an odd name without copying it.
    fs::create_symlink(kovatest::sqliteQueryProgram(), program);
    ImportSession session(database, program);

    const std::string sql = "select Id, Nome from T where Nome = 'it''s $HOME `false` \"x\"'";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(sql, true);
    // The doubled quote in the SQL literal is one quote in the stored text. $HOME and the
    // backquotes come back as written, not expanded.
    EXPECT_EQ(result, (QueryResult{{2, {{"2", "it's $HOME `false` \"x\""}}}}));
    // The log line holds the flag 1 and then the SQL exactly as passed.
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
    // The program copies answer.txt into query-result.txt, so each case controls the exact bytes
    // that query parses.
    std::ofstream("answer.txt") << GetParam().text;
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "cp answer.txt query-result.txt\n"));
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->query("select", false), GetParam().result);
}

// Keys ascend, and rows sharing a key keep file order (7: A then C). The first field stays in the
// row as text, so "  12x" keys 12 yet keeps its blanks and x. Carriage returns and empty fields
// are kept, empty lines give no row, and 4294967295 is the largest key.
INSTANTIATE_TEST_SUITE_P(Cases, ResultFileCases,
    ::testing::ValuesIn(std::vector<ResultFileCase>{
        {"keysAscendRowsKeepFileOrder", "7;A\n3;B\n7;C\n", {{3, {{"3", "B"}}}, {7, {{"7", "A"}, {"7", "C"}}}}},
        {"emptyFile", "", {}},
        {"lastLineWithoutNewline", "1;a\n2;b", {{1, {{"1", "a"}}}, {2, {{"2", "b"}}}}},
        {"blanksBeforeKeyAndTextAfterIt", "  12x;v\n", {{12, {{"  12x", "v"}}}}},
        {"carriageReturnStays", "1;x\r\n", {{1, {{"1", "x\r"}}}}},
        {"emptyFieldsKept", "1;;a;\n", {{1, {{"1", "", "a", ""}}}}},
        {"emptyLinesHoldNoRow", "\n5;a\n\n", {{5, {{"5", "a"}}}}},
        {"largestId", "4294967295;m\n", {{4294967295u, {{"4294967295", "m"}}}}},
        // A field that begins with '"' is quoted text: ';' and line breaks in it are text, "" is one '"'.
        {"quotedFieldHoldsSemicolonAndLineBreaks", "1;\"a;b\nc\r\nd\";e\n2;f\n",
         {{1, {{"1", "a;b\nc\r\nd", "e"}}}, {2, {{"2", "f"}}}}},
        {"forgedRowInsideAQuotedName", "12;\"P;1;2\n12;Qaaa\";541220.7;9348905.1\n",
         {{12, {{"12", "P;1;2\n12;Qaaa", "541220.7", "9348905.1"}}}}},
        {"doubledQuoteIsOne", "2;\"say \"\"hi\"\"\";x\n", {{2, {{"2", "say \"hi\"", "x"}}}}},
        {"nameWhollyInQuotes", "3;\"\"\"Orós\"\"\"\n", {{3, {{"3", "\"Orós\""}}}}},
        {"emptyQuotedField", "4;\"\";x\n", {{4, {{"4", "", "x"}}}}},
        {"quotedKey", "\"5\";y\n", {{5, {{"5", "y"}}}}},
        {"quotedLastFieldWithoutNewline", "6;\"z;\"", {{6, {{"6", "z;"}}}}},
        {"semicolonAtTheVeryEnd", "7;", {{7, {{"7", ""}}}}},
        // A field that does not begin with '"' is taken unchanged, as a bare-value program writes it.
        {"quotesInsideABareFieldStay", "8;a\"b\"\n", {{8, {{"8", "a\"b\""}}}}},
    }),
    [](const auto& info) { return info.param.name; });

struct UnreadableAnswerCase {
    std::string name;
    std::string text;
    std::string what;
};

class UnreadableAnswerCases : public kovatest::ScratchDir, public ::testing::WithParamInterface<UnreadableAnswerCase> {
protected:
    void TearDown() override {
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
};

// What the format cannot hold is an error, never a guessed value.
TEST_P(UnreadableAnswerCases, IsAnErrorNamingTheQuery) {
    std::ofstream("answer.txt") << GetParam().text;
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "cp answer.txt query-result.txt\n"));
    // Each unreadable answer is a runtime_error whose message names the file, the fault and the
    // query.
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select * from Pontos", false); },
                                    GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableAnswerCases,
    ::testing::ValuesIn(std::vector<UnreadableAnswerCase>{
        {"quoteNeverClosed", "1;\"a;b\n2;c\n",
         "BrenmoorProjectManager::query: query-result.txt ends inside a quoted field for \"select * from Pontos\""},
        {"textAfterTheClosingQuote", "1;\"Velho\" Chico;2\n",
         "BrenmoorProjectManager::query: query-result.txt has text after the closing quote of a quoted field "
         "for \"select * from Pontos\""},
    }),
    [](const auto& info) { return info.param.name; });

// The Part's signature became a three-parameter member with a default, so a program built
// against the Part's signature no longer linked.
TEST_F(BrenmoorProjectManagerTest, PartSignatureOfQueryIsAMemberOfItsOwn) {
    // This assignment compiles only if a member with exactly these two parameters exists. A
    // three-parameter member with a default argument does not match this pointer type.
    QueryResult (BrenmoorProjectManager::*partQuery)(const std::string&, bool) = &BrenmoorProjectManager::query;
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "echo '1;x' > query-result.txt\n"));
    // Calling through the member pointer must give the same answer as a direct two-argument call.
    EXPECT_EQ((BrenmoorProjectManager::getInstance()->*partQuery)("select 1", false), (QueryResult{{1, {{"1", "x"}}}}));
}

TEST_F(BrenmoorProjectManagerTest, KeyThatIsNoUnsignedNumberThrows) {
    struct KeyCase { std::string text; bool isRange; };
    // x and an empty key have no digits, so they give invalid_argument. 4294967296 is one past the
    // unsigned 32-bit maximum and -1 is negative, so both give out_of_range.
    for (const KeyCase& c : std::vector<KeyCase>{{"x;1\n", false}, {";1\n", false}, {"4294967296;1\n", true}, {"-1;1\n", true}}) {
        std::ofstream("answer.txt") << c.text;
        ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "cp answer.txt query-result.txt\n"));
        if (c.isRange) expectError<std::out_of_range>([] { BrenmoorProjectManager::getInstance()->query("q", false); }, "stoul");
        else expectError<std::invalid_argument>([] { BrenmoorProjectManager::getInstance()->query("q", false); }, "stoul");
    }
}

// A broken installation was reported as a successful query without rows.
TEST_F(BrenmoorProjectManagerTest, CommandTheShellCannotRunThrows) {
    const std::string notExecutable = (dir() / "plain-file").string();
    std::ofstream(notExecutable) << "echo\n";
    // A missing file and a file without execute permission must both give the same runtime_error.
    for (const std::string& program : {(dir() / "missing").string(), notExecutable}) {
        ImportSession session("x.mdb", program);
        expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select", false); },
                                        "BrenmoorProjectManager::query: cannot run the query program");
    }
}

struct FailingProgramCase {
    std::string name;
    std::string body;  // of the query program, a shell script
    std::string what;
};

class FailingQueryProgramCases : public kovatest::ScratchDir, public ::testing::WithParamInterface<FailingProgramCase> {
protected:
    void TearDown() override {
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
};

// Exit statuses were not examined and a missing answer read as no rows, so a failing program
// gave an empty table, or the answer an earlier query had left, as a successful query.
TEST_P(FailingQueryProgramCases, IsAnErrorNamingTheQuery) {
    // A leftover answer is written first. A query that read it would return row 9 and report no
    // error.
    std::ofstream("query-result.txt") << "9;old\n";
    ImportSession session("x.mdb", kovatest::writeShellProgram("program", GetParam().body));
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select * from Res", false); },
                                    GetParam().what);
}

// Status 1 is an error even after an answer was written. A signal and an exit with 0 but no answer
// file are errors too, each naming the query.
INSTANTIATE_TEST_SUITE_P(Cases, FailingQueryProgramCases,
    ::testing::ValuesIn(std::vector<FailingProgramCase>{
        {"exitsOneAfterAnAnswer", "echo '4;late' > query-result.txt\nexit 1\n",
         "BrenmoorProjectManager::query: the query program exited with status 1 for \"select * from Res\""},
        // The shell that runs the script reports the signal as status 128 + 11.
        {"killedBySegmentationFault", "kill -SEGV $$\n",
         "BrenmoorProjectManager::query: the query program exited with status 139 for \"select * from Res\""},
        {"interruptedWithItsShells", kovatest::interruptingProgramBody(),
         "BrenmoorProjectManager::query: the query program was killed by signal 2 for \"select * from Res\""},
        {"writesNothing", "exit 0\n",
         "BrenmoorProjectManager::query: the query program wrote no query-result.txt for \"select * from Res\""},
    }),
    [](const auto& info) { return info.param.name; });

// With SIGCHLD ignored, system() runs the command but cannot learn how it ended (-1, ECHILD):
// every query used to fail although the program had answered.
TEST_F(BrenmoorProjectManagerTest, IgnoredChildSignalsJudgeByTheResultFile) {
    kovatest::IgnoredChildSignals ignored;
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "echo '1;x' > query-result.txt\n"));
    // With SIGCHLD ignored, the answer file decides. The first program wrote one and succeeds;
    // exit 1 below writes none and fails.
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->query("select 1", false), (QueryResult{{1, {{"1", "x"}}}}));
    BrenmoorProjectManager::getInstance()->setApiExecutable(kovatest::writeShellProgram("fails", "exit 1\n"));
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select 1", false); },
                                    "BrenmoorProjectManager::query: the query program wrote no query-result.txt for \"select 1\"");

    std::ofstream("export.csv") << "2;\"y\"\n";
    {
        kovatest::FakeExportOnPath answers(kovatest::writeShellProgram("export", "cat export.csv\n"));
        // getTable under the same condition accepts the export's standard output as the table.
        EXPECT_EQ(BrenmoorProjectManager::getInstance()->getTable("T"), (QueryResult{{2, {{"2", "y"}}}}));
    }
    kovatest::FakeExportOnPath fails(kovatest::writeShellProgram("export-fails", "echo '3;z'\nexit 1\n"));
    // The failing export printed a row, yet the error reports that it wrote no query-result.txt.
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->getTable("T"); },
                                    "BrenmoorProjectManager::getTable: mdb-export wrote no query-result.txt for table \"T\"");
}

// The stale answer used to be read when it could not be removed, and an empty directory of that
// name was removed as if it were an answer.
TEST_F(BrenmoorProjectManagerTest, ResultFileNameThatIsADirectoryIsAnError) {
    // A directory under the result name is never read or removed. Both query and getTable report
    // it, and it still exists after cleanInstance.
    fs::create_directory("query-result.txt");
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "echo '1;x' > query-result.txt\n"));
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select 1", false); },
                                    "BrenmoorProjectManager::query: query-result.txt is a directory for \"select 1\"");
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("export", "echo '1;x'\n"));
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->getTable("T"); },
                                    "BrenmoorProjectManager::getTable: query-result.txt is a directory for table \"T\"");
    BrenmoorProjectManager::cleanInstance();
    EXPECT_TRUE(fs::is_directory("query-result.txt"));
}

// The query line used to be written through a link named script.sh into the link's target,
// which was then made executable.
TEST_F(BrenmoorProjectManagerTest, LinkNamedScriptIsReplacedNotFollowed) {
    std::ofstream("victim.txt") << "keep\n";
    // script.sh starts as a link to a file that must stay unchanged and must not become
    // executable.
    fs::create_symlink("victim.txt", "script.sh");
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "echo '1;x' > query-result.txt\n"));
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->query("select 1", false), (QueryResult{{1, {{"1", "x"}}}}));
    EXPECT_FALSE(fs::is_symlink("script.sh"));
    EXPECT_EQ(fileText("victim.txt"), "keep\n");
    EXPECT_EQ(fs::status("victim.txt").permissions() & fs::perms::owner_exec, fs::perms::none);

    fs::remove("script.sh");
    // A dangling link: writing through it would create made-through-link.
    fs::create_symlink("made-through-link", "script.sh");  // dangling
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->query("select 1", false), (QueryResult{{1, {{"1", "x"}}}}));
    EXPECT_FALSE(fs::exists("made-through-link"));
}

// An unwritable script.sh used to run whatever file of that name was there.
TEST_F(BrenmoorProjectManagerTest, UnwritableScriptThrowsAndRunsNothing) {
    fs::create_directory("script.sh");
    ImportSession session("x.mdb", kovatest::sqliteQueryProgram());
    // A directory named script.sh makes buildScript throw, and the empty queryLog shows that the
    // query program never ran.
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->query("select 1", false); },
                                    "BrenmoorProjectManager::buildScript: script.sh is a directory");
    EXPECT_TRUE(kovatest::queryLog().empty());
}

TEST_F(BrenmoorProjectManagerTest, TableExportSendsItsFlagsAndReadsQuotedText) {
    const std::string database = (dir() / "my db.db").string();
    // The values hold a semicolon, quotes and a line break, and the dates a time part and a NULL.
    kovatest::makeDatabase(database, {
        "CREATE TABLE Tk_Gerais (Codigo INTEGER, Nome TEXT(80), Inicio DATE, Fim DATE, Anos INTEGER);",
        "INSERT INTO Tk_Gerais VALUES (1, 'Rio; \"Alto\"', '2000-03-15 08:30:00', '2004-12-01', 5);",
        "INSERT INTO Tk_Gerais VALUES (1, 'duas\nlinhas', NULL, '1999-01-31', 2);"});
    // A FakeExportOnPath without a program; exportLog then records the arguments it was given.
    kovatest::FakeExportOnPath onPath;
    ImportSession session(database);
    const QueryResult result = BrenmoorProjectManager::getInstance()->getTable("Tk_Gerais");
    EXPECT_EQ(kovatest::exportLog(),
              std::vector<std::string>{database + " -d ; -H -T %d/%m/%Y -D %d/%m/%Y Tk_Gerais"});
    // Dates come back as dd/mm/yyyy without the time, NULL as an empty field, and both rows keep
    // file order under key 1.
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

// mdb-export's standard error went to export-errors.txt in the working directory: a user's file
// of that name was overwritten and then deleted by every export.
TEST_F(BrenmoorProjectManagerTest, ExportTouchesNoFileButTheResult) {
    // A user's file with the name export-errors.txt must survive every export unchanged.
    std::ofstream("export-errors.txt") << "the user's own\n";
    ImportSession session("x.mdb");
    {
        kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("export", "echo '1;\"a\"'\n"));
        EXPECT_EQ(BrenmoorProjectManager::getInstance()->getTable("T"), (QueryResult{{1, {{"1", "a"}}}}));
    }
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("export-fails", "echo 'Error: broken' >&2\nexit 1\n"));
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->getTable("T"); },
                                    "BrenmoorProjectManager::getTable: mdb-export exited with status 1 for table \"T\": "
                                    "Error: broken");
    BrenmoorProjectManager::cleanInstance();
    EXPECT_EQ(fileText("export-errors.txt"), "the user's own\n");
    std::vector<std::string> names;
    // After cleanInstance the directory holds only what the test made. No result file or error
    // file of the manager is left.
    for (const auto& entry : fs::directory_iterator(dir())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"export", "export-errors.txt", "export-fails", "fake-bin"}));
}

// MDBICONV in the environment gave names in its character set; the locale could change how
// numbers are written.
TEST_F(BrenmoorProjectManagerTest, ExportRunsWithUtf8NamesAndTheCLocaleWhateverTheEnvironment) {
    setenv("MDBICONV", "ISO-8859-1", 1);
    setenv("LC_ALL", "pt_BR.ISO-8859-1", 1);
    // The fake echoes both variables, so the row shows the environment that mdb-export actually
    // ran with.
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("export", "echo \"1;$MDBICONV;$LC_ALL\"\n"));
    ImportSession session("x.mdb");
    const QueryResult result = BrenmoorProjectManager::getInstance()->getTable("T");
    // Unset here so that later tests in the process do not inherit them.
    unsetenv("MDBICONV");
    unsetenv("LC_ALL");
    // UTF-8 and C.UTF-8 replace the values set above.
    EXPECT_EQ(result, (QueryResult{{1, {{"1", "UTF-8", "C.UTF-8"}}}}));
}

// A ';' in a quoted text used to split the field and shift every field after it.
TEST_P(ExportedCsvCases, QuotesGoAndTheirTextStaysWhole) {
    // Unlike a query answer, an exported field drops quotes found outside a quoted part: ab"c"d
    // becomes abcd.
    std::ofstream("export.csv") << GetParam().text;
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("export", "cat export.csv\n"));
    ImportSession session("x.mdb");
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->getTable("T"), GetParam().result);
}

// Quoted text keeps its semicolons and line breaks, and "" becomes one quote. Carriage returns
// stay, and empty lines give no row.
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
    // The fake is made only to create fake-bin and to give PATH back afterwards. Its mdb-export is
    // then removed, so PATH finds none.
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("unused", ""));  // gives PATH back at the end
    fs::remove(dir() / "fake-bin" / "mdb-export");
    setenv("PATH", (dir() / "fake-bin").c_str(), 1);
    ImportSession session("x.mdb");
    // A stale answer must not be taken for the table when mdb-export cannot run.
    std::ofstream("query-result.txt") << "9;old\n";
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->getTable("T"); },
                                    "BrenmoorProjectManager::getTable: cannot run mdb-export");
}

class FailingExportCases : public kovatest::ScratchDir, public ::testing::WithParamInterface<FailingProgramCase> {
protected:
    void TearDown() override {
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
};

// Neither the exit status nor the standard error of mdb-export was looked at, and MDB Tools
// reports a damaged row only on standard error, exits 0 and leaves the row out.
TEST_P(FailingExportCases, IsAnErrorNamingTheTable) {
    // A stale answer is written first, so reading it instead of failing would return row 9.
    std::ofstream("query-result.txt") << "9;old\n";
    kovatest::FakeExportOnPath onPath(kovatest::writeShellProgram("export", GetParam().body));
    ImportSession session("x.mdb");
    expectError<std::runtime_error>([] { BrenmoorProjectManager::getInstance()->getTable("Tk_Gerais"); }, GetParam().what);
}

// Status 0 is still an error when standard error holds more than a notice. Its lines are joined
// with "; " and blank ones dropped, so first, empty, second gives "first; second".
INSTANTIATE_TEST_SUITE_P(Cases, FailingExportCases,
    ::testing::ValuesIn(std::vector<FailingProgramCase>{
        {"exitsOne", "echo '1;x'\necho 'Error: Table Tk_Gerais does not exist in this database.' >&2\nexit 1\n",
         "BrenmoorProjectManager::getTable: mdb-export exited with status 1 for table \"Tk_Gerais\": "
         "Error: Table Tk_Gerais does not exist in this database."},
        {"exitsOneSilently", "exit 1\n", "BrenmoorProjectManager::getTable: mdb-export exited with status 1 for table \"Tk_Gerais\""},
        {"interruptedWithItsShell", kovatest::interruptingProgramBody(),
         "BrenmoorProjectManager::getTable: mdb-export was killed by signal 2 for table \"Tk_Gerais\""},
        {"damageReportedWithStatusZero", "echo '1;x'\necho 'warning: Invalid page buffer detected in mdb_crack_row.' >&2\n",
         "BrenmoorProjectManager::getTable: mdb-export reported an error for table \"Tk_Gerais\": "
         "warning: Invalid page buffer detected in mdb_crack_row."},
        {"unknownTextWithStatusZero", "echo '1;x'\nprintf 'first\\n\\nsecond\\n' >&2\n",
         "BrenmoorProjectManager::getTable: mdb-export reported an error for table \"Tk_Gerais\": first; second"},
    }),
    [](const auto& info) { return info.param.name; });

// Gives the column count of the row that holds text (as UTF-16) an impossible value, as a
// damaged data page would: MDB Tools 1.0 then leaves the row out and only warns.
void damageRowHolding(const std::string& path, const std::string& text) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string wide;
    // Encodes the text as UTF-16LE by following each byte with a zero byte. This is valid only for
    // single-byte characters.
    for (char c : text) wide += std::string{c, '\0'};
    const std::size_t at = bytes.find(wide);
    ASSERT_NE(at, std::string::npos);
    // Rounds down to the start of the 4096-byte page that holds the match.
    const std::size_t page = at / 4096 * 4096;
    // Reads the little-endian 16-bit word at an offset in the file bytes.
    const auto word = [&](std::size_t offset) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[offset]) | static_cast<unsigned char>(bytes[offset + 1]) << 8);
    };
    std::size_t rowStart = 0;
    // Takes the word at page offset 12 as the row count and the words from offset 14 as row
    // starts, keeping 13 bits of each. The largest start not after the match is the row that holds
    // the text.
    for (std::size_t row = 0; row < word(page + 12); ++row) {
        const std::size_t start = word(page + 14 + 2 * row) & 0x1fff;
        if (page + start <= at && start > rowStart) rowStart = start;
    }
    // 0 means no row start was found before the text.
    ASSERT_NE(rowStart, 0u);
    // clear resets the end-of-file state that the full read left, so the seek and write can
    // succeed.
    file.clear();
    file.seekp(static_cast<std::streamoff>(page + rowStart));
    file.write("\xff\xff", 2);
}

struct RealExportCase {
    std::string name;
    // The path is relative to the working directory. It may begin with '-' to test that it is
    // passed as a path.
    std::string database;  // made in the working directory from the 2013 sample
    std::string environment;  // NAME=value set for the export, or empty
    std::string table;
    std::string what;      // empty: the general row is read
};

class RealExportCases : public kovatest::ScratchDir, public ::testing::WithParamInterface<RealExportCase> {
protected:
    void TearDown() override {
        BrenmoorProjectManager::cleanInstance();
        // Cases set MDBOPTS or MDBICONV; unsetting them here keeps them from reaching later tests.
        unsetenv("MDBOPTS");
        unsetenv("MDBICONV");
        ScratchDir::TearDown();
    }
};

// The installed mdb-export: what it says on standard error decides, a notice aside; a path that
// begins with '-' used to be read as an option.
TEST_P(RealExportCases, EndInTheRowsOrAnError) {
    const RealExportCase& c = GetParam();
    const std::string sample = kovatest::fixturePath("legacy/sample2013.mdb");
    // cutShort keeps only the first 200000 bytes, so the pages past that point are missing.
    if (c.name == "cutShort") {
        std::ifstream in(sample, std::ios::binary);
        std::string bytes(200000, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(c.database, std::ios::binary) << bytes;
    } else {
        fs::copy_file(sample, c.database);
        if (c.name == "damagedRow") damageRowHolding(c.database, "Sistema Jaguaribe");
    }
    if (!c.environment.empty()) {
        // The environment text is split at its first '='.
        const std::size_t equals = c.environment.find('=');
        setenv(c.environment.substr(0, equals).c_str(), c.environment.substr(equals + 1).c_str(), 1);
    }
    ImportSession session(c.database);
    if (!c.what.empty()) {
        expectError<std::runtime_error>([&c] { BrenmoorProjectManager::getInstance()->getTable(c.table); }, c.what);
        return;
    }
    const QueryResult result = BrenmoorProjectManager::getInstance()->getTable(c.table);
    // The general table has a single row, keyed 1, with eleven fields.
    ASSERT_EQ(result.size(), 1u);
    const std::vector<std::string>& row = result.at(1).front();
    EXPECT_EQ(row, (std::vector<std::string>{"1", "Sistema Jaguaribe-Banabuiú",
                                              "Estudo de operação integrada dos açudes Orós, Castanhão e Banabuiú", "3",
                                              "Equipe de Planejamento", "01/01/2000", "5", "Mensal", "0", "1", "14/06/2013"}));
}

// A notice about ignored MDBOPTS options is no error, MDBICONV is overridden, and names beginning
// with '-' are read as paths. A damaged row, a cut file and a missing table are errors that carry
// mdb-export's standard error lines joined by "; ".
INSTANTIATE_TEST_SUITE_P(Cases, RealExportCases,
    ::testing::ValuesIn(std::vector<RealExportCase>{
        {"sample", "sample.mdb", "", "Tk_Gerais", ""},
        {"noticeOfIgnoredOptions", "sample.mdb", "MDBOPTS=use_index:no_memo", "Tk_Gerais", ""},
        // Names came in the character set MDBICONV named.
        {"otherCharacterSetInMdbiconv", "sample.mdb", "MDBICONV=ISO-8859-1", "Tk_Gerais", ""},
        {"leadingDash", "-sample.mdb", "", "Tk_Gerais", ""},
        {"leadingDashesLikeAnOption", "--help", "", "Tk_Gerais", ""},
        {"damagedRow", "sample.mdb", "", "Tk_Gerais",
         "BrenmoorProjectManager::getTable: mdb-export reported an error for table \"Tk_Gerais\": "
         "warning: Invalid page buffer detected in mdb_crack_row."},
        {"cutShort", "cut.mdb", "", "BrnVazNat",
         "BrenmoorProjectManager::getTable: mdb-export exited with status 1 for table \"BrnVazNat\": "
         "offset 200704 is beyond EOF; mdb_read_table: Unable to read page 49; "
         "Error: Table BrnVazNat does not exist in this database."},
        {"noSuchTable", "sample.mdb", "", "Nope",
         "BrenmoorProjectManager::getTable: mdb-export exited with status 1 for table \"Nope\": "
         "Error: Table Nope does not exist in this database."},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(BrenmoorProjectManagerTest, PathBeginningWithADashReachesMdbExportAsAPath) {
    kovatest::makeDatabase("-project.db", {"CREATE TABLE T (Id INTEGER);", "INSERT INTO T VALUES (5);"});
    kovatest::FakeExportOnPath onPath;
    ImportSession session("-project.db");
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->getTable("T"), (QueryResult{{5, {{"5"}}}}));
    // A relative path beginning with '-' goes out as ./-project.db, so mdb-export cannot take it
    // for an option.
    EXPECT_EQ(kovatest::exportLog(), std::vector<std::string>{"./-project.db -d ; -H -T %d/%m/%Y -D %d/%m/%Y T"});
}

// A flag is no id: True stored as -1 keys its row rather than failing the key conversion.
TEST_F(BrenmoorProjectManagerTest, AnswerKeyedByAFlagKeysZeroAndNonZero) {
    std::ofstream("answer.txt") << "-1;a\n0;b\n4294967296;c\n";
    ImportSession session("x.mdb", kovatest::writeShellProgram("answer", "cp answer.txt query-result.txt\n"));
    // With FirstField::Flag, a first field of zero keys 0 and any other number keys 1. So -1 and
    // 4294967296 both go to key 1, in file order.
    EXPECT_EQ(BrenmoorProjectManager::getInstance()->query("select", false, BrenmoorProjectManager::FirstField::Flag),
              (QueryResult{{0, {{"0", "b"}}}, {1, {{"-1", "a"}, {"4294967296", "c"}}}}));
    std::ofstream("answer.txt") << "x;a\n";
    // A first field that is not a number is still an error: invalid_argument from the signed
    // conversion.
    expectError<std::invalid_argument>(
        [] { BrenmoorProjectManager::getInstance()->query("select", false, BrenmoorProjectManager::FirstField::Flag); },
        "stol");
}
}  // namespace
