#include "tests/importer/support/LegacyDatabase.h"

#include "importer/BrenmoorProjectManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace kovatest {
std::string sqliteQueryProgram() { return KOVA_SQLITE_QUERY; }
std::string mdbQueryProgram() { return KOVA_MDB_QUERY; }
std::string fixturePath(const std::string& relative) { return std::string(KOVA_FIXTURES_DIR) + "/" + relative; }

std::string readFixture(const std::string& relative) {
    std::ifstream in(fixturePath(relative));
    if (!in) throw std::runtime_error("missing fixture " + fixturePath(relative));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void makeDatabase(const std::string& path, const std::vector<std::string>& sqlTexts) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path);
    }
    for (const std::string& sql : sqlTexts) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            sqlite3_close(db);
            throw std::runtime_error("SQL fixture failed: " + message);
        }
    }
    sqlite3_close(db);
}

namespace {
// UTF-8 text of the Basic Multilingual Plane as UTF-16LE bytes.
std::string utf16(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : 3;
        unsigned int code = length == 1 ? lead : length == 2 ? lead & 0x1f : lead & 0x0f;
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text.at(i + k)) & 0x3f);
        out += static_cast<char>(code & 0xff);
        out += static_cast<char>(code >> 8);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Jet 4 layout that writeLongMemoSample needs: 4096-byte pages; a data page starts with 1, 1, its
// free space (2 bytes), its owner ("LVAL" for long values), 4 unused bytes, its row count (2 bytes)
// and each row's offset (2 bytes, flags in the top 3 bits); row 0 ends at the page's end, each
// other row where the one before it starts. A memo in its row is 12 bytes: the length in bytes
// (0x40000000 added when the value is one long-value row), that row as page << 8 | row, 4 unused.
// A row of a chain holds the next row (page << 8 | row, 0 at the end), then its part of the value.
const std::size_t pageSize = 4096;

unsigned int readLittleEndian(const std::string& bytes, std::size_t at, int size) {
    unsigned int value = 0;
    for (int k = size - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes.at(at + k));
    return value;
}

std::string littleEndian(unsigned int value, int size) {
    std::string out;
    for (int k = 0; k < size; ++k) out += static_cast<char>(value >> 8 * k & 0xff);
    return out;
}

// Where a data page's row begins and ends.
std::pair<std::size_t, std::size_t> rowBounds(const std::string& bytes, std::size_t page, unsigned int row) {
    const auto offset = [&](unsigned int r) { return readLittleEndian(bytes, page + 14 + 2 * r, 2) & 0x1fff; };
    return {page + offset(row), page + (row == 0 ? pageSize : offset(row - 1))};
}

// Where the row's 12 bytes that lead to the memo whose whole value is from (UTF-16LE) are, the memo
// kept as one row of a long-value page; npos when there is no such memo, or more than one.
std::size_t memoReference(const std::string& bytes, const std::string& from) {
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos || bytes.find(from, at + 1) != std::string::npos || bytes.size() % pageSize != 0)
        return std::string::npos;
    const std::size_t page = at / pageSize * pageSize;
    if (bytes.compare(page, 2, "\x01\x01") != 0 || bytes.compare(page + 4, 4, "LVAL") != 0) return std::string::npos;
    unsigned int row = 0;
    const unsigned int rowCount = readLittleEndian(bytes, page + 12, 2);
    while (row < rowCount && rowBounds(bytes, page, row) != std::make_pair(at, at + from.size())) ++row;
    if (row == rowCount) return std::string::npos;
    const std::string oneRowMemo = littleEndian(0x40000000 | static_cast<unsigned int>(from.size()), 4) +
                                   littleEndian(static_cast<unsigned int>(page / pageSize) << 8 | row, 4);
    const std::size_t memo = bytes.find(oneRowMemo);
    if (memo == std::string::npos || bytes.find(oneRowMemo, memo + 1) != std::string::npos) return std::string::npos;
    return memo;
}

// A variable-length value replaced in its row: its number among the row's variable-length values
// (-1: it could not be), and where the row's null mask begins.
struct ReplacedValue {
    int number = -1;
    std::size_t nullMask = 0;
};

// Puts value in place of the size bytes at `at`, where a variable-length value of a row on a data
// page begins; the rows stored below it on the page move down or up by the difference.
// A row begins with its column count (2 bytes) and ends with its null mask ((count + 7) / 8
// bytes, a bit set for each column that holds a value). Before the mask are the number of its
// variable-length values (2 bytes) and, going back from there 2 bytes each, where each value
// begins in the row and then where the last one ends.
ReplacedValue replaceVariableValue(std::string& bytes, std::size_t at, std::size_t size, const std::string& value) {
    const std::size_t page = at / pageSize * pageSize;
    const unsigned int rowCount = readLittleEndian(bytes, page + 12, 2);
    const auto growth = static_cast<std::ptrdiff_t>(value.size()) - static_cast<std::ptrdiff_t>(size);
    if (bytes[page] != 1 || static_cast<std::ptrdiff_t>(readLittleEndian(bytes, page + 2, 2)) < growth) return {};
    const auto moved = [&](std::size_t place) { return static_cast<unsigned int>(static_cast<std::ptrdiff_t>(place) - growth); };
    for (unsigned int row = 0; row < rowCount; ++row) {
        const auto [start, end] = rowBounds(bytes, page, row);
        if (at < start || at >= end) continue;
        const std::size_t nullMask = end - (readLittleEndian(bytes, start, 2) + 7) / 8;
        const std::size_t valueCountAt = nullMask - 2;
        const unsigned int valueCount = readLittleEndian(bytes, valueCountAt, 2);
        const auto beginAt = [&](unsigned int k) { return valueCountAt - 2 - 2 * k; };
        const auto begin = [&](unsigned int k) { return start + readLittleEndian(bytes, beginAt(k), 2); };
        unsigned int k = 0;
        while (k < valueCount && (begin(k) != at || begin(k + 1) - at != size)) ++k;
        if (k == valueCount) return {};
        for (unsigned int later = k + 1; later <= valueCount; ++later)
            bytes.replace(beginAt(later), 2, littleEndian(static_cast<unsigned int>(begin(later) - start + growth), 2));
        std::string replaced = bytes.substr(start, end - start);
        replaced.replace(at - start, size, value);
        std::size_t lowest = start;
        for (unsigned int r = 0; r < rowCount; ++r) lowest = std::min(lowest, rowBounds(bytes, page, r).first);
        const std::string below = bytes.substr(lowest, start - lowest);
        bytes.replace(moved(lowest), below.size(), below);
        bytes.replace(moved(start), replaced.size(), replaced);
        for (unsigned int r = row; r < rowCount; ++r) {
            const std::size_t offsetAt = page + 14 + 2 * r;
            bytes.replace(offsetAt, 2, littleEndian(moved(readLittleEndian(bytes, offsetAt, 2)), 2));
        }
        bytes.replace(page + 2, 2, littleEndian(moved(readLittleEndian(bytes, page + 2, 2)), 2));
        return {static_cast<int>(k), nullMask};
    }
    return {};
}

// Where the definition of the variable-length column number (among those) of the data page's table
// begins: on the page the data page names, after 63 bytes and 12 a real index, 25 bytes a column,
// each with its type first, its column number at 5, its number among the variable-length ones at
// 7, its flags at 15 (1: fixed length) and its size in bytes at 23. npos when there is none.
std::size_t variableColumn(const std::string& bytes, std::size_t page, int number) {
    const std::size_t definition = readLittleEndian(bytes, page + 4, 4) * pageSize;
    const std::size_t columns = definition + 63 + 12 * readLittleEndian(bytes, definition + 51, 4);
    for (unsigned int c = 0; c < readLittleEndian(bytes, definition + 45, 2); ++c) {
        const std::size_t column = columns + 25 * c;
        if ((bytes[column + 15] & 1) == 0 && static_cast<int>(readLittleEndian(bytes, column + 7, 2)) == number) return column;
    }
    return std::string::npos;
}
}  // namespace

void writePatchedSample(const std::string& sample, const std::string& path, const std::string& text,
                        const std::string& replacement) {
    std::string bytes = fileBytes(sample);
    const std::string from = utf16(text), to = utf16(replacement);
    const std::size_t at = bytes.find(from);
    if (from.size() != to.size() || at == std::string::npos || bytes.find(from, at + 1) != std::string::npos)
        throw std::runtime_error("cannot put \"" + replacement + "\" in place of \"" + text + "\" in " + sample);
    bytes.replace(at, to.size(), to);
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeLongMemoSample(const std::string& sample, const std::string& path, const std::string& text,
                         const std::string& replacement) {
    std::string bytes = fileBytes(sample);
    const std::string from = utf16(text), to = utf16(replacement);
    const auto refuse = [&] {
        return std::runtime_error("cannot put a long memo in place of \"" + text + "\" in " + sample);
    };
    const std::size_t memo = memoReference(bytes, from);
    if (memo == std::string::npos) throw refuse();

    // One row a page, filling it after the header and its one offset.
    const std::size_t firstPage = bytes.size() / pageSize, partSize = pageSize - 16 - 4;
    bytes.replace(memo, 8, littleEndian(static_cast<unsigned int>(to.size()), 4) +
                               littleEndian(static_cast<unsigned int>(firstPage) << 8, 4));
    for (std::size_t part = 0; part < to.size(); part += partSize) {
        const std::size_t next = part + partSize < to.size() ? bytes.size() / pageSize + 1 : 0;
        const std::string rowBytes = littleEndian(static_cast<unsigned int>(next) << 8, 4) + to.substr(part, partSize);
        const std::size_t start = pageSize - rowBytes.size();
        bytes += "\x01\x01" + littleEndian(static_cast<unsigned int>(start - 16), 2) + "LVAL" + std::string(4, '\0') +
                 littleEndian(1, 2) + littleEndian(static_cast<unsigned int>(start), 2) + std::string(start - 16, '\0') +
                 rowBytes;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeInlineMemoSample(const std::string& sample, const std::string& path, const std::string& text,
                           const std::string& replacement) {
    std::string bytes = fileBytes(sample);
    const std::string to = utf16(replacement);
    const std::size_t memo = memoReference(bytes, utf16(text));
    // The 12 bytes of the memo: its length with 0x80000000 added (kept in the row), 8 unused; then the value.
    const std::string inlineMemo = littleEndian(0x80000000 | static_cast<unsigned int>(to.size()), 4) + std::string(8, '\0') + to;
    if (memo == std::string::npos || replaceVariableValue(bytes, memo, 12, inlineMemo).number < 0)
        throw std::runtime_error("cannot put an inline memo in place of \"" + text + "\" in " + sample);
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace {
// The text value text, in the file once, replaced by replacement (UTF-16LE); returns the place of
// its column's definition, and where its row's null mask begins.
std::pair<std::size_t, std::size_t> replaceText(std::string& bytes, const std::string& text, const std::string& replacement) {
    const std::string from = utf16(text);
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos || bytes.find(from, at + 1) != std::string::npos) return {std::string::npos, 0};
    const ReplacedValue replaced = replaceVariableValue(bytes, at, from.size(), replacement);
    if (replaced.number < 0) return {std::string::npos, 0};
    const std::size_t column = variableColumn(bytes, at / pageSize * pageSize, replaced.number);
    if (column == std::string::npos || bytes[column] != 0x0a) return {std::string::npos, 0};
    return {column, replaced.nullMask};
}
}  // namespace

void writeLongTextSample(const std::string& sample, const std::string& path, const std::string& text,
                         const std::string& replacement) {
    std::string bytes = fileBytes(sample);
    const std::size_t column = replaceText(bytes, text, utf16(replacement)).first;
    if (column == std::string::npos)
        throw std::runtime_error("cannot put a long text in place of \"" + text + "\" in " + sample);
    bytes.replace(column + 23, 2, littleEndian(2 * 255, 2));
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeNullTextSample(const std::string& sample, const std::string& path, const std::string& text) {
    std::string bytes = fileBytes(sample);
    const auto [column, nullMask] = replaceText(bytes, text, "");
    if (column == std::string::npos) throw std::runtime_error("cannot make \"" + text + "\" null in " + sample);
    const unsigned int number = readLittleEndian(bytes, column + 5, 2);
    bytes[nullMask + number / 8] = static_cast<char>(bytes[nullMask + number / 8] & ~(1 << number % 8));
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace {
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}
}  // namespace

std::vector<std::string> queryLog() { return lines("query-log.txt"); }
std::vector<std::string> exportLog() { return lines("export-log.txt"); }

FakeExportOnPath::FakeExportOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    const std::filesystem::path bin = std::filesystem::absolute("fake-bin");
    std::filesystem::create_directories(bin);
    std::filesystem::remove(bin / "mdb-export");
    std::filesystem::create_symlink(program, bin / "mdb-export");
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
}

FakeExportOnPath::~FakeExportOnPath() { setenv("PATH", oldPath.c_str(), 1); }

ImportSession::ImportSession(const std::string& database, const std::string& program) {
    BrenmoorProjectManager::getInstance(database)->setApiExecutable(program);
}

ImportSession::~ImportSession() { BrenmoorProjectManager::cleanInstance(); }
}  // namespace kovatest

namespace kovatest {
std::string writeShellProgram(const std::string& name, const std::string& body) {
    const std::filesystem::path path = std::filesystem::absolute(name);
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

std::string interruptingProgramBody() {
    // Field 4 of /proc/PID/stat is the parent; a process name holds no blank here (sh, dash).
    return "parent=$PPID\n"
           "while [ \"$parent\" != " + std::to_string(getpid()) + " ] && [ \"$parent\" -gt 1 ]; do\n"
           "  set -- $(cat /proc/$parent/stat)\n"
           "  kill -INT $parent\n"
           "  parent=$4\n"
           "done\n"
           "kill -INT $$\n";
}

IgnoredChildSignals::IgnoredChildSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGCHLD, &ignore, &old);
}

IgnoredChildSignals::~IgnoredChildSignals() { sigaction(SIGCHLD, &old, nullptr); }

CommaLocale::CommaLocale() {
    setenv("LOCPATH", KOVA_TEST_LOCALES, 1);
    if (std::setlocale(LC_ALL, "pt_BR.UTF-8") == nullptr)
        throw std::runtime_error("the test locale pt_BR.UTF-8 is missing from " KOVA_TEST_LOCALES);
}

CommaLocale::~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}
}  // namespace kovatest
