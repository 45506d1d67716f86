// Paths, SQL and table names reach the shell single-quoted, so blanks, quotes, $ and backquotes
// stay plain text. Each run starts without a result file, so a program that fails cannot leave
// an older answer to be read again, and a command the shell could not run at all is an error
// rather than an empty answer.
#include "importer/BrenmoorProjectManager.h"

#include "importer/LegacyRow.h"

#include <StringUtils.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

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

// system() reports -1 when no shell could be started; the shell exits with 127 when it cannot
// find the command and 126 when it cannot execute it.
void runCommand(const std::string& command, const std::string& failure) {
    const int status = std::system(command.c_str());
    if (status == -1 || (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)))
        throw std::runtime_error(failure);
}

void addRow(QueryResult& result, std::vector<std::string> row) {
    const unsigned int key = Legacy::toUnsigned32(row.at(0));
    result[key].push_back(std::move(row));
}

// The plain answer of the query program: one row a line, fields split at every ';'.
// An empty line holds no row.
QueryResult readPlainRows(std::istream& in) {
    QueryResult result;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        addRow(result, StringUtils::split(line, ';'));
    }
    return result;
}

// mdb-export's CSV: a double quote opens or closes quoted text, where ';' and line breaks are
// text and a doubled quote stands for one quote. The quotes themselves are dropped.
QueryResult readQuotedRows(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    QueryResult result;
    std::vector<std::string> row;
    std::string field;
    bool isQuoted = false;
    bool hasText = false;
    auto endRow = [&]() {
        row.push_back(std::move(field));
        field.clear();
        if (hasText) addRow(result, std::move(row));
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

// No result file means no rows.
template <class Reader>
QueryResult readResultFile(const std::string& path, Reader read) {
    std::ifstream in(path);
    if (!in) return QueryResult();
    return read(in);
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

BrenmoorProjectManager::~BrenmoorProjectManager() {
    std::remove(scriptFile.c_str());
    std::remove(fileResultQuery.c_str());
}

void BrenmoorProjectManager::setApiExecutable(const std::string& path) { apiExecutable = path; }

void BrenmoorProjectManager::buildScript(const std::string& sql, bool flag) {
    std::ofstream script(scriptFile, std::ios::out | std::ios::trunc);
    script << shellWord(apiExecutable) << ' ' << shellWord(databaseFile) << ' ' << shellWord(sql) << ' '
           << (flag ? '1' : '0') << '\n';
    script.close();
    if (!script) throw std::runtime_error("BrenmoorProjectManager::buildScript: cannot write " + scriptFile);
}

QueryResult BrenmoorProjectManager::query(const std::string& sql, bool flag) {
    buildScript(sql, flag);
    std::remove(fileResultQuery.c_str());
    runCommand("chmod +x " + scriptFile + "; " + "./" + scriptFile, "BrenmoorProjectManager::query: cannot run the query program");
    return readResultFile(fileResultQuery, readPlainRows);
}

QueryResult BrenmoorProjectManager::getTable(const std::string& table) {
    std::remove(fileResultQuery.c_str());
    // -D as well as -T: mdb-export formats date-only columns with -D and date-time columns with -T.
    runCommand("mdb-export " + shellWord(databaseFile) + " -d ';' -H -T %d/%m/%Y -D %d/%m/%Y " + shellWord(table) +
                   " > " + fileResultQuery,
               "BrenmoorProjectManager::getTable: cannot run mdb-export");
    return readResultFile(fileResultQuery, readQuotedRows);
}
