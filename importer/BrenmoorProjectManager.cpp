// Paths, SQL and table names reach the shell single-quoted, so blanks, quotes, $ and backquotes
// stay plain text, and a database path that begins with '-' reaches mdb-export as "./-...", never
// as an option. A failed read is never an empty answer: each run starts without a result file
// (its checked removal never leaves an older answer to be read again), and a program that
// exits non-zero, dies by a signal or leaves no answer, like an mdb-export that reports anything
// but a notice on standard error, is an error naming the query or table. The two work files are
// removed by name and made afresh, never written through a link left in their place; nothing
// else is written in the working directory (mdb-export's standard error is caught in memory).
#include "importer/BrenmoorProjectManager.h"

#include "importer/LegacyRow.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

BrenmoorProjectManager* BrenmoorProjectManager::brenmoorProjectManager = nullptr;
const std::string BrenmoorProjectManager::scriptFile = "script.sh";
const std::string BrenmoorProjectManager::fileResultQuery = "query-result.txt";
const std::string BrenmoorProjectManager::elementBdIdField2 = "NumPonto";

namespace {
// One POSIX shell word: the text in single quotes, an inner quote written as '\''.
std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) {
        if (c == '\'') word += "'\\''";
        else word += c;
    }
    return word + "'";
}

// Removes a work file before a run. Only a name that is not there counts as removed.
void removeWorkFile(const std::string& path, const std::string& operation, const std::string& subject) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    if (errno == EISDIR) throw std::runtime_error(operation + ": " + path + " is a directory for " + subject);
    throw std::runtime_error(operation + ": cannot remove " + path + " (" + std::strerror(errno) + ") for " + subject);
}

// How a command run by system() ended. With SIGCHLD ignored, glibc's system() still runs the
// command to its end but cannot learn its status (-1 with ECHILD): then only what the command
// left behind can tell.
struct RunStatus {
    bool isKnown;
    int status;
};

RunStatus runCommand(const std::string& command, const std::string& failure) {
    errno = 0;
    const int status = std::system(command.c_str());
    if (status == -1 && errno == ECHILD) return {false, 0};
    // -1: no shell could be started; the shell exits with 127 when it cannot find the command
    // and 126 when it cannot execute it.
    if (status == -1 || (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)))
        throw std::runtime_error(failure);
    return {true, status};
}

// The status of a run that started: a non-zero exit or a signal is an error. A signal the
// user sent (SIGINT or SIGQUIT from the terminal) ends the import the same way: system() kept
// it from the importer's own process, so the error is how the import learns of it.
void checkStatus(const RunStatus& run, const std::string& operation, const std::string& program,
                 const std::string& subject, const std::string& errors = "") {
    if (!run.isKnown) return;
    const std::string detail = errors.empty() ? "" : ": " + errors;
    if (WIFSIGNALED(run.status))
        throw std::runtime_error(operation + ": " + program + " was killed by signal " +
                                 std::to_string(WTERMSIG(run.status)) + " for " + subject + detail);
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
        throw std::runtime_error(operation + ": " + program + " exited with status " +
                                 std::to_string(WEXITSTATUS(run.status)) + " for " + subject + detail);
}

// The lines that MDB Tools 1.0 prints for MDBOPTS arguments it ignores, blank lines between
// them: notices about the environment, not about the database.
bool isNotice(const std::string& line) {
    static const std::vector<std::string> notices = {
        "The 'use_index' argument was supplied to MDBOPTS environment variable. However, this feature requires the "
        "libmswstr library, which was not found when libmdb was compiled. As a result, the 'use_index' argument will "
        "be ignored.",
        "To enable indexes, you will need to download libmswstr from https://github.com/leecher1337/libmswstr and then "
        "recompile libmdb. Note that the 'use_index' feature is largely untested, and may have unexpected results.",
        "To suppress this warning, run the program again after removing the 'use_index' argument from the MDBOPTS "
        "environment variable.",
        "The 'no_memo' argument was supplied to MDBOPTS environment variable. This argument is deprecated, and has no "
        "effect.",
        "To suppress this warning, run the program again after removing the 'no_memo' argument from the MDBOPTS "
        "environment variable.",
    };
    return line.empty() || std::find(notices.begin(), notices.end(), line) != notices.end();
}

// What mdb-export said on standard error besides notices, one line after another. MDB Tools
// reports damage there only: a damaged row is left out with a warning and exit status 0.
std::string exportErrors(const std::string& said) {
    std::istringstream in(said);
    std::string errors, line;
    while (std::getline(in, line)) {
        if (isNotice(line)) continue;
        errors += (errors.empty() ? "" : "; ") + line;
    }
    return errors;
}

void addRow(QueryResult& result, std::vector<std::string> row, BrenmoorProjectManager::FirstField firstField) {
    const unsigned int key = firstField == BrenmoorProjectManager::FirstField::Flag
                                 ? (Legacy::isSet(row.at(0)) ? 1u : 0u)
                                 : Legacy::toUnsigned32(row.at(0));
    result[key].push_back(std::move(row));
}

// An answer that cannot be read as its format says; readResultFile names the query or table.
struct UnreadableAnswer {
    std::string what;
};

// The query program's answer (the format is in the header). An empty line holds no row.
QueryResult readAnswerRows(const std::string& text, BrenmoorProjectManager::FirstField firstField) {
    QueryResult result;
    std::vector<std::string> row;
    std::size_t i = 0;
    while (i < text.size()) {
        std::string field;
        bool isQuoted = false;
        if (text[i] == '"') {
            isQuoted = true;
            for (++i;; ++i) {
                if (i == text.size()) throw UnreadableAnswer{"ends inside a quoted field"};
                if (text[i] != '"') {
                    field += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += text[++i];
                } else {
                    ++i;
                    break;
                }
            }
            if (i < text.size() && text[i] != ';' && text[i] != '\n')
                throw UnreadableAnswer{"has text after the closing quote of a quoted field"};
        } else {
            const std::size_t end = std::min(text.find_first_of(";\n", i), text.size());
            field = text.substr(i, end - i);
            i = end;
        }
        const bool isEmptyLine = row.empty() && !isQuoted && field.empty() && (i == text.size() || text[i] == '\n');
        row.push_back(std::move(field));
        if (i < text.size() && text[i] == ';') {
            ++i;
            if (i < text.size()) continue;
            row.emplace_back();  // a ';' at the very end: an empty last field
        }
        if (!isEmptyLine) addRow(result, std::move(row), firstField);
        row.clear();
        ++i;  // past the line break
    }
    return result;
}

// mdb-export's CSV: a double quote opens or closes quoted text, where ';' and line breaks are
// text and a doubled quote stands for one quote. The quotes themselves are dropped.
QueryResult readQuotedRows(const std::string& text, BrenmoorProjectManager::FirstField firstField) {
    QueryResult result;
    std::vector<std::string> row;
    std::string field;
    bool isQuoted = false;
    bool hasText = false;
    auto endRow = [&]() {
        row.push_back(std::move(field));
        field.clear();
        if (hasText) addRow(result, std::move(row), firstField);
        row.clear();
        hasText = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isQuoted || c != '\n') hasText = true;
        if (isQuoted) {
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else isQuoted = false;
        } else if (c == '"') {
            isQuoted = true;
        } else if (c == ';') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            endRow();
        } else {
            field += c;
        }
    }
    if (hasText) endRow();
    return result;
}

// The answer a program left: none at all is an error, as is one that cannot be read whole.
template <class Reader>
QueryResult readResultFile(const std::string& path, Reader read, BrenmoorProjectManager::FirstField firstField,
                           const std::string& operation, const std::string& program, const std::string& subject) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        throw std::runtime_error(operation + ": " + program + " wrote no " + path + " for " + subject);
    std::ifstream in;
    if (S_ISREG(status.st_mode)) in.open(path, std::ios::binary);
    if (!in) throw std::runtime_error(operation + ": cannot read " + path + " for " + subject);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error(operation + ": cannot read " + path + " for " + subject);
    try {
        return read(text, firstField);
    } catch (const UnreadableAnswer& unreadable) {
        throw std::runtime_error(operation + ": " + path + " " + unreadable.what + " for " + subject);
    }
}

// What a descriptor holds from its start.
std::string contents(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

BrenmoorProjectManager* BrenmoorProjectManager::getInstance(const std::string& databaseFile) {
    if (brenmoorProjectManager == nullptr) brenmoorProjectManager = new BrenmoorProjectManager(databaseFile);
    return brenmoorProjectManager;
}

BrenmoorProjectManager* BrenmoorProjectManager::getInstance() {
    if (brenmoorProjectManager == nullptr)
        throw std::runtime_error("BrenmoorProjectManager::getInstance(): database filename not initialized");
    return brenmoorProjectManager;
}

void BrenmoorProjectManager::cleanInstance() {
    delete brenmoorProjectManager;
    brenmoorProjectManager = nullptr;
}

BrenmoorProjectManager::BrenmoorProjectManager(const std::string& databaseFile) : databaseFile(databaseFile) {}

// unlink, not remove: a directory someone gave one of these names is not ours to delete.
BrenmoorProjectManager::~BrenmoorProjectManager() {
    ::unlink(scriptFile.c_str());
    ::unlink(fileResultQuery.c_str());
}

void BrenmoorProjectManager::setApiExecutable(const std::string& path) { apiExecutable = path; }

// The script is made executable when it is created, so nothing else follows its name. A file
// system that refuses mode changes may still show its files executable (some FUSE mounts do):
// only a script its owner cannot run is then an error.
void BrenmoorProjectManager::buildScript(const std::string& sql, bool flag) {
    const std::string operation = "BrenmoorProjectManager::buildScript: ";
    std::ostringstream line;
    line << shellWord(apiExecutable) << ' ' << shellWord(databaseFile) << ' ' << shellWord(sql) << ' '
         << (flag ? '1' : '0') << '\n';
    if (::unlink(scriptFile.c_str()) != 0 && errno != ENOENT) {
        if (errno == EISDIR) throw std::runtime_error(operation + scriptFile + " is a directory");
        throw std::runtime_error(operation + "cannot remove the old " + scriptFile + " (" + std::strerror(errno) + ")");
    }
    const int fd = ::open(scriptFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
    if (fd < 0) throw std::runtime_error(operation + "cannot create " + scriptFile + " (" + std::strerror(errno) + ")");
    // Closes (unless done) and removes the script, and names the step that failed.
    bool isOpen = true;
    const auto failed = [&](const std::string& step) {
        const int error = errno;
        if (isOpen) ::close(fd);
        ::unlink(scriptFile.c_str());
        return std::runtime_error(operation + step + " (" + std::strerror(error) + ")");
    };
    // Executable by its owner whatever the umask.
    if (::fchmod(fd, S_IRWXU) != 0) {
        const int error = errno;
        if (::access(scriptFile.c_str(), X_OK) != 0) {
            errno = error;
            throw failed("cannot make " + scriptFile + " executable");
        }
    }
    if (!writeAll(fd, line.str())) throw failed("cannot write " + scriptFile);
    isOpen = false;
    if (::close(fd) != 0) throw failed("cannot write " + scriptFile);
}

QueryResult BrenmoorProjectManager::query(const std::string& sql, bool flag) { return query(sql, flag, FirstField::Id); }

QueryResult BrenmoorProjectManager::query(const std::string& sql, bool flag, FirstField firstField) {
    const std::string operation = "BrenmoorProjectManager::query";
    const std::string subject = "\"" + sql + "\"";
    buildScript(sql, flag);
    removeWorkFile(fileResultQuery, operation, subject);
    const RunStatus run = runCommand("./" + scriptFile, operation + ": cannot run the query program");
    checkStatus(run, operation, "the query program", subject);
    return readResultFile(fileResultQuery, readAnswerRows, firstField, operation, "the query program", subject);
}

// The importer makes the result file itself, so that a working directory where it cannot be made
// is reported as such before mdb-export runs, and catches mdb-export's standard error in a file in
// memory. The shell opens both again through /proc/self/fd (it cannot name a descriptor above 9).
// A failed export leaves no result file, so that with an unknown status (SIGCHLD ignored) its
// absence tells. MDBICONV and the locale are set for mdb-export, so names arrive in UTF-8 and
// numbers with a '.' whatever the environment says. -D as well as -T: mdb-export formats
// date-only columns with -D and date-time columns with -T.
QueryResult BrenmoorProjectManager::getTable(const std::string& table) {
    const std::string operation = "BrenmoorProjectManager::getTable";
    const std::string subject = "table \"" + table + "\"";
    removeWorkFile(fileResultQuery, operation, subject);
    // Neither descriptor is closed on exec: the shell opens both again.
    const Descriptor result(::open(fileResultQuery.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
    if (result.get() < 0)
        throw std::runtime_error(operation + ": cannot create " + fileResultQuery + " (" + std::strerror(errno) + ") for " + subject);
    const Descriptor errorText(::memfd_create("mdb-export-errors", 0));
    if (errorText.get() < 0)
        throw std::runtime_error(operation + ": cannot catch the standard error of mdb-export (" + std::strerror(errno) +
                                 ") for " + subject);
    const std::string database = databaseFile.compare(0, 1, "-") == 0 ? "./" + databaseFile : databaseFile;
    const RunStatus run = runCommand(
        "MDBICONV=UTF-8 LC_ALL=C.UTF-8 mdb-export " + shellWord(database) + " -d ';' -H -T %d/%m/%Y -D %d/%m/%Y " +
            shellWord(table) + " 2>/proc/self/fd/" + std::to_string(errorText.get()) + " >/proc/self/fd/" +
            std::to_string(result.get()) + " || { status=$?; rm -f " + fileResultQuery + "; exit $status; }",
        operation + ": cannot run mdb-export");
    const std::string errors = exportErrors(contents(errorText.get()));
    checkStatus(run, operation, "mdb-export", subject, errors);
    if (!errors.empty()) throw std::runtime_error(operation + ": mdb-export reported an error for " + subject + ": " + errors);
    return readResultFile(fileResultQuery, readQuotedRows, FirstField::Id, operation, "mdb-export", subject);
}
