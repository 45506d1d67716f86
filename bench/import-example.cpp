// The import example (examples/import-project, the whole program: import and JSON summary) beside
// the library's own import, BrenmoorProjectLoader::load2013, on one generated 2013 project with long
// series: the sample project's 18 elements with every series repeated over 1250 years, 390 000
// series rows. The tests' SQLite stand-in answers both as query program and as mdb-export.
// Each side runs three times, in turn; the program prints the best wall-clock and processor time
// of each (processor time counts the query programs they start, and is steadier on a busy
// machine) and their ratios.
#include "bench/ProgramRuns.h"
#include "importer/BrenmoorProjectLoader.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;
using kovabench::fileText;
using kovabench::runProgram;
using kovabench::Times;
using kovabench::timeOnce;

const int years = 1250;
const int repeats = 3;

void execute(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + message);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL failed: ") + sqlite3_errmsg(db));
    return statement;
}

// Replaces the rows of a monthly series table with `months` rows per series, month by month, each
// series repeating its own sample values. Returns the number of rows written.
long lengthenSeries(sqlite3* db, const std::string& table, bool hasState, int months) {
    using Key = std::pair<int, int>;  // point, state
    std::vector<Key> order;
    std::map<Key, std::vector<double>> values;
    sqlite3_stmt* read = prepare(db, "select NumPto, " + std::string(hasState ? "EstHidr" : "0") +
                                         ", Valor from " + table + " order by rowid");
    while (sqlite3_step(read) == SQLITE_ROW) {
        const Key key{sqlite3_column_int(read, 0), sqlite3_column_int(read, 1)};
        if (values.count(key) == 0) order.push_back(key);
        values[key].push_back(sqlite3_column_double(read, 2));
    }
    sqlite3_finalize(read);
    execute(db, "delete from " + table);
    sqlite3_stmt* insert = prepare(db, "insert into " + table + (hasState ? " values (?, ?, ?, ?)" : " values (?, ?, ?)"));
    long rows = 0;
    for (int month = 0; month < months; ++month) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-01", 2000 + month / 12, month % 12 + 1);
        for (const Key& key : order) {
            const std::vector<double>& own = values[key];
            int column = 1;
            sqlite3_bind_int(insert, column++, key.first);
            if (hasState) sqlite3_bind_int(insert, column++, key.second);
            sqlite3_bind_text(insert, column++, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, column, own[static_cast<std::size_t>(month) % own.size()]);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(std::string("insert failed: ") + sqlite3_errmsg(db));
            sqlite3_reset(insert);
            ++rows;
        }
    }
    sqlite3_finalize(insert);
    return rows;
}

// Builds the project from the 2013 sample's script and returns its number of series rows.
long makeProject(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    execute(db, fileText(std::string(KOVA_FIXTURES_DIR) + "/legacy/sample2013.sql"));
    execute(db, "begin");
    execute(db, "update Tk_Gerais set NumAnos = " + std::to_string(years));
    long rows = lengthenSeries(db, "BrnVazNat", false, 12 * years);
    rows += lengthenSeries(db, "BrnResVmetaSC", true, 12 * years);
    rows += lengthenSeries(db, "BrnDemDemSC", true, 12 * years);
    execute(db, "commit");
    sqlite3_close(db);
    return rows;
}

SceneryProjectManagerRet libraryImport() {
    return BrenmoorProjectLoader::load2013(KOVA_SQLITE_QUERY, "project.db", [](long, long) { return true; });
}

void exampleImport() {
    runProgram({KOVA_IMPORT_PROJECT, "2013", "project.db", KOVA_SQLITE_QUERY}, "summary.json", "progress.txt");
}

// The example's summary must be a successful import's, or its time means nothing.
void checkExampleSummary() {
    const std::string expected = "{\n  \"code\": 3,\n";
    std::ifstream in("summary.json");
    std::string start(expected.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    if (start != expected) throw std::runtime_error("import-project gave no code 3");
}
}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "bench-import-example-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    const fs::path previous = fs::current_path();
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    int exitCode = 0;
    try {
        fs::current_path(work);
        // The 2013 import exports its general table with mdb-export, found on PATH.
        fs::create_directory("bin");
        fs::create_symlink(KOVA_SQLITE_QUERY, "bin/mdb-export");
        setenv("PATH", ((work / "bin").string() + ":" + oldPath).c_str(), 1);

        const long rows = makeProject("project.db");
        {
            const SceneryProjectManagerRet check = libraryImport();
            if (check.code != 3 || !check.scenario)
                throw std::runtime_error("the library's import gave code " + std::to_string(check.code));
            std::printf("project: %zu elements, %ld series rows (%d years of months)\n",
                        check.scenario->getElements().size(), rows, years);
        }
        Times library, example;
        for (int i = 0; i < repeats; ++i) {
            timeOnce(library, [] {
                if (libraryImport().code != 3) throw std::runtime_error("the library's import failed");
            });
            timeOnce(example, exampleImport);
            checkExampleSummary();
        }
        std::printf("%-50s %8s %12s\n", "", "wall s", "processor s");
        std::printf("%-50s %8.3f %12.3f\n", "library import (BrenmoorProjectLoader::load2013)", library.wallSeconds,
                    library.processorSeconds);
        std::printf("%-50s %8.3f %12.3f\n", "import-project example, whole program", example.wallSeconds,
                    example.processorSeconds);
        std::printf("%-50s %8.2f %12.2f\n", "ratio example / library", example.wallSeconds / library.wallSeconds,
                    example.processorSeconds / library.processorSeconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench-import-example: %s\n", e.what());
        exitCode = 1;
    }
    setenv("PATH", oldPath.c_str(), 1);
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(work, ignored);
    return exitCode;
}
