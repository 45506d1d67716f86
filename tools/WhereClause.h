#pragma once

// The WHERE of mdb-query's SQL, read and tested by the program itself on the values as stored:
// MDB Tools' own test compares other values than the stored ones (a 16-bit integer as unsigned,
// a byte as signed, a fractional literal cut to an integer, a memo by its length word, a null as
// a value). The dialect is MDB Tools' own: tests joined by and, or and not (not binding tightest,
// then and), no parentheses; a test is a column beside a literal with =, <>, <, >, <=, >=, like or
// ilike (a literal on the left is the same test turned round), two literals, or a column with
// is null or is not null. Comparisons and like with a null are unknown, and a row passes only when
// its WHERE is true. Without parentheses a WHERE is always alternatives of tests, so it is kept
// flat: no input, however many not, and or or it holds, is read or tested by recursion.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mdbquery {

// A piece of SQL text.
struct Token {
    enum Kind {
        word,        // a bare name or keyword
        quotedName,  // a name in double quotes or brackets; text is without them
        textLiteral, // in single quotes; text is its value, each '' read as one quote mark
        number,      // as written, a '-' right before it and a sign in its exponent included
        unclosed,    // a quote or bracket that is never closed, and what follows it
        symbol,      // an operator: <>, <=, >= or one character
    };
    Kind kind;
    std::string text;
    std::size_t begin, end;  // where it stands in the SQL

    bool isName() const { return kind == word || kind == quotedName; }
    // A bare word that spells keyword, in any letter case; a quoted name never is one.
    bool is(const char* keyword) const;
};

std::vector<Token> tokens(const std::string& sql);

// A WHERE that cannot be read, or tested on the table's columns.
struct WhereError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a WHERE can test of a column, by its type.
struct Column {
    enum Kind {
        number,  // Byte, Integer, Long Integer, Single, Double, and Boolean as 1 or 0
        date,    // Date/Time as its day number: a number, but never compared with a text
        text,    // Text and Memo, as UTF-8
        other,   // a type no legacy project holds: only is null and is not null test it
    };
    Kind kind;
    std::size_t place;     // among the table's columns
    std::string typeName;  // an other column's type, named when it is refused
};

// One column's value in one row.
struct Value {
    bool isNull = true;
    double number = 0;  // a number or date column's
    std::string text;   // a text column's
};

class WhereClause {
public:
    // Reads tokens [begin, end) of sql, the text after its WHERE; throws WhereError when they
    // are no WHERE.
    WhereClause(const std::string& sql, const std::vector<Token>& tokens, std::size_t begin, std::size_t end);
    ~WhereClause();
    WhereClause(const WhereClause&) = delete;
    WhereClause& operator=(const WhereClause&) = delete;

    // Gives every column the WHERE names its place: column gives a name's column in table, or
    // nothing when the table has none of that name. Throws WhereError for the first name that is
    // not found or that is tested in a way its type does not allow.
    void bind(const std::function<std::optional<Column>(const std::string& name)>& column, const std::string& table);

    // The places of the columns whose values a test needs, each once, after bind.
    const std::vector<std::size_t>& places() const { return columnPlaces; }

    // Whether a row passes: row[place] is the value of the column at each place of places().
    bool passes(const std::vector<Value>& row) const;

    struct Test;

private:
    // Alternatives joined by or, each of tests joined by and.
    std::vector<std::vector<Test>> alternatives;
    std::vector<std::size_t> columnPlaces;
};

// Whether text matches the pattern of like: '%' any run of characters, '_' one character (a
// character of UTF-8, not a byte), anything else itself; letter case is ignored when ignoresCase.
// Time linear in text, however many '%' the pattern holds and however long its parts: a part
// holding '_' between other characters costs at most its length over 64 at each place.
bool likeMatches(const std::string& text, const std::string& pattern, bool ignoresCase);

// The whole part, toward zero, of a number as the WHERE reads one (after top or limit, say):
// "2.5e1" is 25, "-0.5" 0. Nothing when it is 2^63 or more from zero, or no such number.
std::optional<long long> wholePart(const std::string& number);

}  // namespace mdbquery
