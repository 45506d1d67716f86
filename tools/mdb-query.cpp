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
// - Its test of a WHERE compares other values than the stored ones (a 16-bit integer as unsigned,
//   a byte as signed, a fractional literal cut to an integer, a memo by its length word, a text cut
//   at 255 bytes, a null as a value), ignores a column the table lacks, and takes no '' in a
//   literal, nor is null. So it is given the WHERE as 1 = 1: it answers every row, and the program
//   tests each row itself (WhereClause), on the values of the bytes MDB Tools read the row from.
// - It reads the numbers of top, limit and percent with atoi, cut to 32 bits, and keeps
//   (int)(rows / 100.0 * N) rows of a percent, one too few when that product falls just short of
//   a whole number. So its limit is taken from it, and the program counts the rows answered itself.
// - It answers count(*) with a WHERE by a row with no value per row: those that pass are counted.
// - It reads the texts of a Jet 4 file as UCS-2, which has no surrogate pairs, so a character
//   beyond U+FFFF came out as "??": the program gives the opened database UTF-16LE converters.
// - It cuts every value at its bind size (16 KiB unless set): a row with a value that fills its
//   buffer is read again with twice the room, until every value fits.
// - It leaks a few bytes running a query with a WHERE or a syntax error, which the leak check of
//   the sanitizer build leaves out (what that call allocates, and nothing else).
// - It blocks for ever opening a FIFO, so only a regular file is opened; and the path is opened as
//   given (mdb_sql_open would try "<path>.mdb", another file, when the path is no database).
// - It converts names to the character set in MDBICONV, so that is set to UTF-8 here.
// The scratch file of the answer is removed on SIGINT, SIGTERM, SIGHUP and SIGQUIT, and every
// write and the close are checked before it is renamed over the result.
#include "tools/WhereClause.h"

#include <glib.h>  // first: mdbtools.h includes it inside extern "C", where C++ templates may not be
#include <mdbsql.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <iostream>
#include <memory>
#include <optional>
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
using mdbquery::Column;
using mdbquery::Token;
using mdbquery::Value;
using mdbquery::WhereClause;
using mdbquery::WhereError;

const char* const resultFile = "query-result.txt";

// The room for each value at first; MDB Tools' default is 16 KiB.
const std::size_t firstBindSize = 1 << 20;

struct Failure {
    std::string message;
};

// What the program reads of the SQL itself, beside what MDB Tools is given.
struct Query {
    std::string table;                   // after from, as written; "" when there is none
    std::string libraryText;             // the SQL, with its WHERE, if any, as 1 = 1
    std::unique_ptr<WhereClause> where;  // null without a WHERE
    std::optional<long long> rowLimit;   // N of top N or limit N; none: every row
    std::optional<long long> percent;    // N of top N percent, from 0 to 100
};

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

// Whether a value of the fetched row fills its buffer, and so may have been cut. A UTF-8 character
// is up to 4 bytes long: one that did not fit ends a cut value earlier.
bool isFull(std::size_t length, std::size_t bindSize) { return length + 4 >= bindSize; }

bool isAnyValueFull(MdbSQL* session, std::size_t bindSize) {
    for (unsigned int j = 0; j < session->num_columns; ++j) {
        if (isFull(std::strlen(static_cast<const char*>(g_ptr_array_index(session->bound_values, j))), bindSize)) return true;
    }
    return false;
}

const MdbColumn* columnAt(const MdbTableDef* table, unsigned int j) {
    return static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, j));
}

// What a WHERE can test of a column of MDB Tools' type.
Column testedAs(int type, std::size_t place) {
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_DOUBLE: return {Column::number, place, ""};
    case MDB_DATETIME: return {Column::date, place, ""};
    case MDB_TEXT:
    case MDB_MEMO: return {Column::text, place, ""};
    case MDB_MONEY: return {Column::other, place, "Currency"};
    case MDB_NUMERIC: return {Column::other, place, "Decimal"};
    case MDB_REPID: return {Column::other, place, "Replication ID"};
    case MDB_OLE: return {Column::other, place, "OLE Object"};
    case MDB_BINARY: return {Column::other, place, "Binary"};
    default: return {Column::other, place, "type " + std::to_string(type)};
    }
}

// A value of a cracked row as stored: numbers little-endian, a Byte unsigned, an Integer and a Long
// Integer signed; a Boolean is its bit in the row's null mask, so never null. A text or memo is
// read whole by MDB Tools into bindSize bytes: isCut is set when it fills them.
Value storedValue(MdbHandle* mdb, const MdbColumn& column, const MdbField& field, std::size_t bindSize, bool& isCut) {
    Value value;
    if (column.col_type == MDB_BOOL) {
        value.isNull = false;
        value.number = field.is_null ? 0 : 1;
        return value;
    }
    if (field.is_null) return value;
    value.isNull = false;
    const auto* bytes = static_cast<const unsigned char*>(field.value);
    const auto littleEndian = [&](int size) {
        std::uint32_t word = 0;
        for (int k = size - 1; k >= 0; --k) word = word << 8 | bytes[k];
        return word;
    };
    switch (column.col_type) {
    case MDB_BYTE: value.number = bytes[0]; break;
    case MDB_INT: value.number = static_cast<std::int16_t>(littleEndian(2)); break;
    case MDB_LONGINT: value.number = static_cast<std::int32_t>(littleEndian(4)); break;
    case MDB_FLOAT: value.number = mdb_get_single(field.value, 0); break;
    case MDB_DOUBLE:
    case MDB_DATETIME: value.number = mdb_get_double(field.value, 0); break;
    case MDB_TEXT:
    case MDB_MEMO:
        if (field.siz > 0) {
            char* const text = mdb_col_to_string(mdb, mdb->pg_buf, field.start, column.col_type, field.siz);
            value.text = text;
            g_free(text);
            isCut = isCut || isFull(value.text.size(), bindSize);
        }
        break;
    default: break;  // a column no test reads but for its null
    }
    return value;
}

// Runs the query in the session and appends the answer's rows to rows, every value whole: a row
// with a value that fills its buffer is read again with twice the room. MDB Tools answers every
// row; with a WHERE each is tested here, and the limit, or the percent of top, is counted here in
// the rows that pass. Gives what went wrong when the library printed nothing about it, or "".
std::string fetchRows(MdbSQL* session, const Query& query, std::string& rows) {
    std::size_t bindSize = firstBindSize;
    mdb_set_bind_size(session->mdb, bindSize);
    MdbSQL* ran = nullptr;
    {
#if defined(__SANITIZE_ADDRESS__)
        const __lsan::ScopedDisabler libraryLeaks;  // MDB Tools' own, parsing a WHERE or a syntax error
#endif
        ran = mdb_sql_run_query(session, query.libraryText.c_str());
    }
    if (ran == nullptr || mdb_sql_has_error(session)) return mdb_sql_last_error(session);
    MdbTableDef* const scanned = session->cur_table;
    const std::string rereadFault = "cannot read a row of " + (query.table.empty() ? std::string("the answer") : query.table) + " again";
    // Doubles the room for each value and reads the row just fetched again: fetching a row moves
    // past it, in a table scan and an index scan alike.
    const auto widen = [&] {
        bindSize *= 2;
        mdb_sql_unbind_all(session);  // frees the values, but leaves their pointers in the array
        g_ptr_array_set_size(session->bound_values, 0);
        mdb_set_bind_size(session->mdb, bindSize);
        mdb_sql_bind_all(session);
        return mdb_read_row(scanned, scanned->cur_row - 1) != 0;
    };
    session->limit = -1;
    WhereClause* const where = query.where.get();
    std::vector<MdbField> fields;
    std::vector<Value> values;
    if (where != nullptr) {
        try {
            where->bind(
                [&](const std::string& name) -> std::optional<Column> {
                    for (unsigned int j = 0; j < scanned->num_cols; ++j) {
                        if (g_ascii_strcasecmp(columnAt(scanned, j)->name, name.c_str()) == 0) return testedAs(columnAt(scanned, j)->col_type, j);
                    }
                    return std::nullopt;
                },
                query.table);
        } catch (const WhereError& error) {
            return error.what();
        }
        fields.resize(scanned->num_cols);
        values.resize(scanned->num_cols);
    }
    // Whether the row just fetched passes the WHERE, tested on the bytes MDB Tools read it from.
    const auto test = [&](bool& passes) -> std::string {
        for (;;) {
            int start = 0;
            std::size_t length = 0;
            // The row is still in the page buffer. It holds the columns the table had when it was
            // written, more or fewer than now: crack gives that count, and a column the row lacks
            // as null, as MDB Tools reads it without a WHERE; only a row it cannot read is negative.
            if (mdb_find_row(scanned->entry->mdb, scanned->cur_row - 1, &start, &length) != 0 ||
                mdb_crack_row(scanned, start & 0x1fff, length, fields.data()) < 0) {
                return rereadFault;
            }
            bool isCut = false;
            for (std::size_t place : where->places())
                values[place] = storedValue(scanned->entry->mdb, *columnAt(scanned, place), fields[place], bindSize, isCut);
            if (!isCut) {
                passes = where->passes(values);
                return "";
            }
            if (!widen()) return rereadFault;
        }
    };
    // count(*) answers one row, which a limit or a percent keeps unless it is 0: they count the
    // answer's rows, not those counted.
    const bool isCountAnswered = query.percent ? *query.percent > 0 : !query.rowLimit || *query.rowLimit > 0;
    if (session->sel_count && session->num_columns == 0) {
        // count(*) with a WHERE, fetched as a row with no value per row.
        std::size_t count = 0;
        while (mdb_sql_fetch_row(session, scanned)) {
            bool passes = false;
            const std::string fault = test(passes);
            if (!fault.empty()) return fault;
            if (passes) ++count;
        }
        if (isCountAnswered) rows += std::to_string(count) + '\n';
        return "";
    }
    // How many of the rows that pass the answer keeps.
    const auto kept = [&](std::size_t passing) -> std::size_t {
        if (session->sel_count) return isCountAnswered ? passing : 0;
        if (query.percent) return passing * static_cast<std::size_t>(*query.percent) / 100;
        if (query.rowLimit) return std::min(passing, static_cast<std::size_t>(*query.rowLimit));
        return passing;
    };
    std::vector<std::size_t> rowEnds;  // in rows
    // Rows after the last one a limit keeps are not read; -1: every row is.
    const long long lastRow = query.percent || session->sel_count || !query.rowLimit ? -1 : *query.rowLimit;
    while ((lastRow < 0 || static_cast<long long>(rowEnds.size()) < lastRow) && mdb_sql_fetch_row(session, scanned)) {
        if (where != nullptr) {
            bool passes = false;
            const std::string fault = test(passes);
            if (!fault.empty()) return fault;
            if (!passes) continue;
        }
        while (isAnyValueFull(session, bindSize)) {
            if (!widen()) return rereadFault;
        }
        for (unsigned int j = 0; j < session->num_columns; ++j) {
            if (j > 0) rows += ';';
            appendField(rows, static_cast<const char*>(g_ptr_array_index(session->bound_values, j)));
        }
        rows += '\n';
        rowEnds.push_back(rows.size());
    }
    const std::size_t answered = kept(rowEnds.size());
    rows.resize(answered == 0 ? 0 : rowEnds[answered - 1]);
    return "";
}

// Makes the converters of a Jet 4 database's texts, which MDB Tools opens from UCS-2, UTF-16LE's,
// so that a character beyond U+FFFF, stored as two surrogates, is read whole. Gives what went wrong,
// or "". A Jet 3 database keeps its code page.
std::string readsUtf16(MdbHandle* mdb) {
    if (IS_JET3(mdb)) return "";
    const iconv_t none = reinterpret_cast<iconv_t>(-1);
    const iconv_t in = iconv_open("UTF-8", "UTF-16LE");
    const iconv_t out = iconv_open("UTF-16LE", "UTF-8");
    if (in == none || out == none) {
        const std::string why = std::strerror(errno);
        for (const iconv_t made : {in, out}) {
            if (made != none) iconv_close(made);
        }
        return "cannot convert texts from UTF-16LE: " + why;
    }
    iconv_close(mdb->iconv_in);
    iconv_close(mdb->iconv_out);
    mdb->iconv_in = in;
    mdb->iconv_out = out;
    return "";
}

// Runs the query on database in the library. Throws a Failure only after the streams are back.
std::string ask(const std::string& database, const Query& query) {
    std::string rows;
    std::string failure;  // what went wrong when the library printed nothing about it
    LibraryOutput output;
    MdbSQL* const session = mdb_sql_init();
    session->mdb = mdb_open(database.c_str(), MDB_NOFLAGS);
    if (session->mdb == nullptr) failure = "cannot open " + database + " as an Access database";
    else failure = readsUtf16(session->mdb);
    if (failure.empty()) failure = fetchRows(session, query, rows);
    mdb_sql_exit(session);
    refuseErrors(output.text());
    if (!failure.empty()) throw Failure{failure};
    return rows;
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

    const std::vector<Token> all = mdbquery::tokens(sql);
    Query query;
    query.libraryText = sql;
    std::size_t from = all.size();
    for (std::size_t i = 0; i + 1 < all.size() && from == all.size(); ++i) {
        if (all[i].is("from") && all[i + 1].isName()) from = i + 1;
    }
    if (from < all.size()) query.table = all[from].text;
    const std::size_t afterTable = from < all.size() ? from + 1 : from;
    std::size_t limit = afterTable;
    while (limit < all.size() && !all[limit].is("limit")) ++limit;
    std::size_t where = afterTable;
    while (where < limit && !all[where].is("where")) ++where;
    // An empty WHERE is left to MDB Tools' syntax error.
    if (where + 1 < limit) {
        try {
            query.where = std::make_unique<WhereClause>(sql, all, where + 1, limit);
        } catch (const WhereError& error) {
            throw Failure{error.what()};
        }
        query.libraryText = sql.substr(0, all[where + 1].begin) + "1 = 1" + sql.substr(all[limit - 1].end);
    }
    // A negative top or limit counts every row, as in MDB Tools, and so does one beyond any table.
    // What is no number here is left to MDB Tools' syntax error.
    if (all.size() > 2 && all[0].is("select") && all[1].is("top") && all[2].kind == Token::number) {
        const std::optional<long long> count = mdbquery::wholePart(all[2].text);
        if (all.size() > 3 && all[3].is("percent")) {
            if (!count || *count < 0 || *count > 100) throw Failure{"Percent values must be between 0 and 100"};
            query.percent = count;
        } else if (count && *count >= 0) {
            query.rowLimit = count;
        }
    }
    if (limit + 1 < all.size() && all[limit + 1].kind == Token::number) {
        const std::optional<long long> count = mdbquery::wholePart(all[limit + 1].text);
        if (count && *count >= 0) query.rowLimit = count;
    }

    // libmdb reads MDBICONV when it opens the database; UTF-8 is its default.
    setenv("MDBICONV", "UTF-8", 1);
    writeResult(ask(database, query));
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
