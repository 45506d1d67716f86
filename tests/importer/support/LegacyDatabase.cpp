/*
 * Support for legacy importer tests: builds SQLite fixture databases, reads the logs that the
 * query and export programs leave in the working directory, and writes shell programs for tests to
 * run. Scoped guards change process-wide state (PATH, SIGCHLD handling, the locale and the project
 * manager singleton) and restore or clear it in their destructors, so each must outlive the code
 * under test.
 */
#include "tests/importer/support/LegacyDatabase.h"

#include "importer/BrenmoorProjectManager.h"

#include <sqlite3.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace kovatest {
// Program and fixture paths come from build-time macros.
std::string sqliteQueryProgram() { return KOVA_SQLITE_QUERY; }
std::string mdbQueryProgram() { return KOVA_MDB_QUERY; }
std::string fixturePath(const std::string& relative) { return std::string(KOVA_FIXTURES_DIR) + "/" + relative; }

std::string readFixture(const std::string& relative) {
    std::ifstream in(fixturePath(relative));
    if (!in) throw std::runtime_error("missing fixture " + fixturePath(relative));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs each SQL text in order on a new or existing file; the handle is closed on every path, a
// failed open included, since sqlite3_open can still allocate one.
void makeDatabase(const std::string& path, const std::vector<std::string>& sqlTexts) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path);
    }
    for (const std::string& sql : sqlTexts) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            sqlite3_close(db);
            throw std::runtime_error("SQL fixture failed: " + message);
        }
    }
    sqlite3_close(db);
}

namespace {
// A missing file gives an empty list, not an error.
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}
}  // namespace

std::vector<std::string> queryLog() { return lines("query-log.txt"); }
std::vector<std::string> exportLog() { return lines("export-log.txt"); }

FakeExportOnPath::FakeExportOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    const std::filesystem::path bin = std::filesystem::absolute("fake-bin");
    std::filesystem::create_directories(bin);
    // create_symlink fails if the name exists, so a link left by an earlier guard is removed
    // first.
    std::filesystem::remove(bin / "mdb-export");
    std::filesystem::create_symlink(program, bin / "mdb-export");
    // Prepending makes the shell find this mdb-export before any installed one.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
}

FakeExportOnPath::~FakeExportOnPath() { setenv("PATH", oldPath.c_str(), 1); }

ImportSession::ImportSession(const std::string& database, const std::string& program) {
    BrenmoorProjectManager::getInstance(database)->setApiExecutable(program);
}

ImportSession::~ImportSession() { BrenmoorProjectManager::cleanInstance(); }
}  // namespace kovatest

namespace kovatest {
std::string writeShellProgram(const std::string& name, const std::string& body) {
    const std::filesystem::path path = std::filesystem::absolute(name);
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

// The script sends SIGINT to each ancestor from its own parent upward, stopping at the test
// process, which is spared, or at pid 1, then to itself; set -- splits the stat line into
// positional fields.
std::string interruptingProgramBody() {
    // Field 4 of /proc/PID/stat is the parent; a process name holds no blank here (sh, dash).
    return "parent=$PPID\n"
           "while [ \"$parent\" != " + std::to_string(getpid()) + " ] && [ \"$parent\" -gt 1 ]; do\n"
           "  set -- $(cat /proc/$parent/stat)\n"
           "  kill -INT $parent\n"
           "  parent=$4\n"
           "done\n"
           "kill -INT $$\n";
}

IgnoredChildSignals::IgnoredChildSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // With SIGCHLD ignored, exited children are reaped without a wait; the previous action is kept
    // for the destructor.
    sigaction(SIGCHLD, &ignore, &old);
}

IgnoredChildSignals::~IgnoredChildSignals() { sigaction(SIGCHLD, &old, nullptr); }

CommaLocale::CommaLocale() {
    setenv("LOCPATH", KOVA_TEST_LOCALES, 1);
    // LOCPATH points glibc at the bundled locales; pt_BR.UTF-8 writes decimals with a comma.
    if (std::setlocale(LC_ALL, "pt_BR.UTF-8") == nullptr)
        throw std::runtime_error("the test locale pt_BR.UTF-8 is missing from " KOVA_TEST_LOCALES);
}

CommaLocale::~CommaLocale() {
    // Returns to the C locale, not to whatever locale was active before.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}
}  // namespace kovatest
