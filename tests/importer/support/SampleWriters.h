#pragma once

#include <string>
#include <vector>

// Copies of the sample .mdb files with one thing stored otherwise, written byte by byte in the
// Jet 4 layout: the values and tables that tests of the query program read back through MDB Tools.
namespace kovatest {
// Copies a sample .mdb (e.g. fixturePath("legacy/sample2013.mdb")) to path with the one place that
// holds text (UTF-8 here, UTF-16LE in the file) holding replacement instead: a value with ';', '"'
// or a line break where the sample has an ordinary one. The two must have the same number of
// characters; text must be in the file exactly once (std::runtime_error otherwise).
void writePatchedSample(const std::string& sample, const std::string& path, const std::string& text,
                        const std::string& replacement);

// Copies a sample .mdb to path with the memo whose whole value is text (kept on one long-value page,
// as the samples' descriptions are) holding replacement instead, of any length: its UTF-16LE bytes
// go to a chain of long-value pages appended to the file, as a writer stores a memo too long for
// one page. text must be such a memo exactly once (std::runtime_error otherwise).
void writeLongMemoSample(const std::string& sample, const std::string& path, const std::string& text,
                         const std::string& replacement);

// Copies a sample .mdb to path with the memo whose whole value is text (kept on one long-value page)
// stored in its row instead, holding replacement, as a writer stores a short memo.
void writeInlineMemoSample(const std::string& sample, const std::string& path, const std::string& text,
                           const std::string& replacement);

// Copies a sample .mdb to path with the text value text holding replacement instead, of any length
// its column may hold, and that column declared 255 characters long. text must be in the file
// exactly once, as a whole value of a row (std::runtime_error otherwise).
void writeLongTextSample(const std::string& sample, const std::string& path, const std::string& text,
                         const std::string& replacement);

// Copies a sample .mdb to path with the text value text made null, as a writer stores a null: no
// bytes, and its column's bit of the row's null mask clear. Same conditions as writeLongTextSample.
void writeNullTextSample(const std::string& sample, const std::string& path, const std::string& text);

// How writeTableSample stores one value of a row; made by the functions below.
struct StoredValue {
    enum class Form { null, number, boolean, text, compressedText, pageMemo, chainedMemo };
    Form form;
    double number;
    std::string text;  // UTF-8
};
// Null: no bytes, its column's bit of the null mask clear (in a Boolean column: False).
StoredValue nullValue();
// A Byte, Integer or Long Integer (a whole number in the type's range), Single, Double or Date/Time
// (days since 30/12/1899, the time of day as the fraction).
StoredValue number(double value);
// A Boolean, which is only its bit of the null mask: set for True.
StoredValue boolean(bool value);
// A Text (UTF-16LE), or a Memo kept in its row (text("") there is the empty memo: length 0).
StoredValue text(const std::string& utf8);
// A Text stored compressed: 0xFF 0xFE, then a byte a character (each from U+0001 to U+00FF).
StoredValue compressedText(const std::string& utf8);
// A Memo kept as the one row of a long-value page.
StoredValue pageMemo(const std::string& utf8);
// A Memo on a chain of long-value pages, a row each; it must need more than one.
StoredValue chainedMemo(const std::string& utf8);

// A column of writeTableSample's table. type is the Access type code: 1 Boolean, 2 Byte, 3 Integer,
// 4 Long Integer, 6 Single, 7 Double, 8 Date/Time, 10 Text, 12 Memo; characters a Text's declared length.
struct LegacyColumn {
    std::string name;
    int type;
    int characters = 0;
};

// Copies a sample .mdb to path with the table replaced (e.g. "ResSubsist" of sample2010.mdb) made
// the table name, of the columns (all nullable, no indexes) and rows given: its definition page and
// its one data page hold the new ones; memos not kept in their rows go to long-value pages appended
// to the file. std::runtime_error when the sample has no such table or it has more than one data
// page, when a value does not fit its column, or the definition or the rows do not fit one page each.
void writeTableSample(const std::string& sample, const std::string& path, const std::string& replaced,
                      const std::string& name, const std::vector<LegacyColumn>& columns,
                      const std::vector<std::vector<StoredValue>>& rows);

// Copies a sample .mdb (or a copy these writers made) to path with column added to the end of the
// table after its rows were written, as a writer adds one: only the definition page changes, so
// each row keeps the columns it was written with and reads the new one as absent (null; a Boolean
// False). The column takes the next column number of the rows, past any dropped one, and its bytes
// or variable-length value come after the existing columns'. A Text or Memo added to a table of
// fixed-length columns only leaves rows with no variable-length part at all, which MDB Tools then
// cannot read. std::runtime_error when the table is missing or holds indexes, already has a column
// of that name, or the definition would not fit.
void writeAddedColumnSample(const std::string& sample, const std::string& path, const std::string& table,
                            const LegacyColumn& column);

// Copies a sample .mdb (or a copy these writers made) to path with the column called column dropped
// from the table after its rows were written, as a writer drops one: only the definition page
// changes, so each row still holds the dropped value, and the other columns keep their places in
// the rows. std::runtime_error when the table or the column is missing, or the table holds indexes.
void writeDroppedColumnSample(const std::string& sample, const std::string& path, const std::string& table,
                              const std::string& column);
}  // namespace kovatest
