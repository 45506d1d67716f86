// mdb-query DATABASE SQL FLAG
// Answers one SQL text from a legacy .mdb file with MDB Tools' mdb-sql and writes the rows to
// "query-result.txt" in the working directory, afresh on every run: one row a line, fields
// separated by ';', no header; an empty file when no row matches. On any error it writes nothing,
// says why on standard error and exits non-zero. FLAG ("0" or "1") is accepted and changes
// nothing here.
//
// What mdb-sql (MDB Tools 1.0) needs around it:
// - It exits 0 even on errors and reports them only on standard error, beside notices that are
//   no error (about MDBOPTS options it ignores). Anything else it says there fails the query, its
//   warnings too: on a damaged data page it only warns, and drops the row.
// - A WHERE on a column the table lacks is ignored, answering every row, so the WHERE columns are
//   checked against "describe table", sent before the query to the same mdb-sql.
// - It cannot quote a ';' inside a text, so each row's fields are counted against the header.
// - Its -o ignores write errors, so its answer is read from its standard output and written here,
//   every write and the close checked, and renamed over the result only when whole.
// - It takes a database path beginning with '-' for an option, so "./" goes in front.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
const char* const resultFile = "query-result.txt";

struct Failure {
    std::string message;
};

struct Token {
    std::string text;
    bool isName;  // a name (column, table or keyword), not a literal or an operator
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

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
            std::size_t end = i + 1;
            while (end < sql.size()) {
                if (sql[end] == static_cast<char>(c)) {
                    if (end + 1 < sql.size() && sql[end + 1] == static_cast<char>(c)) end += 2;
                    else break;
                } else {
                    ++end;
                }
            }
            out.push_back({sql.substr(i, end + 1 - i), false});
            i = end + 1;
        } else if (c == '[') {
            const std::size_t end = sql.find(']', i);
            const std::size_t stop = end == std::string::npos ? sql.size() : end;
            out.push_back({sql.substr(i + 1, stop - i - 1), true});
            i = stop + 1;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            std::size_t end = i;
            while (end < sql.size() && (isNameChar(sql[end]) || sql[end] == '.')) ++end;
            out.push_back({sql.substr(i, end - i), false});
            i = end;
        } else if (isNameChar(c)) {
            std::size_t end = i;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            out.push_back({sql.substr(i, end - i), true});
            i = end;
        } else {
            out.push_back({std::string(1, static_cast<char>(c)), false});
            ++i;
        }
    }
    return out;
}

// What one mdb-sql run wrote on its two output streams.
struct Answer {
    std::string out;
    std::string err;
};

// Runs one mdb-sql session on database, its commands given as input. Numbers are printed with
// '.' whatever the caller's locale.
Answer runMdbSql(const std::string& database, const std::string& input) {
    std::vector<std::string> args = {"mdb-sql", "-F", "-P", "-d", ";", database};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // LC_NUMERIC=C keeps the decimal point; LC_ALL would override it, so its value is kept for
    // the character set only.
    std::vector<std::string> env;
    const char* all = std::getenv("LC_ALL");
    const bool hasAll = all != nullptr && *all != '\0';
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const bool isLocale = entry.rfind("LC_ALL=", 0) == 0 || entry.rfind("LC_NUMERIC=", 0) == 0 ||
                              (hasAll && entry.rfind("LC_CTYPE=", 0) == 0);
        if (!isLocale) env.push_back(entry);
    }
    if (hasAll) env.push_back(std::string("LC_CTYPE=") + all);
    env.push_back("LC_NUMERIC=C");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Close-on-exec on every end: the child keeps only the copies made on 0, 1 and 2.
    int toChild[2], output[2], errors[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0)
        throw Failure{std::string("cannot make a pipe: ") + std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    // This program ignores SIGPIPE and SIGXFSZ to see them as write errors; mdb-sql gets the defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "mdb-sql", &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(toChild[0]);
    close(output[1]);
    close(errors[1]);
    if (spawned != 0) {
        close(toChild[1]);
        close(output[0]);
        close(errors[0]);
        throw Failure{std::string("cannot run mdb-sql: ") + std::strerror(spawned)};
    }

    // Feeds the input while reading both outputs, so that no pipe fills up and stalls the other side.
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);
    Answer answer;
    std::size_t written = 0;
    pollfd ends[3] = {{toChild[1], POLLOUT, 0}, {output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* const texts[3] = {nullptr, &answer.out, &answer.err};
    char buffer[65536];
    while (ends[0].fd >= 0 || ends[1].fd >= 0 || ends[2].fd >= 0) {
        if (poll(ends, 3, -1) < 0) {
            if (errno == EINTR) continue;
            throw Failure{std::string("cannot wait for mdb-sql: ") + std::strerror(errno)};
        }
        if (ends[0].fd >= 0 && ends[0].revents != 0) {
            const ssize_t n = write(ends[0].fd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // An mdb-sql that stops reading (EPIPE) is judged by its exit status and answer.
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) {
                close(ends[0].fd);
                ends[0].fd = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) continue;
            const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                close(ends[i].fd);
                ends[i].fd = -1;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw Failure{std::string("cannot wait for mdb-sql: ") + std::strerror(errno)};
    }
    if (WIFSIGNALED(status)) throw Failure{"mdb-sql was killed by signal " + std::to_string(WTERMSIG(status))};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string message = "mdb-sql exited with status " + std::to_string(WEXITSTATUS(status));
        const std::size_t end = answer.err.find('\n');
        if (!answer.err.empty()) message += ": " + answer.err.substr(0, end);
        throw Failure{message};
    }
    return answer;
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

// Fails with the first line mdb-sql wrote on standard error that is not one of its notices. The
// rest of its report ("Got no result for '...' command") repeats the SQL.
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

// Reads mdb-sql's standard output a line at a time.
class Lines {
public:
    explicit Lines(const std::string& text) : text(text) {}

    // The next line, without its newline; false at the end. A last line without a newline was cut off.
    bool next(std::string_view& line) {
        if (at == text.size()) return false;
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) throw Failure{"mdb-sql's answer ends inside a row"};
        line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        return true;
    }

    // Reads the line that must come next, or fails.
    std::string_view expect() {
        std::string_view line;
        if (!next(line)) throw Failure{"mdb-sql gave no answer"};
        return line;
    }

    std::size_t position() const { return at; }

private:
    const std::string& text;
    std::size_t at = 0;
};

std::size_t fieldCount(std::string_view line) { return static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')) + 1; }

// Writes text to the result file whole, or leaves no result file at all.
void writeResult(std::string_view text) {
    // Written beside the result file and renamed over it only when complete.
    char name[] = "query-result.XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw Failure{std::string("cannot write in the working directory: ") + std::strerror(errno)};
    const auto failed = [&] {
        const int error = errno;
        if (fd >= 0) close(fd);
        std::remove(name);
        return Failure{std::string("cannot write ") + resultFile + ": " + std::strerror(error)};
    };
    if (fchmod(fd, 0644) != 0) throw failed();
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw failed();
        written += static_cast<std::size_t>(n);
    }
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) throw failed();
    if (std::rename(name, resultFile) != 0) throw failed();
}

void run(const std::string& database, const std::string& sql) {
    // One line keeps the SQL text one command of the mdb-sql session.
    if (sql.find_first_of("\r\n") != std::string::npos) throw Failure{"the SQL text must be one line"};
    if (access(database.c_str(), R_OK) != 0)
        throw Failure{"cannot read " + database + ": " + std::strerror(errno)};

    const std::vector<Token> all = tokens(sql);
    std::string table;
    std::size_t where = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].isName) continue;
        const std::string word = lowered(all[i].text);
        if (word == "from" && table.empty() && i + 1 < all.size() && all[i + 1].isName) table = all[i + 1].text;
        if (word == "where" && where == all.size()) where = i;
    }
    const bool checksWhere = where != all.size() && !table.empty();

    // mdb-sql prints an empty line for every line it reads, then each command's answer after
    // "go": the header line and the rows.
    const std::string input = (checksWhere ? "describe table " + table + "\ngo\n" : std::string()) + sql + "\ngo\n";
    const Answer answer = runMdbSql(database[0] == '-' ? "./" + database : database, input);
    refuseErrors(answer.err);

    Lines lines(answer.out);
    if (!lines.expect().empty()) throw Failure{"mdb-sql's answer has an unexpected form"};
    if (checksWhere) {
        if (lines.expect() != "Column Name;Type;Size") throw Failure{"mdb-sql's answer has an unexpected form"};
        std::set<std::string> columns;
        // One "name;type;size" line per column; the empty line of the query line ends them.
        for (std::string_view line = lines.expect(); !line.empty(); line = lines.expect()) {
            const std::size_t typeEnd = line.rfind(';');
            const std::size_t nameEnd = typeEnd == std::string_view::npos ? typeEnd : line.rfind(';', typeEnd - 1);
            columns.insert(lowered(std::string(line.substr(0, nameEnd))));
        }
        static const std::set<std::string> keywords = {"and", "or", "not", "like", "ilike", "is", "null", "limit", "top"};
        for (std::size_t i = where + 1; i < all.size(); ++i) {
            if (all[i].isName && keywords.count(lowered(all[i].text)) == 0 && columns.count(lowered(all[i].text)) == 0)
                throw Failure{"column " + all[i].text + " not found in " + table};
        }
    }
    const std::size_t columnCount = fieldCount(lines.expect());
    const std::size_t rowsStart = lines.position();
    for (std::string_view row; lines.next(row);) {
        if (fieldCount(row) != columnCount)
            throw Failure{"a row of " + table + " has " + std::to_string(fieldCount(row)) + " fields for " +
                          std::to_string(columnCount) + " selected columns (a ';' or a line break inside a text value)"};
    }
    writeResult(std::string_view(answer.out).substr(rowsStart));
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
