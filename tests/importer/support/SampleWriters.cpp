#include "tests/importer/support/SampleWriters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace kovatest {
namespace {
// UTF-8 text as UTF-16LE bytes: a character beyond U+FFFF becomes a surrogate pair.
std::string utf16(const std::string& text) {
    std::string out;
    const auto unit = [&](unsigned int code) {
        out += static_cast<char>(code & 0xff);
        out += static_cast<char>(code >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        unsigned int code = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text.at(i + k)) & 0x3f);
        if (code > 0xffff) {
            unit(0xd800 | (code - 0x10000) >> 10);
            unit(0xdc00 | (code & 0x3ff));
        } else {
            unit(code);
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Jet 4 layout that the sample writers rely on: 4096-byte pages; a data page starts with 1, 1, its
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

// A whole data page owned by owner (4 bytes: its table's definition page, or "LVAL") holding rows,
// which must fit it.
std::string dataPage(const std::string& owner, const std::vector<std::string>& rows) {
    std::string offsets, stored;
    for (const std::string& row : rows) {
        stored.insert(0, row);
        offsets += littleEndian(static_cast<unsigned int>(pageSize - stored.size()), 2);
    }
    const std::size_t freeSpace = pageSize - 14 - offsets.size() - stored.size();
    return "\x01\x01" + littleEndian(static_cast<unsigned int>(freeSpace), 2) + owner + std::string(4, '\0') +
           littleEndian(static_cast<unsigned int>(rows.size()), 2) + offsets + std::string(freeSpace, '\0') + stored;
}

// The part of a chained long value that a page holds: all of it but the header, the one row's
// offset and the 4 bytes leading to the next row.
const std::size_t chainPartSize = pageSize - 14 - 2 - 4;

// Appends value (its bytes as stored) to bytes as a chain of long-value pages; returns the first
// page's number.
std::size_t appendChain(std::string& bytes, const std::string& value) {
    const std::size_t firstPage = bytes.size() / pageSize;
    for (std::size_t part = 0; part < value.size(); part += chainPartSize) {
        const std::size_t next = part + chainPartSize < value.size() ? bytes.size() / pageSize + 1 : 0;
        bytes += dataPage("LVAL", {littleEndian(static_cast<unsigned int>(next) << 8, 4) + value.substr(part, chainPartSize)});
    }
    return firstPage;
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

    const std::size_t firstPage = appendChain(bytes, to);
    bytes.replace(memo, 8, littleEndian(static_cast<unsigned int>(to.size()), 4) +
                               littleEndian(static_cast<unsigned int>(firstPage) << 8, 4));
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

StoredValue nullValue() { return {StoredValue::Form::null, 0, ""}; }
StoredValue number(double value) { return {StoredValue::Form::number, value, ""}; }
StoredValue boolean(bool value) { return {StoredValue::Form::boolean, value ? 1.0 : 0.0, ""}; }
StoredValue text(const std::string& utf8) { return {StoredValue::Form::text, 0, utf8}; }
StoredValue compressedText(const std::string& utf8) { return {StoredValue::Form::compressedText, 0, utf8}; }
StoredValue pageMemo(const std::string& utf8) { return {StoredValue::Form::pageMemo, 0, utf8}; }
StoredValue chainedMemo(const std::string& utf8) { return {StoredValue::Form::chainedMemo, 0, utf8}; }

namespace {
// Where the row's variable-length value number k begins and ends, by the offsets that
// replaceVariableValue describes; an empty span at the row's end when the row has fewer values.
std::pair<std::size_t, std::size_t> variableValue(const std::string& bytes, std::size_t start, std::size_t end,
                                                  unsigned int k) {
    const std::size_t valueCountAt = end - (readLittleEndian(bytes, start, 2) + 7) / 8 - 2;
    if (k >= readLittleEndian(bytes, valueCountAt, 2)) return {end, end};
    const auto begin = [&](unsigned int v) { return start + readLittleEndian(bytes, valueCountAt - 2 - 2 * v, 2); };
    return {begin(k), begin(k + 1)};
}

// Where the definition beginning at `definition` keeps the entry of the column called name: after
// the entries that variableColumn describes come the columns' names in the same order, each its
// length in bytes (2 bytes), then UTF-16LE. npos when there is none.
std::size_t namedColumn(const std::string& bytes, std::size_t definition, const std::string& name) {
    const std::size_t columns = definition + 63 + 12 * readLittleEndian(bytes, definition + 51, 4);
    const unsigned int count = readLittleEndian(bytes, definition + 45, 2);
    std::size_t at = columns + 25 * count;
    for (unsigned int c = 0; c < count; ++c) {
        const unsigned int length = readLittleEndian(bytes, at, 2);
        if (bytes.compare(at + 2, length, utf16(name)) == 0) return columns + 25 * c;
        at += 2 + length;
    }
    return std::string::npos;
}

// The catalog's row of a table: where its name is in the row, and where its definition begins.
struct CatalogRow {
    std::size_t nameBegin, nameEnd, definition;
};

// The catalog's row of the table called name. The catalog is the table defined on page 2, a row a
// table: its name in the column Name, the page of its definition in the low 3 bytes of the fixed
// column Id (at 2 + the offset its entry holds at 21). Rows whose offsets carry a flag (the top 2
// bits: deleted, moved) are no table's.
CatalogRow catalogRow(const std::string& bytes, const std::string& name) {
    const std::size_t catalog = 2 * pageSize, nameColumn = namedColumn(bytes, catalog, "Name"),
                      idColumn = namedColumn(bytes, catalog, "Id");
    if (nameColumn == std::string::npos || idColumn == std::string::npos) throw std::runtime_error("it has no catalog");
    const std::string wideName = utf16(name);
    for (std::size_t page = 0; page + pageSize <= bytes.size(); page += pageSize) {
        if (bytes.compare(page, 2, "\x01\x01") != 0 || readLittleEndian(bytes, page + 4, 4) != 2) continue;
        for (unsigned int row = 0; row < readLittleEndian(bytes, page + 12, 2); ++row) {
            if ((readLittleEndian(bytes, page + 14 + 2 * row, 2) & 0xc000) != 0) continue;
            const auto [start, end] = rowBounds(bytes, page, row);
            const auto [begin, finish] = variableValue(bytes, start, end, readLittleEndian(bytes, nameColumn + 7, 2));
            if (bytes.compare(begin, finish - begin, wideName) != 0) continue;
            const unsigned int id = readLittleEndian(bytes, start + 2 + readLittleEndian(bytes, idColumn + 21, 2), 4);
            const std::size_t definition = (id & 0xffffff) * pageSize;
            if (definition + pageSize > bytes.size() || bytes[definition] != 2)
                throw std::runtime_error("its catalog row names no definition page");
            return {begin, finish, definition};
        }
    }
    throw std::runtime_error("no such table");
}

// Renames the table from to to in the catalog and returns where its definition begins.
std::size_t renameTable(std::string& bytes, const std::string& from, const std::string& to) {
    const CatalogRow row = catalogRow(bytes, from);
    if (replaceVariableValue(bytes, row.nameBegin, row.nameEnd - row.nameBegin, utf16(to)).number < 0)
        throw std::runtime_error("the catalog page has no room for the name");
    return row.definition;
}

// A type code's name, for messages.
std::string typeName(int type) {
    switch (type) {
    case 1: return "Boolean";
    case 2: return "Byte";
    case 3: return "Integer";
    case 4: return "Long Integer";
    case 6: return "Single";
    case 7: return "Double";
    case 8: return "Date/Time";
    case 10: return "Text";
    default: return "Memo";
    }
}

// What a value is, for messages.
std::string formName(StoredValue::Form form) {
    switch (form) {
    case StoredValue::Form::number: return "a number";
    case StoredValue::Form::boolean: return "a Boolean";
    case StoredValue::Form::text: return "a text";
    case StoredValue::Form::compressedText: return "a compressed text";
    case StoredValue::Form::pageMemo: return "a page memo";
    default: return "a chained memo";
    }
}

// Where a column of writeTableSample's table keeps its values. A fixed-length one: size bytes at
// 2 + offset of the row, taken by a null too; number is how many variable-length columns come
// before it, as the samples' entries say. A Boolean takes no bytes: its value is its null-mask bit;
// its entry declares size 1 at offset 0. A variable-length one (Text, Memo): value number among the
// row's variable-length values; size is what its entry declares (2 a character, a Memo 0).
struct ColumnPlace {
    bool isFixed = true;
    unsigned int offset = 0, size = 0, number = 0;
};

// Each column's place, the fixed-length ones' bytes in column order; throws for a type, or a Text's
// length, that a legacy project does not hold.
std::vector<ColumnPlace> columnPlaces(const std::vector<LegacyColumn>& columns) {
    std::vector<ColumnPlace> places;
    unsigned int fixedSize = 0, variableCount = 0;
    for (const LegacyColumn& column : columns) {
        ColumnPlace place;
        switch (column.type) {
        case 1: case 2: place.size = 1; break;
        case 3: place.size = 2; break;
        case 4: case 6: place.size = 4; break;
        case 7: case 8: place.size = 8; break;
        case 10:
            if (column.characters < 1 || column.characters > 255)
                throw std::runtime_error("column " + column.name + ": a Text is declared 1 to 255 characters long");
            place = {false, 0, 2 * static_cast<unsigned int>(column.characters), 0};
            break;
        case 12: place = {false, 0, 0, 0}; break;
        default:
            throw std::runtime_error("column " + column.name + ": a legacy project holds no column of type " +
                                     std::to_string(column.type));
        }
        place.number = place.isFixed ? variableCount : variableCount++;
        if (place.isFixed && column.type != 1) {
            place.offset = fixedSize;
            fixedSize += place.size;
        }
        places.push_back(place);
    }
    return places;
}

// A column's entry on a definition page, of the layout that variableColumn describes: mark is the 4
// bytes after the type, as the table's other entries have them; rowNumber the column's number in the
// rows (their null mask; dropped columns keep theirs), order its number in the table's order.
std::string columnEntry(int type, const std::string& mark, unsigned int rowNumber, unsigned int order,
                        const ColumnPlace& place) {
    // Text and Memo are compared as English (0x0409), as the samples' are.
    return static_cast<char>(type) + mark + littleEndian(rowNumber, 2) + littleEndian(place.number, 2) +
           littleEndian(order, 2) + littleEndian(place.isFixed ? 0 : 0x0409, 2) + std::string(2, '\0') +
           (place.isFixed ? "\x03" : "\x02") + std::string(5, '\0') + littleEndian(place.offset, 2) +
           littleEndian(place.size, 2);
}

// A column's name as a definition page lists it: its length in bytes (2 bytes), then UTF-16LE.
std::string columnName(const std::string& name) {
    const std::string wide = utf16(name);
    return littleEndian(static_cast<unsigned int>(wide.size()), 2) + wide;
}

// A definition page of no indexes taken apart: the 63 bytes of the header, one entry and one name a
// column (as namedColumn describes them), and what follows the names up to the length (at 8): ff ff,
// after each memo column's long-value maps, which the column writers keep as they are.
struct DefinitionParts {
    std::string header;
    std::vector<std::string> entries, names;
    std::string rest;
};

DefinitionParts splitDefinition(const std::string& page) {
    if (readLittleEndian(page, 47, 4) != 0 || readLittleEndian(page, 51, 4) != 0) throw std::runtime_error("it holds indexes");
    if (readLittleEndian(page, 4, 4) != 0) throw std::runtime_error("its definition takes more than one page");
    DefinitionParts parts{page.substr(0, 63), {}, {}, ""};
    const unsigned int count = readLittleEndian(page, 45, 2);
    std::size_t at = 63 + 25 * count;
    for (unsigned int c = 0; c < count; ++c) {
        parts.entries.push_back(page.substr(63 + 25 * c, 25));
        const std::size_t length = 2 + readLittleEndian(page, at, 2);
        parts.names.push_back(page.substr(at, length));
        at += length;
    }
    parts.rest = page.substr(at, readLittleEndian(page, 8, 4) - at);
    return parts;
}

// The definition page of parts, its length and the counts of columns (at 45) and of variable-length
// ones (at 43) set to fit them. Its free space (at 2) is what the samples leave: the page's size
// less 8 and the length.
std::string joinDefinition(const DefinitionParts& parts) {
    std::string definition = parts.header;
    unsigned int variableCount = 0;
    for (const std::string& entry : parts.entries) {
        definition += entry;
        variableCount += (entry[15] & 1) == 0 ? 1 : 0;
    }
    for (const std::string& name : parts.names) definition += name;
    definition += parts.rest;
    const auto length = static_cast<unsigned int>(definition.size());
    if (length + 8 > pageSize) throw std::runtime_error("the definition does not fit one page");
    definition.replace(2, 2, littleEndian(static_cast<unsigned int>(pageSize) - 8 - length, 2));
    definition.replace(8, 4, littleEndian(length, 4));
    definition.replace(43, 4, littleEndian(variableCount, 2) + littleEndian(static_cast<unsigned int>(parts.entries.size()), 2));
    return definition + std::string(pageSize - length, '\0');
}

// The definition page of writeTableSample's table in place of old. The bytes it does not set come
// from old: the header's, and in each column entry the 4 after the type, as old's first entry has
// them. One page, no indexes, and nothing but ff ff after the names: a writer lists each memo
// column's long-value maps before it, but readers follow a memo from its row.
std::string tableDefinition(const std::string& old, const std::vector<LegacyColumn>& columns,
                            const std::vector<ColumnPlace>& places, std::size_t rowCount) {
    const std::string entryMark = old.substr(63 + 12 * readLittleEndian(old, 51, 4) + 1, 4);
    const auto count = static_cast<unsigned int>(columns.size());
    DefinitionParts parts{old.substr(0, 63), {}, {}, "\xff\xff"};
    parts.header.replace(4, 4, std::string(4, '\0'));
    parts.header.replace(16, 4, littleEndian(static_cast<unsigned int>(rowCount), 4));
    parts.header.replace(41, 2, littleEndian(count, 2));
    parts.header.replace(47, 8, std::string(8, '\0'));
    for (unsigned int c = 0; c < count; ++c) {
        parts.entries.push_back(columnEntry(columns[c].type, entryMark, c, c, places[c]));
        parts.names.push_back(columnName(columns[c].name));
    }
    return joinDefinition(parts);
}

// The bytes of a fixed-length value of the Access type, little-endian: a Byte unsigned, an Integer
// and a Long Integer two's complement, a Single, a Double and a Date/Time IEEE 754.
std::string fixedValue(int type, double value) {
    std::ostringstream shown;
    shown << std::setprecision(15) << value;
    const std::runtime_error unfit(shown.str() + " is no " + typeName(type));
    const auto whole = [&](double low, double high, int size) {
        if (!(value >= low && value <= high) || value != std::trunc(value)) throw unfit;
        return littleEndian(static_cast<unsigned int>(static_cast<long long>(value)), size);
    };
    switch (type) {
    case 2: return whole(0, 255, 1);
    case 3: return whole(-32768, 32767, 2);
    case 4: return whole(-2147483648.0, 2147483647.0, 4);
    case 6: {
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) throw unfit;
        const float single = static_cast<float>(value);
        std::uint32_t bits;
        std::memcpy(&bits, &single, sizeof bits);
        return littleEndian(bits, 4);
    }
    default: {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return littleEndian(static_cast<unsigned int>(bits), 4) + littleEndian(static_cast<unsigned int>(bits >> 32), 4);
    }
    }
}

// A Text value as stored: UTF-16LE, or compressed (0xFF 0xFE, then the low byte of each character,
// as long as no byte is 0, which would switch back to UTF-16LE).
std::string textValue(const LegacyColumn& column, const StoredValue& value) {
    const std::string wide = utf16(value.text);
    if (wide.size() / 2 > static_cast<std::size_t>(column.characters))
        throw std::runtime_error(std::to_string(wide.size() / 2) + " characters do not fit a Text of " +
                                 std::to_string(column.characters));
    if (value.form == StoredValue::Form::text) return wide;
    std::string compressed = "\xff\xfe";
    for (std::size_t k = 0; k < wide.size(); k += 2) {
        if (wide[k] == '\0' || wide[k + 1] != '\0')
            throw std::runtime_error("a compressed text holds only characters from U+0001 to U+00FF");
        compressed += wide[k];
    }
    return compressed;
}

// The 12 bytes of a memo in its row, as memoReference describes them, and after them the value
// (UTF-16LE) when it is kept in the row (0x80000000 added to the length). A page memo or a chain
// goes to long-value pages appended to bytes.
std::string memoValue(std::string& bytes, const StoredValue& value) {
    const std::string wide = utf16(value.text);
    const auto size = static_cast<unsigned int>(wide.size());
    if (value.form == StoredValue::Form::text) return littleEndian(0x80000000 | size, 4) + std::string(8, '\0') + wide;
    std::size_t page = 0;
    if (value.form == StoredValue::Form::pageMemo) {
        if (wide.size() > pageSize - 14 - 2)
            throw std::runtime_error("a page memo of " + std::to_string(size) + " bytes does not fit one page");
        page = bytes.size() / pageSize;
        bytes += dataPage("LVAL", {wide});
    } else {
        if (wide.size() <= chainPartSize)
            throw std::runtime_error("a chained memo of " + std::to_string(size) + " bytes fits one page");
        page = appendChain(bytes, wide);
    }
    return littleEndian((value.form == StoredValue::Form::pageMemo ? 0x40000000 : 0) | size, 4) +
           littleEndian(static_cast<unsigned int>(page) << 8, 4) + std::string(4, '\0');
}

// What value puts in a row of writeTableSample's table for the column: its fixed-length bytes or its
// variable-length value; nothing for a null or a Boolean. Memos not kept in the row go to long-value
// pages appended to bytes.
std::string storedValue(std::string& bytes, const LegacyColumn& column, const StoredValue& value) {
    using Form = StoredValue::Form;
    const bool isMemo = value.form == Form::pageMemo || value.form == Form::chainedMemo;
    if (value.form == Form::null || (column.type == 1 && value.form == Form::boolean)) return "";
    if (column.type >= 2 && column.type <= 8 && value.form == Form::number) return fixedValue(column.type, value.number);
    if (column.type == 10 && (value.form == Form::text || value.form == Form::compressedText)) return textValue(column, value);
    if (column.type == 12 && (value.form == Form::text || isMemo)) return memoValue(bytes, value);
    throw std::runtime_error("the " + typeName(column.type) + " column cannot hold " + formName(value.form));
}

// A row of writeTableSample's table, of the layout that replaceVariableValue describes; with no
// variable-length column it has no count or offsets before its null mask.
std::string tableRow(std::string& bytes, const std::vector<LegacyColumn>& columns,
                     const std::vector<ColumnPlace>& places, const std::vector<StoredValue>& values, std::size_t index) {
    const std::string where = "rows[" + std::to_string(index) + "]";
    if (values.size() != columns.size())
        throw std::runtime_error(where + ": " + std::to_string(values.size()) + " value(s) for " +
                                 std::to_string(columns.size()) + " columns");
    unsigned int fixedSize = 0;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (places[c].isFixed && columns[c].type != 1) fixedSize = places[c].offset + places[c].size;
    std::string fixed(fixedSize, '\0'), variable, offsets, nullMask((columns.size() + 7) / 8, '\0');
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::string stored;
        try {
            stored = storedValue(bytes, columns[c], values[c]);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + ", column " + columns[c].name + ": " + e.what());
        }
        if (places[c].isFixed) {
            fixed.replace(places[c].offset, stored.size(), stored);
        } else {
            offsets.insert(0, littleEndian(static_cast<unsigned int>(2 + fixedSize + variable.size()), 2));
            variable += stored;
        }
        const bool isSet = values[c].form == StoredValue::Form::boolean ? values[c].number != 0
                                                                        : values[c].form != StoredValue::Form::null;
        if (isSet) nullMask[c / 8] = static_cast<char>(nullMask[c / 8] | 1 << c % 8);
    }
    std::string row = littleEndian(static_cast<unsigned int>(columns.size()), 2) + fixed + variable;
    if (!offsets.empty()) {
        const auto valueCount = static_cast<unsigned int>(offsets.size() / 2);
        row += littleEndian(static_cast<unsigned int>(row.size()), 2) + offsets + littleEndian(valueCount, 2);
    }
    return row + nullMask;
}
}  // namespace

void writeTableSample(const std::string& sample, const std::string& path, const std::string& replaced,
                      const std::string& name, const std::vector<LegacyColumn>& columns,
                      const std::vector<std::vector<StoredValue>>& rows) {
    try {
        std::string bytes = fileBytes(sample);
        const std::size_t definition = renameTable(bytes, replaced, name);
        const std::string owner = littleEndian(static_cast<unsigned int>(definition / pageSize), 4);
        // Readers take a page of no rows after another page of the table for a page of one empty row,
        // so the table must have one data page, not one left with rows and others emptied.
        std::vector<std::size_t> dataPages;
        for (std::size_t page = 0; page + pageSize <= bytes.size(); page += pageSize)
            if (bytes.compare(page, 2, "\x01\x01") == 0 && bytes.compare(page + 4, 4, owner) == 0) dataPages.push_back(page);
        if (dataPages.size() != 1)
            throw std::runtime_error("it has " + std::to_string(dataPages.size()) + " data pages, not one");

        const std::vector<ColumnPlace> places = columnPlaces(columns);
        bytes.replace(definition, pageSize, tableDefinition(bytes.substr(definition, pageSize), columns, places, rows.size()));
        std::vector<std::string> stored;
        std::size_t pageBytes = 14;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            stored.push_back(tableRow(bytes, columns, places, rows[r], r));
            pageBytes += 2 + stored.back().size();
        }
        if (pageBytes > pageSize) throw std::runtime_error("the rows do not fit one page");
        bytes.replace(dataPages.front(), pageSize, dataPage(owner, stored));
        std::ofstream(path, std::ios::binary) << bytes;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot write table " + name + " in place of " + replaced + " in " + sample + ": " +
                                 e.what());
    }
}

void writeAddedColumnSample(const std::string& sample, const std::string& path, const std::string& table,
                            const LegacyColumn& column) {
    try {
        std::string bytes = fileBytes(sample);
        const std::size_t definition = catalogRow(bytes, table).definition;
        DefinitionParts parts = splitDefinition(bytes.substr(definition, pageSize));
        if (namedColumn(bytes, definition, column.name) != std::string::npos)
            throw std::runtime_error("it already has such a column");
        // The new value comes after those of the columns the table still has; rows that lack the
        // column are never read for it, as their column count is below its number.
        ColumnPlace place = columnPlaces({column}).front();
        unsigned int fixedEnd = 0;
        place.number = 0;
        for (const std::string& entry : parts.entries) {
            if ((entry[15] & 1) == 0) {
                place.number = std::max(place.number, readLittleEndian(entry, 7, 2) + 1);
            } else if (entry[0] != 1) {
                fixedEnd = std::max(fixedEnd, readLittleEndian(entry, 21, 2) + readLittleEndian(entry, 23, 2));
            }
        }
        if (place.isFixed && column.type != 1) place.offset = fixedEnd;
        // Its number in the rows is the highest any column had, dropped ones too, plus one (at 41).
        const unsigned int rowNumber = readLittleEndian(parts.header, 41, 2);
        const std::string mark = parts.entries.empty() ? std::string(4, '\0') : parts.entries.front().substr(1, 4);
        parts.entries.push_back(
            columnEntry(column.type, mark, rowNumber, static_cast<unsigned int>(parts.entries.size()), place));
        parts.names.push_back(columnName(column.name));
        parts.header.replace(41, 2, littleEndian(rowNumber + 1, 2));
        bytes.replace(definition, pageSize, joinDefinition(parts));
        std::ofstream(path, std::ios::binary) << bytes;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot add column " + column.name + " to table " + table + " in " + sample + ": " +
                                 e.what());
    }
}

void writeDroppedColumnSample(const std::string& sample, const std::string& path, const std::string& table,
                              const std::string& column) {
    try {
        std::string bytes = fileBytes(sample);
        const std::size_t definition = catalogRow(bytes, table).definition;
        DefinitionParts parts = splitDefinition(bytes.substr(definition, pageSize));
        const std::size_t entry = namedColumn(bytes, definition, column);
        if (entry == std::string::npos) throw std::runtime_error("no such column");
        const auto dropped = static_cast<std::ptrdiff_t>((entry - definition - 63) / 25);
        const unsigned int order = readLittleEndian(parts.entries[dropped], 9, 2);
        parts.entries.erase(parts.entries.begin() + dropped);
        parts.names.erase(parts.names.begin() + dropped);
        // Only the table's order closes up; the rows' numbers and places stay, and so does 41.
        for (std::string& each : parts.entries) {
            const unsigned int later = readLittleEndian(each, 9, 2);
            if (later > order) each.replace(9, 2, littleEndian(later - 1, 2));
        }
        bytes.replace(definition, pageSize, joinDefinition(parts));
        std::ofstream(path, std::ios::binary) << bytes;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot drop column " + column + " from table " + table + " in " + sample + ": " +
                                 e.what());
    }
}
}  // namespace kovatest
