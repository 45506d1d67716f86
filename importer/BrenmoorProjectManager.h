#pragma once

#include <map>
#include <string>
#include <vector>

// Rows of one answer by the unsigned value of their first field; each row keeps all its fields,
// the key included, and the rows of one key stay in file order.
using QueryResult = std::map<unsigned int, std::vector<std::vector<std::string>>>;

// Access to the legacy database of one import, through outside programs run by the shell: the
// query program whose path the host gives, and mdb-export for whole tables. Both answer in the
// result file of the working directory, so only one import may run there at a time.
class BrenmoorProjectManager {
public:
    // The instance, created for databaseFile when there is none (the argument is then ignored).
    static BrenmoorProjectManager* getInstance(const std::string& databaseFile);
    // The instance; std::runtime_error when none was created.
    static BrenmoorProjectManager* getInstance();
    // Destroys the instance, which removes the work files; does nothing when there is none.
    static void cleanInstance();

    explicit BrenmoorProjectManager(const std::string& databaseFile);
    ~BrenmoorProjectManager();
    BrenmoorProjectManager(const BrenmoorProjectManager&) = delete;
    BrenmoorProjectManager& operator=(const BrenmoorProjectManager&) = delete;

    // What the first field of an answer holds, and so how it becomes the key: an id (an unsigned
    // 32-bit number, std::out_of_range "stoul" beyond it or when negative), or a flag (any
    // integer, True stored as -1): key 0 when zero, 1 otherwise.
    enum class FirstField { Id, Flag };

    void setApiExecutable(const std::string& path);
    // Writes the one-line query script afresh, executable by its owner (a link of that name is
    // replaced, never followed). std::runtime_error naming the step that failed: removing the old
    // script, creating, writing or closing it, or making it executable (a refused mode change is
    // an error only when the script is not executable by its owner after all).
    void buildScript(const std::string& sql, bool flag);
    // Runs the query program on sql and reads its answer, the first field an id. std::runtime_error
    // when the shell cannot run it at all (system() -1, exit status 126 or 127), and, naming sql,
    // when the old answer cannot be removed, the program exits non-zero, dies by a signal or
    // writes no answer, or the answer cannot be read (a quoted field left open or followed by
    // text). With SIGCHLD ignored its status is unknown: the answer alone decides.
    // The answer: one row a line, fields separated by ';'. A field that begins with '"' is quoted
    // text, which runs to the next lone '"' across ';' and line breaks, a doubled '"' standing for
    // one; any other field is taken unchanged.
    QueryResult query(const std::string& sql, bool flag);
    // The same, with the first field read as firstField says.
    QueryResult query(const std::string& sql, bool flag, FirstField firstField);
    // Exports one whole table with mdb-export and reads its quoted CSV (names in UTF-8, numbers
    // and dates whatever the locale). Errors, naming the table, as for query, and also when the
    // result file cannot be made, or when mdb-export says anything on standard error but a notice
    // about ignored MDBOPTS arguments: it reports a damaged row there only, exits 0 and leaves it
    // out. Its standard error is caught in memory, never in a file.
    QueryResult getTable(const std::string& table);

    static BrenmoorProjectManager* brenmoorProjectManager;
    static const std::string scriptFile;
    static const std::string fileResultQuery;
    static const std::string elementBdIdField2;

private:
    std::string databaseFile;
    std::string apiExecutable;
};
