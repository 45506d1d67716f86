#pragma once

#include <map>
#include <string>
#include <vector>

// Rows of one answer by the unsigned value of their first field; each row keeps all its fields,
// the key included, and the rows of one key stay in file order.
using QueryResult = std::map<unsigned int, std::vector<std::vector<std::string>>>;

// Access to the legacy database of one import, through outside programs run by the shell: the
// query program whose path the host gives, and mdb-export for whole tables. Both answer in the
// result file of the working directory, so only one import may run at a time.
class BrenmoorProjectManager {
public:
    // The instance, created for databaseFile when there is none (the argument is then ignored).
    static BrenmoorProjectManager* getInstance(const std::string& databaseFile);
    // The instance; std::runtime_error when none was created.
    static BrenmoorProjectManager* getInstance();
    // Destroys the instance, which removes both work files; does nothing when there is none.
    static void cleanInstance();

    explicit BrenmoorProjectManager(const std::string& databaseFile);
    ~BrenmoorProjectManager();
    BrenmoorProjectManager(const BrenmoorProjectManager&) = delete;
    BrenmoorProjectManager& operator=(const BrenmoorProjectManager&) = delete;

    void setApiExecutable(const std::string& path);
    // Writes the one-line query script; std::runtime_error when it cannot be written.
    void buildScript(const std::string& sql, bool flag);
    // Runs the query program on sql and reads its answer. std::runtime_error when the shell could
    // not run the command at all (system() -1, exit status 126 or 127).
    QueryResult query(const std::string& sql, bool flag);
    // Exports one whole table with mdb-export and reads its quoted CSV. Errors as for query.
    QueryResult getTable(const std::string& table);

    static BrenmoorProjectManager* brenmoorProjectManager;
    static const std::string scriptFile;
    static const std::string fileResultQuery;
    static const std::string elementBdIdField2;

private:
    std::string databaseFile;
    std::string apiExecutable;
};
