// mdb-query DATABASE SQL FLAG
// Answers one SQL text from a legacy .mdb file with MDB Tools' own SQL library (libmdbsql, the
// engine of mdb-sql, run inside this program) and writes the rows to "query-result.txt" in the
// working directory, afresh on every run: one row a line, fields separated by ';', no header; an
// empty file when no row matches. A value is written as stored, unless it holds a ';', a '"', a
// carriage return or a line feed: then it is a quoted field, in '"' with each '"' inside doubled
// (the CSV convention). Names arrive as UTF-8 whatever MDBICONV or the locale says. On any error
// it writes nothing, says why on standard error and exits non-zero. FLAG ("0" or "1") is accepted
// and changes nothing here.
//
// What MDB Tools 1.0 needs around it:
// - The library reports errors only by printing them, on standard error, beside notices that are
//   no error (about MDBOPTS options it ignores). What it prints is caught: anything but a notice
//   fails the query, its warnings too: on a damaged data page it only warns, and drops the row.
// - A WHERE on a column the table lacks is ignored, answering every row, so the WHERE columns are
//   checked against the table's columns; a name in double quotes or brackets is a name to it too.
// - It tests a WHERE on other values than the stored ones: a memo is read by its length word, flag
//   bits and all (an inline memo tests as empty, a null one as the bytes after it), and a text is
//   converted into 256 bytes (cut past 85 characters of up to 3 bytes each). Such a WHERE is
//   refused before the query runs. A null is tested as a value too (a text as empty, a number as
//   the bytes its row keeps), which can only let a row through: a row answered with a null in a
//   column of the WHERE fails the query.
// - It does not read '' in a literal as a quote mark: it fails the query, or tests another text.
//   Such a literal is refused.
// - It answers count(*) with a WHERE by a row with no value per matching row: they are counted.
// - It cuts every value at its bind size (16 KiB unless set): a row with a value that fills its
//   buffer is read again with twice the room, until every value fits.
// - It leaks a few bytes running a query with a WHERE or a syntax error, which the leak check of
//   the sanitizer build leaves out (what that call allocates, and nothing else).
// - It blocks for ever opening a FIFO, so only a regular file is opened; and the path is opened as
//   given (mdb_sql_open would try "<path>.mdb", another file, when the path is no database).
// - It converts names to the character set in MDBICONV, so that is set to UTF-8 here.
// The scratch file of the answer is removed on SIGINT, SIGTERM, SIGHUP and SIGQUIT, and every
// write and the close are checked before it is renamed over the result.
#include <glib.h>  // first: mdbtools.h includes it inside extern "C", where C++ templates may not be
#include <mdbsql.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
const char* const resultFile = "query-result.txt";

// The room for each value at first; MDB Tools' default is 16 KiB.
const std::size_t firstBindSize = 1 << 20;

struct Failure {
    std::string message;
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct Token {
    enum Kind { word, quotedName, literal, other };
    std::string text;  // a quoted name without its quotes or brackets
    Kind kind;

    bool isName() const { return kind == word || kind == quotedName; }
    // A bare word that spells keyword; a quoted name never is one.
    bool is(const char* keyword) const { return kind == word && lowered(text) == keyword; }
};

bool isNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Splits SQL into names, literals and operators, as far as finding the WHERE columns needs.
std::vector<Token> tokens(const std::string& sql) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < sql.size()) {
        const unsigned char c = sql[i];
        if (std::isspace(c)) {
            ++i;
        } else if (c == '\'' || c == '"') {
            // A text in single quotes is a literal, one in double quotes a name; each with its
            // quote mark doubled inside.
            std::string text;
            std::size_t end = i + 1;
            while (end < sql.size()) {
                if (sql[end] == static_cast<char>(c)) {
                    if (end + 1 < sql.size() && sql[end + 1] == static_cast<char>(c)) ++end;
                    else break;
                }
                text += sql[end++];
            }
            if (c == '"') out.push_back({text, Token::quotedName});
            else out.push_back({sql.substr(i, end + 1 - i), Token::literal});
            i = end + 1;
        } else if (c == '[') {
            const std::size_t end = sql.find(']', i);
            const std::size_t stop = end == std::string::npos ? sql.size() : end;
            out.push_back({sql.substr(i + 1, stop - i - 1), Token::quotedName});
            i = stop + 1;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            std::size_t end = i;
            while (end < sql.size() && (isNameChar(sql[end]) || sql[end] == '.')) ++end;
            out.push_back({sql.substr(i, end - i), Token::literal});
            i = end;
        } else if (isNameChar(c)) {
            std::size_t end = i;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            out.push_back({sql.substr(i, end - i), Token::word});
            i = end;
        } else {
            out.push_back({std::string(1, static_cast<char>(c)), Token::other});
            ++i;
        }
    }
    return out;
}

// What libmdb prints at opening a database when MDBOPTS names an option it ignores. Found by
// running MDB Tools 1.0; the answer is the same as without the option.
const char* const notices[] = {
    "The 'use_index' argument was supplied to MDBOPTS environment variable. However, this feature requires the "
    "libmswstr library, which was not found when libmdb was compiled. As a result, the 'use_index' argument will be "
    "ignored.\n\nTo enable indexes, you will need to download libmswstr from https://github.com/leecher1337/libmswstr "
    "and then recompile libmdb. Note that the 'use_index' feature is largely untested, and may have unexpected "
    "results.\n\nTo suppress this warning, run the program again after removing the 'use_index' argument from the "
    "MDBOPTS environment variable.\n",
    "The 'no_memo' argument was supplied to MDBOPTS environment variable. This argument is deprecated, and has no "
    "effect.\n\nTo suppress this warning, run the program again after removing the 'no_memo' argument from the "
    "MDBOPTS environment variable.\n",
};

// Fails with the first line MDB Tools printed that is not one of its notices. The rest of its
// report ("Got no result for '...' command") repeats the SQL.
void refuseErrors(std::string said) {
    for (const char* notice : notices) {
        for (std::size_t at = said.find(notice); at != std::string::npos; at = said.find(notice, at))
            said.erase(at, std::strlen(notice));
    }
    std::size_t begin = 0;
    while (begin < said.size()) {
        const std::size_t end = std::min(said.find('\n', begin), said.size());
        const std::string line = said.substr(begin, end - begin);
        if (line.find_first_not_of(" \t\r") != std::string::npos) throw Failure{line};
        begin = end + 1;
    }
}

// Catches what the library prints on standard output and standard error while it lives, in a
// file in memory: a pipe would fill up and stall the library, which prints a warning per row.
class LibraryOutput {
public:
    LibraryOutput() : fd(memfd_create("mdb-query-messages", MFD_CLOEXEC)) {
        if (fd < 0) throw Failure{std::string("cannot catch MDB Tools' messages: ") + std::strerror(errno)};
        std::fflush(stdout);
        std::fflush(stderr);
        for (int i = 0; i < 2; ++i) {
            saved[i] = fcntl(i + 1, F_DUPFD_CLOEXEC, 3);  // -1: the stream was closed, and is again after
            dup2(fd, i + 1);
        }
    }
    ~LibraryOutput() {
        restore();
        close(fd);
    }
    LibraryOutput(const LibraryOutput&) = delete;
    LibraryOutput& operator=(const LibraryOutput&) = delete;

    // Gives the streams back and returns what was printed on them.
    std::string text() {
        restore();
        std::string said;
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t n = pread(fd, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw Failure{std::string("cannot read MDB Tools' messages: ") + std::strerror(errno)};
            if (n == 0) return said;
            said.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
    }

private:
    void restore() {
        if (isRestored) return;
        isRestored = true;
        std::fflush(stdout);
        std::fflush(stderr);
        for (int i = 0; i < 2; ++i) {
            if (saved[i] < 0) {
                close(i + 1);
            } else {
                dup2(saved[i], i + 1);
                close(saved[i]);
            }
        }
    }

    int fd;
    int saved[2] = {-1, -1};
    bool isRestored = false;
};

// One field of the answer: the value as stored, or quoted when it holds a ';', a '"' or a line break.
void appendField(std::string& out, const char* value) {
    if (std::strpbrk(value, ";\"\r\n") == nullptr) {
        out += value;
        return;
    }
    out += '"';
    for (const char* c = value; *c != '\0'; ++c) {
        if (*c == '"') out += '"';
        out += *c;
    }
    out += '"';
}

// What the library answered: the result's text, and the lowered names of the table's columns
// when they were asked for.
struct Answer {
    std::string rows;
    std::set<std::string> columns;
};

// Whether a value of the fetched row fills its buffer, and so may have been cut. A UTF-8 character
// is up to 4 bytes long: one that did not fit ends a cut value earlier.
bool isAnyValueFull(MdbSQL* session, std::size_t bindSize) {
    for (unsigned int j = 0; j < session->num_columns; ++j) {
        if (std::strlen(static_cast<const char*>(g_ptr_array_index(session->bound_values, j))) + 4 >= bindSize) return true;
    }
    return false;
}

// Runs sql in the session and appends the answer's rows to rows, every value whole: a row with a
// value that fills its buffer is read again with twice the room. tested are the lowered names of
// the WHERE's columns. Gives what went wrong when the library printed nothing about it, or "".
std::string fetchRows(MdbSQL* session, const std::string& sql, const std::string& table,
                      const std::set<std::string>& tested, std::string& rows) {
    std::size_t bindSize = firstBindSize;
    mdb_set_bind_size(session->mdb, bindSize);
    MdbSQL* ran = nullptr;
    {
#if defined(__SANITIZE_ADDRESS__)
        const __lsan::ScopedDisabler libraryLeaks;  // MDB Tools' own, parsing a WHERE or a syntax error
#endif
        ran = mdb_sql_run_query(session, sql.c_str());
    }
    if (ran == nullptr || mdb_sql_has_error(session)) return mdb_sql_last_error(session);
    MdbTableDef* const scanned = session->cur_table;
    std::vector<unsigned int> testedColumns;  // the scanned table's columns that the WHERE names
    for (unsigned int j = 0; j < scanned->num_cols; ++j) {
        if (tested.count(lowered(static_cast<MdbColumn*>(g_ptr_array_index(scanned->columns, j))->name)) == 1)
            testedColumns.push_back(j);
    }
    std::vector<MdbField> fields(testedColumns.empty() ? 0 : scanned->num_cols);
    // Why the row just fetched may not answer the WHERE: a null in one of its columns, or "".
    const auto nullTested = [&]() -> std::string {
        if (testedColumns.empty()) return "";
        int start = 0;
        std::size_t length = 0;
        // The row is still in the page buffer; fetching it moved past it.
        if (mdb_find_row(scanned->entry->mdb, scanned->cur_row - 1, &start, &length) != 0 ||
            mdb_crack_row(scanned, start & 0x1fff, length, fields.data()) != static_cast<int>(scanned->num_cols)) {
            return "cannot read a row of " + table + " again";
        }
        for (unsigned int j : testedColumns) {
            if (fields[j].is_null) {
                return "cannot test a WHERE on column " + std::string(static_cast<MdbColumn*>(g_ptr_array_index(scanned->columns, j))->name) +
                       ": MDB Tools tests its nulls as values";
            }
        }
        return "";
    };
    if (session->sel_count && session->num_columns == 0) {
        // count(*) with a WHERE, fetched as a row with no value per matching row. A limit is the
        // limit of the answer's one row, as without a WHERE, not of the rows counted.
        const bool isAnswered = session->limit != 0;
        session->limit = -1;
        long count = 0;
        while (mdb_sql_fetch_row(session, scanned)) {
            const std::string fault = nullTested();
            if (!fault.empty()) return fault;
            ++count;
        }
        if (isAnswered) rows += std::to_string(count) + '\n';
        return "";
    }
    while (mdb_sql_fetch_row(session, scanned)) {
        const std::string fault = nullTested();
        if (!fault.empty()) return fault;
        while (isAnyValueFull(session, bindSize)) {
            bindSize *= 2;
            mdb_sql_unbind_all(session);  // frees the values, but leaves their pointers in the array
            g_ptr_array_set_size(session->bound_values, 0);
            mdb_set_bind_size(session->mdb, bindSize);
            mdb_sql_bind_all(session);
            // Fetching a row moves past it, in a table scan and an index scan alike.
            if (!mdb_read_row(scanned, scanned->cur_row - 1)) {
                return "cannot read a row of " + (table.empty() ? std::string("the answer") : table) + " again";
            }
        }
        for (unsigned int j = 0; j < session->num_columns; ++j) {
            if (j > 0) rows += ';';
            appendField(rows, static_cast<const char*>(g_ptr_array_index(session->bound_values, j)));
        }
        rows += '\n';
    }
    return "";
}

// Why MDB Tools cannot test a WHERE on column as stored, or "".
std::string untestable(MdbHandle* mdb, const MdbColumn* column) {
    const std::string name = column->name;
    if (column->col_type == MDB_MEMO)
        return "cannot test a WHERE on memo column " + name + ": MDB Tools does not test memo values as stored";
    // A character takes up to 3 bytes of UTF-8, and the value is tested in 255 bytes.
    const int characters = IS_JET3(mdb) ? column->col_size : column->col_size / 2;
    if (column->col_type == MDB_TEXT && characters > 85) {
        return "cannot test a WHERE on text column " + name + ": it holds up to " + std::to_string(characters) +
               " characters, and MDB Tools tests only the first 255 bytes of a value";
    }
    return "";
}

// Runs sql on database in the library. whereNames are the names after the WHERE, when the query
// has one on table: the table's columns are then given, and a WHERE that MDB Tools would test on
// other values than the stored ones is refused. Throws a Failure only after the streams are back.
Answer ask(const std::string& database, const std::string& sql, const std::string& table,
           const std::vector<std::string>& whereNames) {
    Answer answer;
    std::string failure;  // what went wrong when the library printed nothing about it
    LibraryOutput output;
    MdbSQL* const session = mdb_sql_init();
    session->mdb = mdb_open(database.c_str(), MDB_NOFLAGS);
    if (session->mdb == nullptr) {
        failure = "cannot open " + database + " as an Access database";
    } else {
        std::string tableFault;  // told after the query's own faults, which the library reports first
        std::set<std::string> tested;
        for (const std::string& whereName : whereNames) tested.insert(lowered(whereName));
        if (!whereNames.empty()) {
            std::vector<char> name(table.begin(), table.end());
            name.push_back('\0');
            MdbTableDef* const definition = mdb_read_table_by_name(session->mdb, name.data(), MDB_TABLE);
            if (definition == nullptr || mdb_read_columns(definition) == nullptr) {
                tableFault = table + " is not a table in this database";
            } else {
                for (unsigned int j = 0; j < definition->num_cols; ++j) {
                    const MdbColumn* const column = static_cast<MdbColumn*>(g_ptr_array_index(definition->columns, j));
                    answer.columns.insert(lowered(column->name));
                    if (failure.empty() && tested.count(lowered(column->name)) == 1) failure = untestable(session->mdb, column);
                }
            }
            if (definition != nullptr) mdb_free_tabledef(definition);
        }
        if (failure.empty()) failure = fetchRows(session, sql, table, tested, answer.rows);
        if (failure.empty()) failure = tableFault;
    }
    mdb_sql_exit(session);
    refuseErrors(output.text());
    if (!failure.empty()) throw Failure{failure};
    return answer;
}

// The scratch file of the answer, removed by the handler of a signal that ends the program.
char scratchName[] = "query-result.XXXXXX";
volatile sig_atomic_t hasScratch = 0;
const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void removeScratchAndDie(int signal) {
    if (hasScratch) unlink(scratchName);
    // The handler was reset to the default on entry; the signal, blocked until the return, ends the program.
    raise(signal);
}

// Keeps the ending signals from arriving while it lives, so that the scratch file and the flag
// that tells the handler about it change together.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : endingSignals) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &old);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &old, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t old;
};

// Writes text to the result file whole, or leaves no result file at all.
void writeResult(std::string_view text) {
    // Written beside the result file and renamed over it only when complete.
    int fd = -1;
    {
        const EndingSignalsHeld held;
        fd = mkstemp(scratchName);
        if (fd < 0) throw Failure{std::string("cannot create a scratch file beside ") + resultFile + ": " + std::strerror(errno)};
        hasScratch = 1;
    }
    const auto failed = [&](const std::string& step) {
        const int error = errno;
        if (fd >= 0) close(fd);
        const EndingSignalsHeld held;
        unlink(scratchName);
        hasScratch = 0;
        return Failure{step + " " + resultFile + ": " + std::strerror(error)};
    };
    // Readable by all like a file the shell makes; a file system that refuses mode changes keeps
    // mkstemp's owner-only mode, which is enough for the importer.
    (void)fchmod(fd, 0644);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw failed("cannot write");
        written += static_cast<std::size_t>(n);
    }
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) throw failed("cannot write");
    const EndingSignalsHeld held;
    if (std::rename(scratchName, resultFile) != 0) throw failed("cannot rename the scratch file to");
    hasScratch = 0;
}

void run(const std::string& database, const std::string& sql) {
    struct stat status;
    if (stat(database.c_str(), &status) != 0) throw Failure{"cannot read " + database + ": " + std::strerror(errno)};
    if (!S_ISREG(status.st_mode)) throw Failure{"cannot read " + database + ": not a regular file"};
    if (access(database.c_str(), R_OK) != 0) throw Failure{"cannot read " + database + ": " + std::strerror(errno)};

    const std::vector<Token> all = tokens(sql);
    for (const Token& token : all) {
        if (token.kind == Token::literal && token.text.front() == '\'' && token.text.find("''", 1) < token.text.size() - 1)
            throw Failure{"cannot answer a literal with a quote mark in it: MDB Tools does not read '' as one"};
    }
    std::string table;
    std::size_t where = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].is("from") && table.empty() && i + 1 < all.size() && all[i + 1].isName()) table = all[i + 1].text;
        if (all[i].is("where") && where == all.size()) where = i;
    }
    std::vector<std::string> whereNames;
    if (!table.empty()) {
        static const char* const keywords[] = {"and", "or", "not", "like", "ilike", "is", "null", "limit", "top"};
        for (std::size_t i = where + 1; i < all.size(); ++i) {
            const Token& token = all[i];
            const auto isKeyword = [&](const char* keyword) { return token.is(keyword); };
            if (token.isName() && std::none_of(std::begin(keywords), std::end(keywords), isKeyword))
                whereNames.push_back(token.text);
        }
    }

    // libmdb reads MDBICONV when it opens the database; UTF-8 is its default.
    setenv("MDBICONV", "UTF-8", 1);
    const Answer answer = ask(database, sql, table, whereNames);
    for (const std::string& name : whereNames) {
        if (answer.columns.count(lowered(name)) == 0) throw Failure{"column " + name + " not found in " + table};
    }
    writeResult(answer.rows);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[3], "0") != 0 && std::strcmp(argv[3], "1") != 0)) {
        std::cerr << "usage: mdb-query DATABASE SQL FLAG\n"
                     "  Answers SQL from the .mdb file DATABASE into query-result.txt; FLAG is 0 or 1.\n";
        return 2;
    }
    // Write errors come back as errors: a full pipe or a file-size limit must not end the program half-way.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    for (int s : endingSignals) {
        struct sigaction ending {};
        ending.sa_handler = removeScratchAndDie;
        sigemptyset(&ending.sa_mask);
        ending.sa_flags = SA_RESETHAND;
        // A signal the caller ignores (a shell's background job ignores SIGINT) stays ignored.
        struct sigaction old {};
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) sigaction(s, &ending, nullptr);
    }
    try {
        run(argv[1], argv[2]);
    } catch (const Failure& failure) {
        std::string message = failure.message;
        while (!message.empty() && message.back() == '\n') message.pop_back();
        std::cerr << "mdb-query: " << message << '\n';
        return 1;
    }
    return 0;
}
