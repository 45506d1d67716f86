// Test stand-in for the outside programs of the importer, over an SQLite database built from
// SQL text at test time.
//
// sqlite-query DATABASE SQL FLAG
//   Query program: writes the rows of SQL to "query-result.txt" afresh (an empty file for no
//   rows) as mdb-query does, REAL values with %.16g and DATE values as mdb-sql prints them
//   (mm/dd/yy hh:mm:ss), a value holding ';', '"', CR or LF as a quoted field. Appends "FLAG SQL" as one line to "query-log.txt", so tests can read
//   the texts sent in order. On an error it writes no result, says why and exits 1.
// mdb-export [-d SEP] [-H] [-T FORMAT] [-D FORMAT] DATABASE TABLE   (when called by that name)
//   Whole-table export as MDB Tools 1.0 writes it: text and dates in double quotes with inner
//   quotes doubled; a date with a time of day formatted by -T, a date without one by -D
//   (default "%x", which is %m/%d/%y in the C locale). Appends its arguments, separated by
//   blanks, as one line to "export-log.txt".
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {
bool isDateColumn(sqlite3_stmt* statement, int column) {
    const char* type = sqlite3_column_decltype(statement, column);
    return type != nullptr && (std::strcmp(type, "DATE") == 0 || std::strcmp(type, "date") == 0);
}

// SQLite holds dates as "YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss".
bool readDate(const std::string& text, std::tm& date, bool& hasTime) {
    date = std::tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &date);
    if (end == nullptr) {
        date = std::tm{};
        end = strptime(text.c_str(), "%Y-%m-%d", &date);
    }
    if (end == nullptr || *end != '\0') return false;
    hasTime = date.tm_hour != 0 || date.tm_min != 0 || date.tm_sec != 0;
    return true;
}

std::string formatDate(const std::tm& date, const std::string& format) {
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &date);
    return std::string(buffer, n);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// A field of the query program's answer: as it is, or quoted when it holds ';', '"', CR or LF.
std::string answerField(const std::string& text) {
    return text.find_first_of(";\"\r\n") == std::string::npos ? text : quoted(text);
}

struct Cell {
    std::string text;
    bool isText;
};

// Runs sql and hands each row's cells, as text, to the visitor. Returns false with a message.
template <class Visitor>
bool eachRow(const std::string& database, const std::string& sql, Visitor visit, const std::string& dateTimeFormat,
             const std::string& dateFormat, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "cannot open " + database + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<Cell> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const int type = sqlite3_column_type(statement, c);
            if (type == SQLITE_NULL) {
                row.push_back({"", false});
            } else if (type == SQLITE_INTEGER) {
                row.push_back({std::to_string(sqlite3_column_int64(statement, c)), false});
            } else if (type == SQLITE_FLOAT) {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%.16g", sqlite3_column_double(statement, c));
                row.push_back({buffer, false});
            } else {
                const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                std::tm date;
                bool hasTime = false;
                if (isDateColumn(statement, c) && readDate(text, date, hasTime))
                    row.push_back({formatDate(date, hasTime ? dateTimeFormat : dateFormat), true});
                else
                    row.push_back({text, true});
            }
        }
        visit(row, statement);
    }
    if (step != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return step == SQLITE_DONE;
}

int query(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: sqlite-query DATABASE SQL FLAG\n";
        return 2;
    }
    std::ofstream("query-log.txt", std::ios::app) << argv[3] << ' ' << argv[2] << '\n';
    std::string rows, error;
    auto write = [&](const std::vector<Cell>& row, sqlite3_stmt*) {
        for (std::size_t i = 0; i < row.size(); ++i) rows += (i ? ";" : "") + answerField(row[i].text);
        rows += '\n';
    };
    if (!eachRow(argv[1], argv[2], write, "%m/%d/%y %H:%M:%S", "%m/%d/%y %H:%M:%S", error)) {
        std::cerr << "sqlite-query: " << error << '\n';
        return 1;
    }
    std::ofstream("query-result.txt", std::ios::trunc) << rows;
    return 0;
}

int exportTable(int argc, char** argv) {
    std::string separator = ",", dateTimeFormat = "%x %X", dateFormat = "%x";
    bool hasHeader = true;
    std::vector<std::string> names;
    std::string log;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        log += (i > 1 ? " " : "") + arg;
        if ((arg == "-d" || arg == "-T" || arg == "-D") && i + 1 < argc) {
            const std::string value = argv[++i];
            log += " " + value;
            (arg == "-d" ? separator : arg == "-T" ? dateTimeFormat : dateFormat) = value;
        } else if (arg == "-H") {
            hasHeader = false;
        } else {
            names.push_back(arg);
        }
    }
    std::ofstream("export-log.txt", std::ios::app) << log << '\n';
    if (names.size() != 2) {
        std::cerr << "usage: mdb-export [-d SEP] [-H] [-T FORMAT] [-D FORMAT] DATABASE TABLE\n";
        return 1;
    }
    std::string error;
    bool isFirst = true;
    auto write = [&](const std::vector<Cell>& row, sqlite3_stmt* statement) {
        if (isFirst && hasHeader) {
            for (std::size_t i = 0; i < row.size(); ++i)
                std::cout << (i ? separator : "") << sqlite3_column_name(statement, static_cast<int>(i));
            std::cout << '\n';
        }
        isFirst = false;
        for (std::size_t i = 0; i < row.size(); ++i)
            std::cout << (i ? separator : "") << (row[i].isText ? quoted(row[i].text) : row[i].text);
        std::cout << '\n';
    };
    if (!eachRow(names[0], "select * from \"" + names[1] + "\"", write, dateTimeFormat, dateFormat, error)) {
        std::cerr << "Error: " << error << '\n';
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string name = argv[0];
    const std::string base = name.substr(name.find_last_of('/') + 1);
    return base == "mdb-export" ? exportTable(argc, argv) : query(argc, argv);
}
