#pragma once

#include <csignal>
#include <string>
#include <vector>

// Test support for the importer: small legacy databases built from SQL text, the stand-in
// programs that answer them, and what those programs logged.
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

// Copies a sample .mdb (e.g. fixturePath("legacy/sample2013.mdb")) to path with the one place that
// holds text (UTF-8 here, UTF-16LE in the file) holding replacement instead: a value with ';', '"'
// or a line break where the sample has an ordinary one. The two must have the same number of
// characters; text must be in the file exactly once (std::runtime_error otherwise).
void writePatchedSample(const std::string& sample, const std::string& path, const std::string& text,
                        const std::string& replacement);

// Copies a sample .mdb to path with the memo whose whole value is text (kept on one long-value page,
// as the samples' descriptions are) holding replacement instead, of any length: its UTF-16LE bytes
// go to a chain of long-value pages appended to the file, as a writer stores a memo too long for
// one page. text must be such a memo exactly once (std::runtime_error otherwise).
void writeLongMemoSample(const std::string& sample, const std::string& path, const std::string& text,
                         const std::string& replacement);

// Copies a sample .mdb to path with the memo whose whole value is text (kept on one long-value page)
// stored in its row instead, holding replacement, as a writer stores a short memo.
void writeInlineMemoSample(const std::string& sample, const std::string& path, const std::string& text,
                           const std::string& replacement);

// Copies a sample .mdb to path with the text value text holding replacement instead, of any length
// its column may hold, and that column declared 255 characters long. text must be in the file
// exactly once, as a whole value of a row (std::runtime_error otherwise).
void writeLongTextSample(const std::string& sample, const std::string& path, const std::string& text,
                         const std::string& replacement);

// Copies a sample .mdb to path with the text value text made null, as a writer stores a null: no
// bytes, and its column's bit of the row's null mask clear. Same conditions as writeLongTextSample.
void writeNullTextSample(const std::string& sample, const std::string& path, const std::string& text);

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
