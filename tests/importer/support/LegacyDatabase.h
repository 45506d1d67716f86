#pragma once

#include "tests/importer/support/SampleWriters.h"

#include <csignal>
#include <string>
#include <vector>

// Test support for the importer: small legacy databases built from SQL text, the stand-in
// programs that answer them, and what those programs logged; copies of the samples with one thing
// stored otherwise come from SampleWriters.h.
namespace kovatest {
// The stand-in query program over SQLite; as "mdb-export" on PATH it exports whole tables.
std::string sqliteQueryProgram();
// The real query program over MDB Tools, tools/mdb-query.
std::string mdbQueryProgram();
// A file below tests/fixtures/, e.g. fixturePath("legacy/sample2013.mdb").
std::string fixturePath(const std::string& relative);
// The text of a fixture file; a missing file fails the test by an exception.
std::string readFixture(const std::string& relative);

// Builds a new SQLite database at path by running the SQL texts in order.
void makeDatabase(const std::string& path, const std::vector<std::string>& sqlTexts);

// What the stand-ins logged in the working directory, one entry per run in order:
// "FLAG SQL" for each query, the arguments separated by blanks for each export.
std::vector<std::string> queryLog();
std::vector<std::string> exportLog();

// Puts program (by default the SQLite stand-in) first on PATH as mdb-export while it lives, in place
// of an earlier one; the old PATH comes back afterwards.
class FakeExportOnPath {
public:
    explicit FakeExportOnPath(const std::string& program = sqliteQueryProgram());
    ~FakeExportOnPath();
    FakeExportOnPath(const FakeExportOnPath&) = delete;
    FakeExportOnPath& operator=(const FakeExportOnPath&) = delete;

private:
    std::string oldPath;
};

// The database-access singleton for one database and query program while it lives, as an
// import holds it; cleaned up afterwards, also when the test fails part-way.
class ImportSession {
public:
    ImportSession(const std::string& database, const std::string& program = sqliteQueryProgram());
    ~ImportSession();
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;
};
}  // namespace kovatest

namespace kovatest {
// Writes an executable shell script "#!/bin/sh" + body into the working directory and returns
// its absolute path: a query program or mdb-export that answers a fixed text, fails, and so on.
std::string writeShellProgram(const std::string& name, const std::string& body);

// The body of a program (for writeShellProgram) that ends as a Ctrl-C ends it: SIGINT to each
// process between it and this test process (the shells that run it), then to itself. The test
// process itself is spared: system() ignores SIGINT while it waits, but a test runner would not.
std::string interruptingProgramBody();

// SIGCHLD ignored while it lives, as some host processes set it; the old action comes back afterwards.
class IgnoredChildSignals {
public:
    IgnoredChildSignals();
    ~IgnoredChildSignals();
    IgnoredChildSignals(const IgnoredChildSignals&) = delete;
    IgnoredChildSignals& operator=(const IgnoredChildSignals&) = delete;

private:
    struct sigaction old;
};

// Runs the process under the pt_BR.UTF-8 locale (decimal comma) while it lives.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
};
}  // namespace kovatest
