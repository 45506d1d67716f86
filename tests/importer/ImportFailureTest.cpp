#include "importer/BrenmoorProjectLoader.h"
#include "importer/BrenmoorProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/importer/support/ProgramControl.h"
#include "tests/importer/support/SpecialFiles.h"
#include "tests/support/ExpectError.h"
#include "tests/support/Fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace kovatest;

SceneryProjectManagerRet importProject(int generation, const std::string& program, const std::string& database,
                                       std::function<bool (long, long)> progress = nullptr) {
    return generation == 2010 ? BrenmoorProjectLoader::load2010(program, database, std::move(progress))
                              : BrenmoorProjectLoader::load2013(program, database, std::move(progress));
}

// A small valid project of one junction, with or without hydrological states.
std::vector<std::string> smallProject(int generation, bool statesOn) {
    if (generation == 2010)
        return {readFixture("importer/schema2010.sql"), Gen2010::generalRow(0, statesOn, 1, 2000, 1),
                Gen2010::boundaryRow(1, "1.0"), Gen2010::junctionRow("21", "Junção", "500000", "9300000")};
    return {readFixture("importer/schema2013.sql"), Gen2013::generalRow(0, statesOn, 1, 2000, 1),
            Gen2013::boundaryRow(1, "1.0"), Gen2013::junctionRow("21", "Junção", "500000", "9300000")};
}

// Takes the lock an import holds on directory, as a running import would; -1 when it is taken.
int lockDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// No work file, no database access and no lock outlive an import.
void expectNothingLeft() {
    for (const char* file : {"script.sh", "query-result.txt"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
    EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error);
    const int fd = lockDirectory(".");
    EXPECT_GE(fd, 0) << "the working directory is still locked";
    if (fd >= 0) close(fd);
}

// The installed mdb-export, found on PATH.
std::string installedMdbExport() {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string entry;
    while (std::getline(path, entry, ':')) {
        const fs::path candidate = fs::path(entry) / "mdb-export";
        if (!entry.empty() && fs::exists(candidate) && fs::path(entry).is_absolute() && entry.find("fake-bin") == std::string::npos)
            return candidate.string();
    }
    throw std::runtime_error("mdb-export is not on PATH");
}

// The first bytes of the 2013 sample, as a copy that stopped short would hold them.
void writeCutSample(const std::string& path, std::size_t size) {
    std::ifstream in(fixturePath("legacy/sample2013.mdb"), std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    ASSERT_EQ(static_cast<std::size_t>(in.gcount()), size);
    std::ofstream(path, std::ios::binary) << bytes;
}

enum class Failure { ExitsOne, InterruptedAtTheThirdQuery, WritesNothing, CutShort };

struct FailedImportCase {
    std::string name;
    int generation;
    Failure failure;
    std::string what;
};

class FailedImportCases : public ScratchDir, public ::testing::WithParamInterface<FailedImportCase> {
protected:
    void TearDown() override {
        onPath.reset();
        BrenmoorProjectManager::cleanInstance();
        ScratchDir::TearDown();
    }
    std::optional<FakeExportOnPath> onPath;
};

// Each of these used to end in code 3 (or 2 for a valid project) with whole tables unread.
TEST_P(FailedImportCases, EndInAnErrorWithNothingLeft) {
    const FailedImportCase& c = GetParam();
    std::string database = (dir() / "project.db").string();
    std::string program;
    switch (c.failure) {
    case Failure::ExitsOne:
        program = writeShellProgram("program", "exit 1\n");
        break;
    case Failure::InterruptedAtTheThirdQuery:
        program = writeShellProgram("program", "n=$(cat count 2>/dev/null || echo 0)\necho $((n + 1)) > count\n"
                                               "[ $n -lt 2 ] && exec '" + sqliteQueryProgram() + "' \"$@\"\n" +
                                                   interruptingProgramBody());
        break;
    case Failure::WritesNothing:
        program = writeShellProgram("program", "exit 0\n");
        break;
    case Failure::CutShort:
        database = (dir() / "cut.mdb").string();
        writeCutSample(database, 200000);
        program = mdbQueryProgram();
        break;
    }
    if (!onPath && c.failure != Failure::CutShort) {
        makeDatabase(database, smallProject(c.generation, false));
        onPath.emplace();
    }
    ProgressRecorder progress;
    expectError<std::runtime_error>([&] { importProject(c.generation, program, database, progress.callback()); }, c.what);
    expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedImportCases, ::testing::ValuesIn(std::vector<FailedImportCase>{
    {"exitsOne2010", 2010, Failure::ExitsOne,
     "BrenmoorProjectManager::query: the query program exited with status 1 for \"select * from DefGerais\""},
    {"exitsOne2013", 2013, Failure::ExitsOne,
     "BrenmoorProjectManager::query: the query program exited with status 1 for \"select NumPonto from Tk_Res_FEA\""},
    // One Ctrl-C: the import used to go on without the tables of the query it interrupted.
    {"interrupted2010", 2010, Failure::InterruptedAtTheThirdQuery,
     "BrenmoorProjectManager::query: the query program was killed by signal 2 for \"select NumNo from Pontos where Tipo = 3\""},
    {"interrupted2013", 2013, Failure::InterruptedAtTheThirdQuery,
     "BrenmoorProjectManager::query: the query program was killed by signal 2 for \"select NumPonto from Tk_Pas_FEA\""},
    {"writesNothing2010", 2010, Failure::WritesNothing,
     "BrenmoorProjectManager::query: the query program wrote no query-result.txt for \"select * from DefGerais\""},
    {"writesNothing2013", 2013, Failure::WritesNothing,
     "BrenmoorProjectManager::query: the query program wrote no query-result.txt for \"select NumPonto from Tk_Res_FEA\""},
    // The general table and the element lists are still whole; the natural flows are the first
    // table cut off.
    {"databaseCutShort2013", 2013, Failure::CutShort,
     "BrenmoorProjectManager::query: the query program exited with status 1 for \"select NumPto, Valor from BrnVazNat \""},
  }), [](const auto& info) { return info.param.name; });

class WorkingDirectoryTest : public LegacyProjectTest {
protected:
    void SetUp() override {
        LegacyProjectTest::SetUp();
        onPath.emplace();
    }
    void TearDown() override {
        onPath.reset();
        LegacyProjectTest::TearDown();
    }
    // The project, without the database access that makeProject opens: the entry points make their own.
    void makeSmallProject(int generation) {
        const std::vector<std::string> texts = smallProject(generation, false);
        makeProject(generation, std::vector<std::string>(texts.begin() + 1, texts.end()));
        BrenmoorProjectManager::cleanInstance();
    }
    std::optional<FakeExportOnPath> onPath;
};

// Two imports in one directory overwrote each other's work files: the first came back with
// elements missing and the second refused a valid project. The second now stops before it runs
// anything, and the first goes on untouched.
TEST_F(WorkingDirectoryTest, SecondImportInTheSameDirectoryFailsAtOnce) {
    makeSmallProject(2010);
    std::vector<std::string> secondImports;
    const SceneryProjectManagerRet first =
        BrenmoorProjectLoader::load2010(sqliteQueryProgram(), database(), [&](long, long) {
            if (!secondImports.empty()) return true;
            const std::vector<std::string> queriesBefore = queryLog();
            for (const int generation : {2010, 2013}) {
                try {
                    importProject(generation, sqliteQueryProgram(), database());
                    secondImports.push_back("imported");
                } catch (const std::runtime_error& e) {
                    secondImports.push_back(e.what());
                }
            }
            EXPECT_EQ(queryLog(), queriesBefore);
            return true;
        });
    ASSERT_EQ(secondImports.size(), 2u);
    EXPECT_EQ(secondImports[0], "BrenmoorProjectLoader::load2010: another import is running in this working directory");
    EXPECT_EQ(secondImports[1], "BrenmoorProjectLoader::load2013: another import is running in this working directory");
    ASSERT_EQ(first.code, 3);
    EXPECT_EQ(first.scenario->getElement(21)->getName(), "Junção");
    expectNothingLeft();
}

// What another process importing in a directory holds stops imports there and nowhere else.
TEST_F(WorkingDirectoryTest, LockOfAnotherDirectoryStopsOnlyImportsThere) {
    makeSmallProject(2013);
    fs::create_directory("elsewhere");
    const int elsewhere = lockDirectory("elsewhere");
    ASSERT_GE(elsewhere, 0);
    EXPECT_EQ(BrenmoorProjectLoader::load2013(sqliteQueryProgram(), database(), nullptr).code, 3);
    expectNothingLeft();

    fs::remove("query-log.txt");
    fs::current_path("elsewhere");
    expectError<std::runtime_error>([this] { BrenmoorProjectLoader::load2013(sqliteQueryProgram(), database(), nullptr); },
                                    "BrenmoorProjectLoader::load2013: another import is running in this working directory");
    EXPECT_FALSE(fs::exists("query-result.txt"));
    EXPECT_TRUE(queryLog().empty());
    close(elsewhere);
    fs::current_path(dir());
}

// With SIGCHLD ignored, glibc's system() runs the command but answers -1 with ECHILD: every
// import used to stop with "cannot run the query program" although the programs had answered.
TEST_F(WorkingDirectoryTest, ImportsWhileTheHostIgnoresChildSignals) {
    IgnoredChildSignals ignored;
    for (const int generation : {2010, 2013}) {
        SCOPED_TRACE(generation);
        fs::remove(database());
        makeSmallProject(generation);
        const SceneryProjectManagerRet result = importProject(generation, sqliteQueryProgram(), database());
        ASSERT_EQ(result.code, 3);
        EXPECT_EQ(result.scenario->getElement(21)->getName(), "Junção");
        expectNothingLeft();
        expectError<std::runtime_error>([&] { importProject(generation, writeShellProgram("fails", "exit 1\n"), database()); },
                                        generation == 2010
                                            ? "BrenmoorProjectManager::query: the query program wrote no query-result.txt "
                                              "for \"select * from DefGerais\""
                                            : "BrenmoorProjectManager::query: the query program wrote no query-result.txt "
                                              "for \"select NumPonto from Tk_Res_FEA\"");
        expectNothingLeft();
    }
}

// File permissions do not bind root: as root the child process becomes nobody first.
void leaveRoot() {
    if (geteuid() != 0) return;
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
        std::cerr << "cannot leave root\n";
        std::exit(1);
    }
}

// Runs the import with the real programs in a death-test child (as nobody when asked) and writes
// its code or what it threw on standard error.
void importAndReport(int generation, const std::string& database, bool isAsNobody = true) {
    enterFatalChild();
    if (isAsNobody) leaveRoot();
    try {
        const SceneryProjectManagerRet result = importProject(generation, mdbQueryProgram(), database);
        std::cerr << "code " << result.code << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
    std::exit(0);
}

struct ReadOnlyCase {
    std::string name;
    int generation;
    bool hasStaleAnswer;  // a query-result.txt left from before, holding a tactical general row
    std::string what;
};

class ReadOnlyDirectoryCases : public ScratchDir, public ::testing::WithParamInterface<ReadOnlyCase> {};

// A stale answer holding a tactical row, in a directory where it could not be removed, was read
// as the general table: a valid project came back refused as tactical (code 1). Without one, the
// 2013 import reported "mdb-export exited with status 2", which had never run.
TEST_P(ReadOnlyDirectoryCases, StopAtTheStepThatCannotWrite) {
    const std::string stale = "1;\"P\";\"d\";3;\"R\";\"01/01/2000\";5;\"Mensal\";1;1;\"14/06/2013\"\n";
    if (GetParam().hasStaleAnswer) std::ofstream("query-result.txt") << stale;
    fs::permissions(dir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const std::string database = fixturePath("legacy/sample" + std::to_string(GetParam().generation) + ".mdb");
    EXPECT_EXIT(importAndReport(GetParam().generation, database), ::testing::ExitedWithCode(0), exactLine(GetParam().what));
    fs::permissions(dir(), fs::perms::owner_all);
    if (GetParam().hasStaleAnswer) {
        std::ifstream in("query-result.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), stale);
    } else {
        EXPECT_FALSE(fs::exists("query-result.txt"));
    }
    EXPECT_FALSE(fs::exists("script.sh"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyDirectoryCases, ::testing::ValuesIn(std::vector<ReadOnlyCase>{
    {"staleAnswer2013", 2013, true, "BrenmoorProjectManager::getTable: cannot remove query-result.txt (Permission denied) "
                                    "for table \"Tk_Gerais\""},
    {"staleAnswer2010", 2010, true, "BrenmoorProjectManager::buildScript: cannot create script.sh (Permission denied)"},
    {"nothingThere2013", 2013, false, "BrenmoorProjectManager::getTable: cannot create query-result.txt (Permission denied) "
                                      "for table \"Tk_Gerais\""},
    {"nothingThere2010", 2010, false, "BrenmoorProjectManager::buildScript: cannot create script.sh (Permission denied)"},
  }), [](const auto& info) { return info.param.name; });

// The names of what was made in a directory while it lives.
class CreatedNames {
public:
    explicit CreatedNames(const fs::path& directory) : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd < 0 || inotify_add_watch(fd, directory.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
            throw std::runtime_error("cannot watch " + directory.string());
    }
    ~CreatedNames() { close(fd); }
    CreatedNames(const CreatedNames&) = delete;
    CreatedNames& operator=(const CreatedNames&) = delete;

    std::vector<std::string> names() {
        alignas(inotify_event) char buffer[65536];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const inotify_event* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0) made.push_back(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return made;
    }

private:
    int fd;
    std::vector<std::string> made;
};

struct RealImportCase {
    std::string name;
    int generation;
    std::string database;       // the sample's copy in the working directory
    std::string options;        // MDBOPTS
    bool isMdbSqlOffPath = false;  // only mdb-export on PATH
    bool isLink = false;           // database is a symbolic link to the sample, not a copy
};

class RealProgramImportCases : public ScratchDir, public ::testing::WithParamInterface<RealImportCase> {
protected:
    void TearDown() override {
        onPath.reset();
        unsetenv("MDBOPTS");
        ScratchDir::TearDown();
    }
    std::optional<FakeExportOnPath> onPath;
};

// Through tools/mdb-query and the installed mdb-export: a notice of MDB Tools on standard error,
// a path that begins with '-' (it used to give code 2) and a symbolic link to the sample (the path
// is checked as the file it leads to, not as a link) give the whole sample, and mdb-sql is no
// longer needed. In the working directory the import makes its two work files and the query
// program its scratch file, and nothing else.
TEST_P(RealProgramImportCases, ImportTheWholeSample) {
    const RealImportCase& c = GetParam();
    const std::string sample = fixturePath("legacy/sample" + std::to_string(c.generation) + ".mdb");
    if (c.isLink) fs::create_symlink(sample, c.database);
    else fs::copy_file(sample, c.database);
    if (!c.options.empty()) setenv("MDBOPTS", c.options.c_str(), 1);
    if (c.isMdbSqlOffPath) {
        onPath.emplace(installedMdbExport());
        setenv("PATH", (dir() / "fake-bin").c_str(), 1);  // the old PATH comes back
    }
    CreatedNames created(dir());
    const SceneryProjectManagerRet result = importProject(c.generation, mdbQueryProgram(), c.database);
    ASSERT_EQ(result.code, 3) << result.message;
    EXPECT_EQ(result.scenario->getElements().size(), 18u);
    expectNothingLeft();
    const std::vector<std::string> names = created.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "script.sh"), names.end());
    for (const std::string& name : names)
        EXPECT_TRUE(name == "script.sh" || name == "query-result.txt" || name.rfind("query-result.", 0) == 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RealProgramImportCases, ::testing::ValuesIn(std::vector<RealImportCase>{
    {"noticeOnStandardError2010", 2010, "sample.mdb", "use_index"},
    {"noticeOnStandardError2013", 2013, "sample.mdb", "use_index"},
    {"leadingDash2010", 2010, "-sample.mdb", ""},
    {"leadingDash2013", 2013, "-sample.mdb", ""},
    // mdb-query used to start mdb-sql for every query.
    {"withoutMdbSql2010", 2010, "sample.mdb", "", true},
    {"withoutMdbSql2013", 2013, "sample.mdb", "", true},
    {"symbolicLink2010", 2010, "link.mdb", "", false, true},
    {"symbolicLink2013", 2013, "link.mdb", "", false, true},
  }), [](const auto& info) { return info.param.name; });

// A user's file named like the old third work file: every 2010 import deleted it, every 2013
// import overwrote it.
TEST_F(WorkingDirectoryTest, UserFilesBesideTheWorkFilesStay) {
    std::ofstream("export-errors.txt") << "the user's own\n";
    for (const int generation : {2010, 2013}) {
        SCOPED_TRACE(generation);
        fs::remove(database());
        makeSmallProject(generation);
        ASSERT_EQ(importProject(generation, sqliteQueryProgram(), database()).code, 3);
        std::ifstream in("export-errors.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "the user's own\n");
        expectNothingLeft();
    }
}

// Paths that name something other than a regular file: mdb-sql and mdb-export blocked for ever on
// a FIFO (holding the directory's lock), the others failed in the programs.
struct NoProjectFileCase {
    std::string name;
    int generation;
    std::string (*make)();
};

class NoProjectFileCases : public ScratchDir, public ::testing::WithParamInterface<NoProjectFileCase> {};

TEST_P(NoProjectFileCases, AreAnInvalidProjectFoundBeforeAnyProgramRuns) {
    const std::string database = GetParam().make();
    const FakeExportOnPath onPath;  // the stand-ins log every run
    alarm(60);  // a hang fails the test rather than the whole run
    const SceneryProjectManagerRet result = importProject(GetParam().generation, sqliteQueryProgram(), database);
    alarm(0);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.message, "Projeto inválido");
    EXPECT_EQ(result.scenario, nullptr);
    EXPECT_TRUE(queryLog().empty());
    EXPECT_TRUE(exportLog().empty());
    expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Cases, NoProjectFileCases, ::testing::ValuesIn(std::vector<NoProjectFileCase>{
    {"fifo2010", 2010, makeFifo}, {"fifo2013", 2013, makeFifo},
    {"directory2010", 2010, makeDirectory}, {"directory2013", 2013, makeDirectory},
    {"device2010", 2010, deviceFile}, {"device2013", 2013, deviceFile},
    {"socket2010", 2010, makeSocket}, {"socket2013", 2013, makeSocket},
  }), [](const auto& info) { return info.param.name; });

struct ModeChangeCase {
    std::string name;
    int generation;
    mode_t umask;
    std::string what;  // what importAndReport writes
};

class RefusedModeChangeCases : public ScratchDir, public ::testing::WithParamInterface<ModeChangeCase> {};

// On a file system that refuses mode changes but shows files executable (some FUSE mounts), a
// failed chmod stopped the import ("cannot write script.sh"), and mdb-query with it. It is an
// error only where the script is not executable after all (here a umask that takes the owner's x).
TEST_P(RefusedModeChangeCases, StopOnlyWhereTheScriptCannotRun) {
    const ModeChangeCase& c = GetParam();
    fs::copy_file(fixturePath("legacy/sample" + std::to_string(c.generation) + ".mdb"), "sample.mdb");
    EXPECT_EXIT(
        {
            umask(c.umask);
            refuseModeChanges();
            importAndReport(c.generation, "sample.mdb", false);
        },
        ::testing::ExitedWithCode(0), exactLine(c.what));
    EXPECT_FALSE(fs::exists("script.sh"));
    EXPECT_FALSE(fs::exists("query-result.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedModeChangeCases, ::testing::ValuesIn(std::vector<ModeChangeCase>{
    {"executable2010", 2010, 022, "code 3"},
    {"executable2013", 2013, 022, "code 3"},
    {"notExecutable2010", 2010, 0177,
     "BrenmoorProjectManager::buildScript: cannot make script.sh executable (Operation not permitted)"},
    {"notExecutable2013", 2013, 0177,
     "BrenmoorProjectManager::buildScript: cannot make script.sh executable (Operation not permitted)"},
  }), [](const auto& info) { return info.param.name; });
}  // namespace
