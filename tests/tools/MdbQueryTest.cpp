#include "tests/importer/support/LegacyDatabase.h"
#include "tests/importer/support/ProgramControl.h"
#include "tests/importer/support/SpecialFiles.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;
using kovatest::deviceFile;
using kovatest::makeDirectory;
using kovatest::makeFifo;
using kovatest::makeSocket;
using kovatest::writeLongMemoSample;
using kovatest::writePatchedSample;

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

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const std::string sample2013 = kovatest::fixturePath("legacy/sample2013.mdb");

// The 2013 sample keeps its text in UTF-16LE.
std::string utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Databases that MDB Tools cannot read whole, and paths that name no database; each returns the
// path, most of them made in the working directory.
std::string missingDatabase() { return "/nonexistent/x.mdb"; }

std::string notADatabase() {
    writeFile("text.mdb", "not a database\n");
    return "text.mdb";
}

std::string cutShort() {
    writeFile("cut.mdb", fileText(sample2013).substr(0, 200000));
    return "cut.mdb";
}

// The first row of Tk_Pas_FEA's data page (the 4096-byte page holding its names) claims 0x7fff
// columns: MDB Tools warns, drops the row and goes on.
std::string damagedPage() {
    std::string bytes = fileText(sample2013);
    const std::size_t name = bytes.find(utf16("Passagem Peixe Gordo"));
    if (name == std::string::npos) throw std::runtime_error("Tk_Pas_FEA's names are not in the sample");
    const std::size_t page = name / 4096 * 4096;
    if (bytes[page] != 1 || bytes[page + 12] != 2) throw std::runtime_error("not Tk_Pas_FEA's data page");
    const std::size_t firstRow = page + (static_cast<unsigned char>(bytes[page + 14]) |
                                         (static_cast<unsigned char>(bytes[page + 15]) & 0x1f) << 8);
    bytes[firstRow] = '\xff';
    bytes[firstRow + 1] = '\x7f';
    writeFile("damaged.mdb", bytes);
    return "damaged.mdb";
}

// Sets an environment variable while it lives; the old value comes back afterwards.
class EnvironmentValue {
public:
    EnvironmentValue(const std::string& name, const std::string& value) : name(name) {
        const char* old = std::getenv(name.c_str());
        hadValue = old != nullptr;
        if (hadValue) oldValue = old;
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~EnvironmentValue() {
        if (hadValue) setenv(name.c_str(), oldValue.c_str(), 1);
        else unsetenv(name.c_str());
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    std::string name, oldValue;
    bool hadValue = false;
};

class MdbQueryTest : public kovatest::ScratchDir {
protected:
    // Runs mdb-query with args, after the shell text before (a cd, a ulimit), and returns its exit
    // status; its standard error goes to said.
    int run(const std::vector<std::string>& args, const std::string& before = "") {
        std::string command = before + shellWord(kovatest::mdbQueryProgram());
        for (const std::string& a : args) command += " " + shellWord(a);
        const fs::path errors = dir() / "stderr.txt";
        const int status = std::system((command + " 2> " + shellWord(errors.string())).c_str());
        said = fileText(errors.string());
        fs::remove(errors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> filesIn(const fs::path& where) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> filesHere() const { return filesIn(dir()); }

    // Puts a directory "bin" first on PATH, for a program named mdb-sql to stand in front of the real one.
    std::string binOnPath() {
        fs::create_directory("bin");
        path.emplace("PATH", (dir() / "bin").string() + ":" + std::getenv("PATH"));
        return "bin/mdb-sql";
    }

    std::string said;
    std::optional<EnvironmentValue> path;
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

// A relative path that begins with '-' was taken by mdb-sql as an option.
TEST_F(MdbQueryTest, DatabasePathBeginningWithADash) {
    for (const std::string name : {"-leading.mdb", "--help"}) {
        fs::copy_file(sample2013, name);
        ASSERT_EQ(run({name, "select NumPonto from Tk_Pas_FEA where Nome = 'Junção Rio Salgado'", "0"}), 0) << said;
        EXPECT_EQ(fileText("query-result.txt"), "21\n") << name;
        EXPECT_EQ(said, "");
    }
}

struct FailureCase {
    std::string name;
    std::string (*database)();  // nullptr: the 2013 sample
    std::string sql;
    std::string message;  // mdb-query's whole standard error, without "mdb-query: " and the newline
};

class MdbQueryFailures : public MdbQueryTest, public ::testing::WithParamInterface<FailureCase> {};

// MDB Tools reports all of these only by printing them; a WHERE on a column the table lacks even
// answers every row.
TEST_P(MdbQueryFailures, WriteNothingAndExitNonZero) {
    const FailureCase& c = GetParam();
    const std::string database = c.database ? c.database() : sample2013;
    std::ofstream("query-result.txt") << "9;old\n";
    EXPECT_EQ(run({database, c.sql, "0"}), 1);
    EXPECT_EQ(said, "mdb-query: " + c.message + "\n");
    EXPECT_EQ(fileText("query-result.txt"), "9;old\n");
    if (database.find('/') == std::string::npos) fs::remove_all(database);  // made here, not /dev/null
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"query-result.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MdbQueryFailures,
    ::testing::ValuesIn(std::vector<FailureCase>{
        {"unknownTable", nullptr, "select * from Nope", "Nope is not a table in this database"},
        {"unknownTableWithWhere", nullptr, "select * from Nope where X = 1", "Nope is not a table in this database"},
        {"unknownSelectedColumn", nullptr, "select Bogus from Tk_Pas_FEA", "Column Bogus not found"},
        {"unknownWhereColumn", nullptr, "select NumPonto from Tk_Pas_FEA where Bogus = 1",
         "column Bogus not found in Tk_Pas_FEA"},
        {"unknownColumnAfterAnd", nullptr, "select NumPonto from Tk_Pas_FEA where NumPonto = 21 and Bogus = 2",
         "column Bogus not found in Tk_Pas_FEA"},
        // A name in double quotes or brackets was taken for a literal, or for a keyword.
        {"columnInQuotes", nullptr, "select NumPonto from Tk_Pas_FEA where \"Bogus\" = 1",
         "column Bogus not found in Tk_Pas_FEA"},
        {"tableInQuotes", nullptr, "select NumPonto from \"Tk_Pas_FEA\" where Bogus = 1",
         "column Bogus not found in Tk_Pas_FEA"},
        {"keywordInBrackets", nullptr, "select NumPonto from Tk_Pas_FEA where [Like] = 1", "column Like not found in Tk_Pas_FEA"},
        {"nullInBrackets", nullptr, "select NumPonto from Tk_Pas_FEA where [Null] is null", "column Null not found in Tk_Pas_FEA"},
        {"whereSyntax", nullptr, "select NumPonto from Tk_Pas_FEA where (NumPonto = 21)", "syntax error in the WHERE at ("},
        {"whereTypes", nullptr, "select NumPonto from Tk_Pas_FEA where Nome = 21",
         "cannot compare text column Nome with a number"},
        {"emptyWhere", nullptr, "select NumPonto from Tk_Pas_FEA where", "Error at Line : syntax error"},
        {"syntaxError", nullptr, "selec x", "Error at Line : syntax error"},
        {"missingDatabase", missingDatabase, "select * from T",
         "cannot read /nonexistent/x.mdb: No such file or directory"},
        {"notADatabase", notADatabase, "select * from Tk_Pas_FEA", "cannot open text.mdb as an Access database"},
        {"cutShort", cutShort, "select * from BrnVazNat", "offset 200704 is beyond EOF"},
        // Damage that MDB Tools only warns about: it drops the row and goes on.
        {"damagedPage", damagedPage, "select NumPonto, Nome from Tk_Pas_FEA",
         "warning: Invalid page buffer detected in mdb_crack_row."},
        // mdb-sql blocked for ever opening the FIFO.
        {"fifo", makeFifo, "select * from Tk_Pas_FEA", "cannot read fifo.mdb: not a regular file"},
        {"directory", makeDirectory, "select * from Tk_Pas_FEA", "cannot read directory.mdb: not a regular file"},
        {"device", deviceFile, "select * from Tk_Pas_FEA", "cannot read /dev/null: not a regular file"},
        {"socket", makeSocket, "select * from Tk_Pas_FEA", "cannot read socket.mdb: not a regular file"},
        // Regression: the first ended with a segmentation fault, the second answered every row (atoi gave 100).
        {"percentPastThirtyTwoBits", nullptr, "select top 4294967296 percent NumPonto from Tk_Pas_FEA where NumPonto > 0",
         "Percent values must be between 0 and 100"},
        {"percentWrappingTo100", nullptr, "select top 4294967396 percent NumPonto from Tk_Pas_FEA",
         "Percent values must be between 0 and 100"},
        {"percentPast100", nullptr, "select top 101 percent NumPonto from Tk_Pas_FEA", "Percent values must be between 0 and 100"},
        {"negativePercent", nullptr, "select top -1 percent NumPonto from Tk_Pas_FEA", "Percent values must be between 0 and 100"},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(MdbQueryTest, WhereOnKnownColumnsAnyCaseAndLiterals) {
    ASSERT_EQ(run({sample2013, "select NumPonto from Tk_Pas_FEA where numponto = 22 and Nome like 'Pass%'", "0"}), 0)
        << said;
    EXPECT_EQ(fileText("query-result.txt"), "22\n");
}

// Line breaks were refused while the SQL went to mdb-sql as lines of a session.
TEST_F(MdbQueryTest, SqlOverSeveralLinesIsOneQuery) {
    ASSERT_EQ(run({sample2013, "select NumPonto\nfrom Tk_Pas_FEA\r\nwhere Nome like 'Pass%'", "0"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"), "22\n");
}

struct QuotedValueCase {
    std::string name;
    std::string stored;  // in place of "Passagem Peixe Gordo", as many characters
    std::string field;   // how the answer writes it
};

class MdbQueryQuotedValues : public MdbQueryTest, public ::testing::WithParamInterface<QuotedValueCase> {};

// mdb-sql printed values bare, so a ';' or a line break in a text could not be told from the
// answer's own: such rows were refused, and a line holding as many ';' as a row passed for one.
TEST_P(MdbQueryQuotedValues, ValueIsWrittenSoThatItReadsBackAsStored) {
    writePatchedSample(sample2013, "patched.mdb", "Passagem Peixe Gordo", GetParam().stored);
    ASSERT_EQ(run({"patched.mdb", "select NumPonto, Nome, Coord_X, Coord_Y from Tk_Pas_FEA", "0"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"),
              "21;Junção Rio Salgado;516388.6;9301507.9\n22;" + GetParam().field + ";588712.3;9421840.25\n");
    ASSERT_EQ(run({"patched.mdb", "select * from Tk_Pas_FEA where NumPonto = 22", "0"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"), "22;" + GetParam().field + ";588712.3;9421840.25\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, MdbQueryQuotedValues,
    ::testing::ValuesIn(std::vector<QuotedValueCase>{
        {"semicolon", "Passagem;Peixe Gordo", "\"Passagem;Peixe Gordo\""},
        {"lineFeed", "Passagem\nPeixe Gordo", "\"Passagem\nPeixe Gordo\""},
        {"carriageReturn", "Passagem\rPeixe Gordo", "\"Passagem\rPeixe Gordo\""},
        {"quoteInside", "Passagem\"Peixe Gordo", "\"Passagem\"\"Peixe Gordo\""},
        {"wholeNameInQuotes", "\"assagem Peixe Gord\"", "\"\"\"assagem Peixe Gord\"\"\""},
        {"forgedRow", "P;1;2\n22;Qaaaaaaaaaa", "\"P;1;2\n22;Qaaaaaaaaaa\""},
        // Only those four characters are quoted: a tab, a comma or a quote mark of another kind stay bare.
        {"otherPunctuation", "Passagem\tPeix,'Gordo", "Passagem\tPeix,'Gordo"},
    }),
    [](const auto& info) { return info.param.name; });

struct LongMemoCase {
    std::string name;
    std::size_t length;  // at least, in bytes of UTF-8
};

class MdbQueryLongMemos : public MdbQueryTest, public ::testing::WithParamInterface<LongMemoCase> {};

// A value of 1 MiB or more was refused, and with it every 2010 import of a project whose
// description memo is that long.
TEST_P(MdbQueryLongMemos, ValueIsReadWhole) {
    std::string memo;
    while (memo.size() <= GetParam().length) memo += "Estudo de alocação negociada do Alto Banabuiú. ";
    memo.resize(memo.find(' ', GetParam().length));  // cut at a blank, never inside a character
    writeLongMemoSample(kovatest::fixturePath("legacy/sample2010.mdb"), "long.mdb",
                        "Estudo de alocação negociada do Alto Banabuiú", memo);
    ASSERT_EQ(run({"long.mdb", "select * from DefGerais", "0"}), 0) << said;
    EXPECT_EQ(said, "");
    const std::string expected = "0;0;Alto Banabuiú;4;1991;3;" + memo + ";05/20/10 11:00:00\n";
    const std::string answer = fileText("query-result.txt");
    EXPECT_EQ(answer.size(), expected.size());
    EXPECT_TRUE(answer == expected) << "differs from byte "
                                    << std::mismatch(answer.begin(), answer.end(), expected.begin(), expected.end()).first -
                                           answer.begin();
}

INSTANTIATE_TEST_SUITE_P(Cases, MdbQueryLongMemos,
    ::testing::ValuesIn(std::vector<LongMemoCase>{
        {"overOneMiB", 1100000},
        {"overFourMiB", 4500000},  // the room for values doubles three times
    }),
    [](const auto& info) { return info.param.name; });

// Copies of the 2010 sample whose DefGerais.Descricao memo is stored otherwise, whose Pontos.Nome
// is declared 255 characters long and holds a value of 203 two-byte characters and "FIM", or whose
// first point has no name, or a quote mark in it.
const std::string sample2010 = kovatest::fixturePath("legacy/sample2010.mdb");
const std::string description = "Estudo de alocação negociada do Alto Banabuiú";
const std::string longName = [] {
    std::string name;
    for (int i = 0; i < 203; ++i) name += "ã";
    return name + "FIM";
}();

std::string inlineMemo() {
    kovatest::writeInlineMemoSample(sample2010, "inline.mdb", description, "Estudo FIM");
    return "inline.mdb";
}

std::string shortChainedMemo() {
    writeLongMemoSample(sample2010, "chained.mdb", description, "FIM");
    return "chained.mdb";
}

std::string longText() {
    kovatest::writeLongTextSample(sample2010, "text.mdb", "Açude Quixeramobim", longName);
    return "text.mdb";
}

std::string nullText() {
    kovatest::writeNullTextSample(sample2010, "null.mdb", "Açude Fogareiro");
    return "null.mdb";
}

std::string nameWithAQuote() {
    writePatchedSample(sample2010, "quote.mdb", "Açude Fogareiro", "Açude Fog'reiro");
    return "quote.mdb";
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A copy of the 2010 sample with a table TodosTipos of a column of every type a legacy project
// holds: nulls, extreme and negative integers, bytes past 127, both Booleans, non-ASCII texts
// (one stored compressed), empty ones, and memos in their row, on one page and on a chain.
std::string everyType() {
    using namespace kovatest;
    const std::vector<LegacyColumn> columns = {
        {"Linha", 4}, {"Longo", 4}, {"Inteiro", 3}, {"Octeto", 2}, {"Logico", 1}, {"Simples", 6},
        {"Duplo", 7}, {"Data", 8}, {"Sigla", 10, 20}, {"Texto", 10, 255}, {"Memo", 12}};
    const std::string text255 = repeated("ã", 203) + repeated("-", 49) + "FIM";
    const std::vector<std::vector<StoredValue>> rows = {
        {number(1), nullValue(), nullValue(), nullValue(), nullValue(), nullValue(), nullValue(), nullValue(),
         nullValue(), nullValue(), nullValue()},
        // 36526.354166666664 is 1 January 2000, 08:30.
        {number(2), number(-2147483648.0), number(-32768), number(0), boolean(true), number(0.5), number(1234.5678),
         number(36526.354166666664), text("Açude Orós"), text(""), text("Estudo FIM")},
        {number(3), number(2147483647), number(32767), number(127), boolean(false), number(-1.5), number(-0.25),
         number(44000), text("Junção"), compressedText("Compactado: Açude Orós"),
         pageMemo(repeated("Açude Orós, página única. ", 60) + "FIM")},
        {number(4), number(-1), number(-1), number(128), boolean(true), number(3.25), number(2.5), nullValue(),
         compressedText("Olho d'Água"), text(text255), chainedMemo(repeated("Junção em cadeia de páginas. ", 300) + "FIM")},
        {number(5), number(21), number(2), number(200), boolean(false), number(21.5), number(21.5), number(0), text(""),
         text("açude orós"), text("")},
        {number(6), number(7), number(1), number(255), boolean(true), number(-0.5), number(1e100), number(1),
         text("açude orós"), text("Açude"), nullValue()},
    };
    writeTableSample(sample2010, "types.mdb", "ResSubsist", "TodosTipos", columns, rows);
    return "types.mdb";
}

// A copy of the 2010 sample with a table Linhas of 58 rows, its one column Linha numbering them:
// 58 / 100.0 * 50 and 58 / 100.0 * 100 fall just short of 29 and 58.
std::string fiftyEightRows() {
    std::vector<std::vector<kovatest::StoredValue>> rows;
    for (int i = 1; i <= 58; ++i) rows.push_back({kovatest::number(i)});
    kovatest::writeTableSample(sample2010, "rows.mdb", "ResSubsist", "Linhas", {{"Linha", 4}}, rows);
    return "rows.mdb";
}

// The first lines from 1 to n, of the answer of "select Linha from Linhas".
std::string lines(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += std::to_string(i) + "\n";
    return out;
}

// Copies of the 2010 sample whose tables' columns changed after their rows were written, which
// keep the columns they were written with: Pontos.Municipio (a Text, last) and DemEH.Mes (an
// Integer between others) dropped, or a Text and a Boolean added to Pontos.
std::string droppedColumns() {
    kovatest::writeDroppedColumnSample(sample2010, "dropped.mdb", "Pontos", "Municipio");
    kovatest::writeDroppedColumnSample("dropped.mdb", "dropped.mdb", "DemEH", "Mes");
    return "dropped.mdb";
}

std::string addedColumns() {
    kovatest::writeAddedColumnSample(sample2010, "added.mdb", "Pontos", {"Bacia", 10, 40});
    kovatest::writeAddedColumnSample("added.mdb", "added.mdb", "Pontos", {"Ativo", 1});
    return "added.mdb";
}

// Copies of the samples with a character beyond U+FFFF in a name, or in the description memo.
std::string astralName() {
    writePatchedSample(sample2013, "astral.mdb", "Passagem Peixe Gordo", "😀ssagem Peixe Gordo");
    return "astral.mdb";
}

std::string astralMemo() {
    kovatest::writeInlineMemoSample(sample2010, "astral.mdb", description, "Estudo 😀 𠀀 FIM");
    return "astral.mdb";
}

struct WhereCase {
    std::string name;
    std::string (*database)();  // nullptr: the 2013 sample
    std::string sql;
    std::string rows;  // the answer
};

class MdbQueryWheres : public MdbQueryTest, public ::testing::WithParamInterface<WhereCase> {};

// Regression: MDB Tools tested a WHERE on other values than the stored ones (a 16-bit integer as
// unsigned, a byte as signed, a fractional literal cut to an integer, a memo by its length word, a
// text on its first 255 bytes, a null as a value) and answered other rows with exit 0; the
// program then refused such WHEREs, and some it had answered right. Each is answered right now.
TEST_P(MdbQueryWheres, AreAnsweredRight) {
    const WhereCase& c = GetParam();
    const std::string database = c.database ? c.database() : sample2013;
    std::ofstream("query-result.txt") << "9;old\n";
    ASSERT_EQ(run({database, c.sql, "0"}), 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(fileText("query-result.txt"), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, MdbQueryWheres,
    ::testing::ValuesIn(std::vector<WhereCase>{
        // Every value as stored.
        {"wholeRow", everyType, "select * from TodosTipos where Linha = 2",
         "2;-2147483648;-32768;0;1;0.5;1234.5678;01/01/00 08:30:00;Açude Orós;;Estudo FIM\n"},
        {"nullRow", everyType, "select * from TodosTipos where Linha = 1", "1;;;;0;;;;;;\n"},
        // Integers signed, a Byte unsigned.
        {"integerMinusOne", everyType, "select Linha from TodosTipos where Inteiro = -1", "4\n"},
        {"integerBelowZero", everyType, "select Linha from TodosTipos where Inteiro < 0", "2\n4\n"},
        {"integerAboveTwo", everyType, "select Linha from TodosTipos where Inteiro > 2", "3\n"},
        {"longBelowZero", everyType, "select Linha from TodosTipos where Longo < 0", "2\n4\n"},
        {"longExtremes", everyType, "select Linha from TodosTipos where Longo = -2147483648 or Longo = 2147483647",
         "2\n3\n"},
        {"byte200", everyType, "select Linha from TodosTipos where Octeto = 200", "5\n"},
        {"bytesPast127", everyType, "select Linha from TodosTipos where Octeto > 127", "4\n5\n6\n"},
        // A fractional literal is no integer.
        {"longIsNoFraction", everyType, "select Linha from TodosTipos where Longo = 21.5", ""},
        {"longBelowAFraction", everyType, "select Linha from TodosTipos where Longo < 21.5 and Longo > 20", "5\n"},
        {"integerBetweenFractions", everyType, "select Linha from TodosTipos where Inteiro > 1.5 and Inteiro < 2.5",
         "5\n"},
        {"byteAboveAFraction", everyType, "select Linha from TodosTipos where Octeto > 127.5", "4\n5\n6\n"},
        {"singleAndDouble", everyType,
         "select Linha from TodosTipos where Simples = 0.5 or Simples < -1 or Duplo > 1e99 or Duplo = -0.25",
         "2\n3\n6\n"},
        // A Date/Time against a number is its day number.
        {"dateAfterADay", everyType, "select Linha from TodosTipos where Data > 40000", "3\n"},
        {"dateWithinADay", everyType, "select Linha from TodosTipos where Data > 36526 and Data < 36527", "2\n"},
        {"dateZero", everyType, "select Linha from TodosTipos where Data = 0", "5\n"},
        // A Boolean is True or False, never null.
        {"booleanFalse", everyType, "select Linha from TodosTipos where Logico = 0", "1\n3\n5\n"},
        {"booleanTrue", everyType, "select Linha from TodosTipos where Logico = 1", "2\n4\n6\n"},
        {"booleanNeverNull", everyType, "select count(*) from TodosTipos where Logico is null", "0\n"},
        // Nulls: a comparison with one is unknown, and so is not of it.
        {"isNullOfEachType", everyType,
         "select Linha from TodosTipos where Longo is null and Inteiro is null and Octeto is null and Simples is null "
         "and Duplo is null and Sigla is null and Texto is null",
         "1\n"},
        {"dateIsNull", everyType, "select Linha from TodosTipos where Data is null", "1\n4\n"},
        {"isNotNull", everyType, "select Linha from TodosTipos where Memo is not null", "2\n3\n4\n5\n"},
        {"notEqualSkipsNull", everyType, "select Linha from TodosTipos where Longo <> 7", "2\n3\n4\n5\n"},
        {"unknownOrTrue", everyType, "select Linha from TodosTipos where Longo = 7 or Longo is null", "1\n6\n"},
        {"notLikeSkipsNull", everyType, "select Linha from TodosTipos where not Sigla like 'A%'", "3\n4\n5\n6\n"},
        // Texts whole as UTF-8, an empty one no null; '_' is one character, '' one quote mark.
        {"emptyText", everyType, "select Linha from TodosTipos where Sigla = ''", "5\n"},
        {"notEmptyText", everyType, "select Linha from TodosTipos where Sigla <> ''", "2\n3\n4\n6\n"},
        {"underscoreIsACharacter", everyType, "select Linha from TodosTipos where Sigla like 'A_ude%'", "2\n"},
        {"underscoreBeforeTheEnd", everyType, "select Linha from TodosTipos where Sigla like 'Açude Or_s'", "2\n"},
        {"likeCountsCase", everyType, "select Linha from TodosTipos where Sigla like 'açude%'", "6\n"},
        {"ilikeIgnoresCaseOfAccents", everyType, "select Linha from TodosTipos where Sigla ilike 'AÇUDE OR_S'",
         "2\n6\n"},
        {"quoteInACompressedText", everyType, "select Linha from TodosTipos where Sigla = 'Olho d''Água'", "4\n"},
        {"textOrder", everyType, "select Linha from TodosTipos where Sigla > 'Junção' and Sigla < 'Z'", "4\n"},
        {"endOfA255CharacterText", everyType, "select Linha from TodosTipos where Texto like '%FIM'", "4\n"},
        {"compressedText", everyType, "select Linha from TodosTipos where Texto like '%Açude Orós'", "3\n"},
        // Memos in their row, on one page, on a chain, and empty.
        {"memoEnds", everyType, "select Linha from TodosTipos where Memo like '%FIM'", "2\n3\n4\n"},
        {"memoDoesNotEnd", everyType, "select Linha from TodosTipos where not Memo like '%FIM'", "5\n"},
        {"memoAcrossPages", everyType, "select Linha from TodosTipos where Memo like 'Junção%cadeia%páginas.%FIM'",
         "4\n"},
        {"memoAtItsStart", everyType, "select Linha from TodosTipos where Memo like 'Açude Orós, página única. A%'",
         "3\n"},
        {"emptyMemo", everyType, "select Linha from TodosTipos where Memo = ''", "5\n"},
        // count(*), limit and top count the rows that pass.
        {"count", everyType, "select count(*) from TodosTipos where Longo < 0", "2\n"},
        {"limit", everyType, "select Linha from TodosTipos where Octeto > 127 limit 2", "4\n5\n"},
        {"top", everyType, "select top 1 Linha from TodosTipos where Octeto > 127", "4\n"},
        {"topPercent", everyType, "select top 70 percent Linha from TodosTipos where Octeto > 127", "4\n5\n"},
        {"countWithLimitZero", everyType, "select count(*) from TodosTipos where Octeto > 127 limit 0", ""},
        // Written into copies of the samples: a memo in its row, a short one on a chain, a long text,
        // a null text, a quote mark in a name.
        {"inlineMemoRead", inlineMemo, "select Nome, Descricao from DefGerais where Tatico = 0", "Alto Banabuiú;Estudo FIM\n"},
        {"inlineMemoLike", inlineMemo, "select Nome from DefGerais where Descricao like '%FIM'", "Alto Banabuiú\n"},
        {"inlineMemoNotLike", inlineMemo, "select Nome from DefGerais where not Descricao like '%FIM'", ""},
        {"shortChainedMemoRead", shortChainedMemo, "select Descricao from DefGerais", "FIM\n"},
        {"shortChainedMemo", shortChainedMemo, "select Nome from DefGerais where Descricao like '%FIM'", "Alto Banabuiú\n"},
        {"memoNamedInBrackets", inlineMemo, "select Nome from DefGerais where [Descricao] like '%FIM'", "Alto Banabuiú\n"},
        {"longTextLike", longText, "select NumNo from Pontos where Nome like '%FIM'", "2\n"},
        {"longTextNotLike", longText, "select NumNo from Pontos where not \"Nome\" like '%FIM'", "1\n3\n4\n5\n6\n7\n8\n9\n10\n"},
        {"longTextNotInTheWhere", longText, "select NumNo, Nome from Pontos where NumNo = 2", "2;" + longName + "\n"},
        {"nullTextNotLike", nullText, "select NumNo from Pontos where not Nome like 'A%'", "3\n4\n8\n9\n10\n"},
        {"nullTextEmpty", nullText, "select count(*) from Pontos where Nome = ''", "0\n"},
        {"nullTextNotAnswered", nullText, "select NumNo from Pontos where Nome like 'A%'", "2\n5\n6\n7\n"},
        {"nullTextNotInTheWhere", nullText, "select NumNo, Nome from Pontos where NumNo = 1", "1;\n"},
        {"quoteInALiteral", nameWithAQuote, "select NumNo from Pontos where Nome = 'Açude Fog''reiro'", "1\n"},
        // The 2013 sample.
        {"shortText", nullptr, "select NumPonto from Tk_Pas_FEA where Nome like '%Gordo'", "22\n"},
        {"knownColumnInQuotes", nullptr, "select NumPonto from Tk_Pas_FEA where \"NumPonto\" = 21", "21\n"},
        {"emptyLiteral", nullptr, "select NumPonto from Tk_Pas_FEA where Nome = ''", ""},
        {"booleanFalseOfTheSample", nullptr, "select Tatico from Tk_Gerais where Tatico = 0", "0\n"},
        {"dateOfTheSample", nullptr, "select NumAnos from Tk_Gerais where DataInicio > 40000", ""},
        {"countWithWhere", nullptr, "select count(*) from Tk_Pas_FEA where NumPonto = 21", "1\n"},
        {"countOfNoRow", nullptr, "select count(*) from Tk_Pas_FEA where NumPonto = 5", "0\n"},
        {"countWithWhereAndLimit", nullptr, "select count(*) from Tk_Pas_FEA where NumPonto > 0 limit 1", "2\n"},
        {"countWithWhereAndLimitZero", nullptr, "select count(*) from Tk_Pas_FEA where NumPonto > 0 limit 0", ""},
        // Regression: rows written before a column was added, or after one was dropped, failed every
        // WHERE ("cannot read a row of Pontos again"), although MDB Tools reads them without one.
        {"droppedColumnsWhere", droppedColumns, "select * from Pontos where Tipo = 2",
         "1;Açude Fogareiro;2;455630;9417480\n2;Açude Quixeramobim;2;467920.5;9425010.5\n"
         "5;Açude Pedras Brancas;2;489105.8;9432870.6\n"},
        {"droppedColumnBetweenOthers", droppedColumns, "select * from DemEH where EstHidr = 2 and Dem = 3 and Demd > 2.3",
         "3;2;2.331\n3;2;2.52\n3;2;2.583\n"},
        {"droppedColumnsEveryRow", droppedColumns, "select count(*) from DemEH where 1 = 1", "144\n"},
        {"addedColumnsAreNull", addedColumns, "select * from Pontos where Tipo = 1 and Bacia is null and Ativo = 0",
         "4;Junção Rio Quixeramobim;1;478600;9430150;Quixeramobim;;0\n8;Passagem Rio Banabuiú;1;497800;9436900;Banabuiú;;0\n"},
        {"addedColumnsAreNeverSet", addedColumns, "select count(*) from Pontos where Bacia is not null or Ativo <> 0", "0\n"},
        // Regression: a WHERE nested some 30 000 deep ended the program with a segmentation fault.
        {"deepWhere", nullptr, "select NumPonto from Tk_Pas_FEA where " + repeated("not ", 30001) + "NumPonto = 21", "22\n"},
        {"longWhere", nullptr, "select NumPonto from Tk_Pas_FEA where " + repeated("NumPonto = 1 or ", 7000) + "NumPonto = 22",
         "22\n"},
        // Regression: a signed exponent was a syntax error, and a literal that underflows out of range.
        {"signedExponents", everyType, "select Linha from TodosTipos where Duplo < 1.5e-3 and Duplo > -2.5E+1", "3\n"},
        {"underflowingLiteral", everyType, "select Linha from TodosTipos where Simples > 1e-320 and Simples < 1", "2\n"},
        // Regression: a character beyond U+FFFF, two surrogates in the file, was read as "??".
        {"astralCharacterRead", astralName, "select NumPonto, Nome from Tk_Pas_FEA",
         "21;Junção Rio Salgado\n22;😀ssagem Peixe Gordo\n"},
        {"astralCharacterEqual", astralName, "select NumPonto from Tk_Pas_FEA where Nome = '😀ssagem Peixe Gordo'", "22\n"},
        {"astralCharacterIsOneUnderscore", astralName, "select NumPonto from Tk_Pas_FEA where Nome like '_ssagem%'", "22\n"},
        {"astralCharacterIlike", astralName, "select NumPonto from Tk_Pas_FEA where Nome ilike '😀SSAGEM%'", "22\n"},
        {"astralCharactersInAMemo", astralMemo, "select Descricao from DefGerais where Descricao like 'Estudo _ _ FIM'",
         "Estudo 😀 𠀀 FIM\n"},
        // Regression: MDB Tools kept (int)(rows / 100.0 * N) rows of top N percent, one too few here,
        // and read the numbers of top and limit cut to 32 bits: limit 4294967297 answered one row.
        {"halfOfTheRows", fiftyEightRows, "select top 50 percent Linha from Linhas", lines(29)},
        {"everyRowInPercent", fiftyEightRows, "select top 100 percent Linha from Linhas", lines(58)},
        {"percentOfCount", fiftyEightRows, "select top 1 percent count(*) from Linhas", "58\n"},
        {"percentWithWhere", fiftyEightRows, "select top 50 percent Linha from Linhas where Linha > 0", lines(29)},
        {"limitPastThirtyTwoBits", fiftyEightRows, "select Linha from Linhas limit 4294967297", lines(58)},
        {"topPastThirtyTwoBits", fiftyEightRows, "select top 4294967298 Linha from Linhas", lines(58)},
        {"limitPastSixtyFourBits", fiftyEightRows, "select Linha from Linhas where Linha < 3 limit 99999999999999999999", lines(2)},
        {"topWithAnExponent", fiftyEightRows, "select top 1.5e1 Linha from Linhas", lines(15)},
        {"topWithAFraction", fiftyEightRows, "select top 2.9 Linha from Linhas", lines(2)},
        {"negativeLimit", fiftyEightRows, "select Linha from Linhas where Linha < 4 limit -1", lines(3)},
        {"limitZero", fiftyEightRows, "select Linha from Linhas limit 0", ""},
    }),
    [](const auto& info) { return info.param.name; });

// MDBICONV set to another character set gave names in its bytes, or '?' for every accent.
TEST_F(MdbQueryTest, NamesInUtf8WhateverTheEnvironmentSays) {
    const std::vector<std::pair<std::string, std::string>> environments = {
        {"MDBICONV", "ISO-8859-1"}, {"MDBICONV", "ASCII"}, {"MDBICONV", "UTF-16LE"}, {"LC_ALL", "C"}, {"LANG", "C"}};
    for (const auto& [name, value] : environments) {
        const EnvironmentValue setting(name, value);
        ASSERT_EQ(run({sample2013, "select NumPonto, Nome from Tk_Pas_FEA", "0"}), 0) << said;
        EXPECT_EQ(fileText("query-result.txt"), "21;Junção Rio Salgado\n22;Passagem Peixe Gordo\n") << name << "=" << value;
        ASSERT_EQ(run({sample2013, "select NumPonto from Tk_Pas_FEA where Nome = 'Junção Rio Salgado'", "0"}), 0) << said;
        EXPECT_EQ(fileText("query-result.txt"), "21\n") << name << "=" << value;
    }
}

// MDB Tools prints a notice on standard error for MDBOPTS options it ignores; the answer is unchanged.
TEST_F(MdbQueryTest, NoticeOnStandardErrorIsNoError) {
    for (const std::string options : {"use_index", "no_memo", "use_index:no_memo"}) {
        const EnvironmentValue mdbOptions("MDBOPTS", options);
        ASSERT_EQ(run({sample2013, "select NumPonto, Nome from Tk_Pas_FEA", "0"}), 0) << said;
        EXPECT_EQ(fileText("query-result.txt"), "21;Junção Rio Salgado\n22;Passagem Peixe Gordo\n") << options;
        EXPECT_EQ(said, "") << options;
        ASSERT_EQ(run({sample2013, "select * from BrnFrontEH where EstHidr = 2", "1"}), 0) << said;
        EXPECT_EQ(fileText("query-result.txt"), "2;0.6;Normal\n") << options;
        EXPECT_EQ(run({sample2013, "select * from Tk_Pas_FEA where Bogus = 1", "1"}), 1) << options;
        EXPECT_EQ(said, "mdb-query: column Bogus not found in Tk_Pas_FEA\n") << options;
    }
}

// Every query started mdb-sql (48 starts for an import of the 2010 sample); the library runs
// inside mdb-query, so whatever stands on PATH as mdb-sql is never started.
TEST_F(MdbQueryTest, StartsNoMdbSql) {
    kovatest::writeShellProgram(binOnPath(), "echo start >> " + shellWord((dir() / "starts.txt").string()) + "\nexit 1\n");
    ASSERT_EQ(run({sample2013, "select NumPonto from Tk_Pas_FEA where Nome like 'Pass%'", "0"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"), "22\n");
    EXPECT_FALSE(fs::exists("starts.txt"));
    path.emplace("PATH", (dir() / "empty").string());
    ASSERT_EQ(run({sample2013, "select NumPonto from Tk_Pas_FEA", "0"}), 0) << said;
    EXPECT_EQ(fileText("query-result.txt"), "21\n22\n");
}

struct WriteFailureCase {
    std::string name;
    bool onSmallDisk;     // in a 4 KiB tmpfs; otherwise under a file-size limit of a few KiB
    std::string message;  // mdb-query's whole standard error, without "mdb-query: " and the newline
};

class MdbQueryWriteFailures : public MdbQueryTest, public ::testing::WithParamInterface<WriteFailureCase> {
protected:
    void TearDown() override {
        if (!mounted.empty()) umount(mounted.c_str());
        MdbQueryTest::TearDown();
    }

    std::string mounted;
};

// mdb-sql -o ignored its write errors: a result cut at the disk's end was renamed into place with exit 0.
TEST_P(MdbQueryWriteFailures, ShortWriteLeavesNoResultFile) {
    const WriteFailureCase& c = GetParam();
    const fs::path where = dir() / "out";
    fs::create_directory(where);
    std::string before = "cd " + shellWord(where.string()) + " && ";
    if (c.onSmallDisk) {
        if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=4k") != 0) {
            if (errno == EPERM || errno == EACCES) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
            FAIL() << "mount: " << std::strerror(errno);
        }
        mounted = where.string();
    } else {
        before += "ulimit -f 4 && ";
    }
    // About 7.5 KiB of rows.
    EXPECT_EQ(run({sample2013, "select * from BrnVazNat", "0"}, before), 1);
    EXPECT_EQ(said, "mdb-query: " + c.message + "\n");
    EXPECT_EQ(filesIn(where), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, MdbQueryWriteFailures,
    ::testing::ValuesIn(std::vector<WriteFailureCase>{
        {"fullDisk", true, "cannot write query-result.txt: No space left on device"},
        {"fileSizeLimit", false, "cannot write query-result.txt: File too large"},
    }),
    [](const auto& info) { return info.param.name; });

// A refused mode change used to fail the query ("cannot write query-result.txt: Operation not
// permitted"); the answer's mode is a nicety: it keeps the owner-only mode it was made with.
TEST_F(MdbQueryTest, RefusedModeChangeStillAnswers) {
    EXPECT_EXIT(
        {
            kovatest::refuseModeChanges();
            const int status = run({sample2013, "select NumPonto from Tk_Pas_FEA", "0"});
            std::cerr << status << ' ' << said << std::oct
                      << static_cast<unsigned int>(fs::status("query-result.txt").permissions() & fs::perms::all)
                      << ' ' << fileText("query-result.txt");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^0 600 21\n22\n$");
}

// Each failing step says which it is.
TEST_F(MdbQueryTest, UnwritableDirectoryIsNamedAsSuch) {
    fs::copy_file(sample2013, "sample.mdb");
    fs::permissions(dir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // File permissions do not bind root: as root the program runs as nobody.
    const std::string asNobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    EXPECT_EQ(run({"sample.mdb", "select NumPonto from Tk_Pas_FEA", "0"}, asNobody), 1);
    fs::permissions(dir(), fs::perms::owner_all);
    EXPECT_EQ(said, "mdb-query: cannot create a scratch file beside query-result.txt: Permission denied\n");
    EXPECT_EQ(filesHere(), std::vector<std::string>{"sample.mdb"});
}

// Interrupted after it had made its scratch file, the program left query-result.XXXXXX behind.
TEST_F(MdbQueryTest, EndingSignalsLeaveNoScratchFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        const int status = kovatest::runSignalledAfterOpening(
            {kovatest::mdbQueryProgram(), sample2013, "select * from BrnVazNat", "0"}, "query-result.", signal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": status " << status;
        EXPECT_EQ(filesHere(), std::vector<std::string>{}) << signal;
    }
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
