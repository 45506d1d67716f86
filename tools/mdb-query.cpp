// mdb-query DATABASE SQL FLAG
// Answers one SQL text from a legacy .mdb file with MDB Tools' mdb-sql and writes the rows to
// "query-result.txt" in the working directory: one row a line, fields separated by ';', no
// header; an empty file when no row matches. On any error it writes nothing, says why on
// standard error and exits non-zero. FLAG ("0" or "1") is accepted and changes nothing here.
//
// What mdb-sql (MDB Tools 1.0) needs around it: it exits 0 even on errors and reports them only
// on standard error; without -o a stray empty line comes before the rows; and a WHERE on a
// column the table lacks is ignored, answering every row, so WHERE columns are checked first.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sstream>
#include <string>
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

// Runs mdb-sql on one SQL text. Its output goes to outputFile when one is given; what it says on
// standard error is returned. Numbers are printed with '.' whatever the caller's locale.
std::string runMdbSql(const std::string& database, const std::string& sql, const std::string& outputFile) {
    std::vector<std::string> args = {"mdb-sql", "-H", "-F", "-P", "-d", ";"};
    if (!outputFile.empty()) {
        args.push_back("-o");
        args.push_back(outputFile);
    }
    args.push_back(database);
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

    int input[2], errors[2];
    if (pipe(input) != 0 || pipe(errors) != 0) throw Failure{std::string("cannot make a pipe: ") + std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "mdb-sql", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(errors[1]);
    if (spawned != 0) {
        close(input[1]);
        close(errors[0]);
        throw Failure{std::string("cannot run mdb-sql: ") + std::strerror(spawned)};
    }
    // mdb-sql reads all its input before it answers, so the text can be written in full first.
    const std::string text = sql + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(input[1], text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    close(input[1]);
    std::string said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(errors[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(errors[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Failure{"mdb-sql failed" + (said.empty() ? std::string() : ": " + said)};
    return said;
}

// The columns of table, from mdb-sql's "describe table" (one "name;type;size" line each).
std::set<std::string> columnsOf(const std::string& database, const std::string& table, const std::string& scratch) {
    const std::string said = runMdbSql(database, "describe table " + table, scratch);
    if (!said.empty()) throw Failure{said};
    std::ifstream in(scratch);
    std::set<std::string> columns;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) columns.insert(lowered(line.substr(0, line.find(';'))));
    }
    return columns;
}

// Refuses a WHERE clause that names a column the table does not have.
void checkWhereColumns(const std::string& database, const std::string& sql, const std::string& scratch) {
    static const std::set<std::string> keywords = {"and", "or", "not", "like", "ilike", "is", "null", "limit", "top"};
    const std::vector<Token> all = tokens(sql);
    std::string table;
    std::size_t where = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].isName) continue;
        const std::string word = lowered(all[i].text);
        if (word == "from" && table.empty() && i + 1 < all.size() && all[i + 1].isName) table = all[i + 1].text;
        if (word == "where" && where == all.size()) where = i;
    }
    if (where == all.size() || table.empty()) return;
    const std::set<std::string> columns = columnsOf(database, table, scratch);
    for (std::size_t i = where + 1; i < all.size(); ++i) {
        if (all[i].isName && keywords.count(lowered(all[i].text)) == 0 && columns.count(lowered(all[i].text)) == 0)
            throw Failure{"column " + all[i].text + " not found in " + table};
    }
}

void run(const std::string& database, const std::string& sql) {
    if (sql.find_first_of("\r\n") != std::string::npos) throw Failure{"the SQL text must be one line"};
    if (access(database.c_str(), R_OK) != 0)
        throw Failure{"cannot read " + database + ": " + std::strerror(errno)};

    // Written beside the result file and renamed over it only when the answer is complete.
    char name[] = "query-result.XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw Failure{std::string("cannot write in the working directory: ") + std::strerror(errno)};
    fchmod(fd, 0644);
    close(fd);
    const std::string scratch = name;
    try {
        checkWhereColumns(database, sql, scratch);
        const std::string said = runMdbSql(database, sql, scratch);
        if (!said.empty()) throw Failure{said};
        if (std::rename(scratch.c_str(), resultFile) != 0)
            throw Failure{std::string("cannot write ") + resultFile + ": " + std::strerror(errno)};
    } catch (...) {
        std::remove(scratch.c_str());
        throw;
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[3], "0") != 0 && std::strcmp(argv[3], "1") != 0)) {
        std::cerr << "usage: mdb-query DATABASE SQL FLAG\n"
                     "  Answers SQL from the .mdb file DATABASE into query-result.txt; FLAG is 0 or 1.\n";
        return 2;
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
