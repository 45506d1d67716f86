#include "tools/WhereClause.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

namespace mdbquery {

namespace {
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }
}  // namespace

bool Token::is(const char* keyword) const { return kind == word && lowered(text) == keyword; }

std::vector<Token> tokens(const std::string& sql) {
    std::vector<Token> out;
    const auto isDigitAt = [&](std::size_t at) {
        return at < sql.size() && std::isdigit(static_cast<unsigned char>(sql[at]));
    };
    // MDB Tools' grammar reads a '.' alone as a number (0), as it reads ".5" and "5.".
    const auto startsNumber = [&](std::size_t at) { return isDigitAt(at) || sql[at] == '.'; };
    // A sign after the e of a number's exponent is the exponent's: "1.5e-3" is one number.
    const auto isExponentSign = [&](std::size_t at) {
        return (sql[at] == '-' || sql[at] == '+') && (sql[at - 1] == 'e' || sql[at - 1] == 'E') && isDigitAt(at + 1);
    };
    std::size_t i = 0;
    while (i < sql.size()) {
        const unsigned char c = sql[i];
        const std::size_t begin = i;
        if (std::isspace(c)) {
            ++i;
        } else if (c == '\'' || c == '"' || c == '[') {
            // A quote mark doubled inside a text or a name in double quotes is one of it.
            const char close = c == '[' ? ']' : static_cast<char>(c);
            std::string text;
            bool isClosed = false;
            for (++i; i < sql.size() && !isClosed; ++i) {
                if (sql[i] != close) {
                    text += sql[i];
                } else if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                    text += sql[i++];
                } else {
                    isClosed = true;
                }
            }
            const Token::Kind kind = !isClosed ? Token::unclosed : c == '\'' ? Token::textLiteral : Token::quotedName;
            out.push_back({kind, text, begin, i});
        } else if (startsNumber(i) || (c == '-' && i + 1 < sql.size() && startsNumber(i + 1))) {
            for (++i; i < sql.size() && (isNameChar(sql[i]) || sql[i] == '.' || isExponentSign(i));) ++i;
            out.push_back({Token::number, sql.substr(begin, i - begin), begin, i});
        } else if (isNameChar(c)) {
            while (i < sql.size() && isNameChar(sql[i])) ++i;
            out.push_back({Token::word, sql.substr(begin, i - begin), begin, i});
        } else {
            const bool isPair = i + 1 < sql.size() && ((c == '<' && (sql[i + 1] == '>' || sql[i + 1] == '=')) ||
                                                       (c == '>' && sql[i + 1] == '='));
            i += isPair ? 2 : 1;
            out.push_back({Token::symbol, sql.substr(begin, i - begin), begin, i});
        }
    }
    return out;
}

namespace {
// SQL's three truth values, in the order and and or take the least and the greatest of.
enum class Truth { no, unknown, yes };

Truth negation(Truth t) { return t == Truth::yes ? Truth::no : t == Truth::no ? Truth::yes : Truth::unknown; }

enum class Relation { equal, notEqual, less, greater, lessOrEqual, greaterOrEqual };

// The relation of b to a when a relation holds of a to b: a literal on the left turned round.
Relation turned(Relation relation) {
    switch (relation) {
    case Relation::less: return Relation::greater;
    case Relation::greater: return Relation::less;
    case Relation::lessOrEqual: return Relation::greaterOrEqual;
    case Relation::greaterOrEqual: return Relation::lessOrEqual;
    default: return relation;
    }
}

template <class T>
bool holds(Relation relation, const T& a, const T& b) {
    switch (relation) {
    case Relation::equal: return a == b;
    case Relation::notEqual: return a != b;
    case Relation::less: return a < b;
    case Relation::greater: return a > b;
    case Relation::lessOrEqual: return a <= b;
    case Relation::greaterOrEqual: return a >= b;
    }
    return false;
}

struct Literal {
    bool isText;
    double number;
    std::string text;
};

// A number as the WHERE writes one: an optional '-', digits with at most one '.' among or around
// them (MDB Tools reads "5.", ".5" and even "." alone), then an optional exponent of digits after
// e or E, with or without a sign. Gives where its mantissa's digits, its '.' and its exponent are.
struct NumberParts {
    bool isNegative = false;
    std::string digits;                  // the mantissa's, without its '.'
    std::size_t point = 0;               // how many of digits stand before the '.'
    std::optional<std::string> exponent; // as written, its sign included
};

std::optional<NumberParts> numberParts(const std::string& s) {
    NumberParts parts;
    std::size_t i = 0;
    parts.isNegative = !s.empty() && s[0] == '-';
    if (parts.isNegative) ++i;
    bool hasPoint = false;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'); ++i) {
        if (s[i] != '.') {
            parts.digits += s[i];
        } else if (hasPoint) {
            return std::nullopt;
        } else {
            hasPoint = true;
            parts.point = parts.digits.size();
        }
    }
    if (!hasPoint) parts.point = parts.digits.size();
    if (parts.digits.empty() && !hasPoint) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t begin = ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        const std::size_t digitsAt = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i == digitsAt) return std::nullopt;
        parts.exponent = s.substr(begin, i - begin);
    }
    if (i != s.size()) return std::nullopt;
    return parts;
}

// UTF-8 as characters; a byte that begins no character of UTF-8 is a character of its own, kept
// apart from every real one (a lone surrogate), so that a bad byte never hides a good character.
std::u32string characters(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        const int length = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        bool isWhole = length > 0 && i + length <= text.size();
        for (int k = 1; isWhole && k < length; ++k) {
            const unsigned char next = text[i + k];
            isWhole = (next & 0xc0) == 0x80;
            c = c << 6 | (next & 0x3f);
        }
        if (isWhole) {
            out += c;
            i += static_cast<std::size_t>(length);
        } else {
            out += static_cast<char32_t>(0xdc00 + lead);
            ++i;
        }
    }
    return out;
}

char32_t folded(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    return g_unichar_tolower(g_unichar_toupper(c));
}

constexpr char32_t anyCharacter = 0xffffffff;  // '_' of a pattern: beyond every character

// One part of a like pattern (the text between two '%'): characters, '_' among them standing for
// any one. The '_' before and after its core only take room; the core is found by a linear string
// search (Knuth-Morris-Pratt) when it holds no '_'. Otherwise its other characters are few or many
// beside its length over 64: a place is tried on just those, or the core is found by a bit-parallel
// matcher (Shift-And, a bit for each character of the core, carried along the text). Either way the
// work at a place is at most a step for every 64 characters of the core.
class PatternPart {
public:
    explicit PatternPart(std::u32string part) : part(std::move(part)) {
        const std::size_t first = this->part.find_first_not_of(anyCharacter);
        lead = first == std::u32string::npos ? this->part.size() : first;
        trail = lead == this->part.size() ? 0 : this->part.size() - 1 - this->part.find_last_not_of(anyCharacter);
        core = this->part.substr(lead, this->part.size() - lead - trail);
        if (core.find(anyCharacter) == std::u32string::npos) {
            borders.assign(core.size(), 0);
            for (std::size_t k = 1, border = 0; k < core.size(); ++k) {
                while (border > 0 && core[k] != core[border]) border = borders[border - 1];
                if (core[k] == core[border]) ++border;
                borders[k] = border;
            }
            return;
        }
        const std::size_t words = (core.size() + 63) / 64;
        for (std::size_t k = 0; k < core.size() && letters.size() <= words; ++k) {
            if (core[k] != anyCharacter) letters.push_back(k);
        }
        if (letters.size() <= words) {
            search = Search::byLetters;
            return;
        }
        search = Search::bitParallel;
        letters.clear();
        anyMask.assign(words, 0);
        for (std::size_t k = 0; k < core.size(); ++k) {
            const std::uint64_t bit = std::uint64_t{1} << k % 64;
            if (core[k] == anyCharacter) {
                anyMask[k / 64] |= bit;
                continue;
            }
            std::vector<std::pair<std::size_t, std::uint64_t>>& held = masks[core[k]];
            if (held.empty() || held.back().first != k / 64) held.emplace_back(k / 64, 0);
            held.back().second |= bit;
        }
    }

    std::size_t size() const { return part.size(); }

    // Whether the part stands in text at `at` (which leaves room for it).
    bool isAt(const std::u32string& text, std::size_t at) const {
        for (std::size_t k = 0; k < part.size(); ++k) {
            if (part[k] != anyCharacter && part[k] != text[at + k]) return false;
        }
        return true;
    }

    // The first place at or after from where the part stands wholly before end; npos when none.
    std::size_t find(const std::u32string& text, std::size_t from, std::size_t end) const {
        if (end < from || end - from < part.size()) return std::u32string::npos;
        if (core.empty()) return from;
        const std::size_t coreEnd = end - trail;
        const std::size_t coreAt = search == Search::whole       ? findWhole(text, from + lead, coreEnd)
                                   : search == Search::byLetters ? findByLetters(text, from + lead, coreEnd)
                                                                 : findBitParallel(text, from + lead, coreEnd);
        return coreAt == std::u32string::npos ? coreAt : coreAt - lead;
    }

private:
    std::size_t findWhole(const std::u32string& text, std::size_t from, std::size_t end) const {
        std::size_t matched = 0;
        for (std::size_t i = from; i < end; ++i) {
            while (matched > 0 && core[matched] != text[i]) matched = borders[matched - 1];
            if (core[matched] == text[i]) ++matched;
            if (matched == core.size()) return i + 1 - core.size();
        }
        return std::u32string::npos;
    }

    std::size_t findByLetters(const std::u32string& text, std::size_t from, std::size_t end) const {
        for (std::size_t at = from; at + core.size() <= end; ++at) {
            auto letter = letters.begin();
            while (letter != letters.end() && core[*letter] == text[at + *letter]) ++letter;
            if (letter == letters.end()) return at;
        }
        return std::u32string::npos;
    }

    // Bit k of state: the text just read ends with core's first k + 1 characters. Words above top
    // are all 0, and only the word above it can gain a bit at the next character.
    std::size_t findBitParallel(const std::u32string& text, std::size_t from, std::size_t end) const {
        const std::size_t words = anyMask.size();
        const std::uint64_t lastBit = std::uint64_t{1} << (core.size() - 1) % 64;
        std::vector<std::uint64_t> state(words, 0);
        std::size_t top = 0;
        for (std::size_t i = from; i < end; ++i) {
            const auto found = masks.find(text[i]);
            const std::vector<std::pair<std::size_t, std::uint64_t>>* mask = found == masks.end() ? nullptr : &found->second;
            std::size_t m = 0;
            const std::size_t reach = std::min(top + 1, words - 1);
            std::uint64_t carry = 1;
            for (std::size_t w = 0; w <= reach; ++w) {
                std::uint64_t allowed = anyMask[w];
                if (mask != nullptr) {
                    while (m < mask->size() && (*mask)[m].first < w) ++m;
                    if (m < mask->size() && (*mask)[m].first == w) allowed |= (*mask)[m].second;
                }
                const std::uint64_t shifted = state[w] << 1 | carry;
                carry = state[w] >> 63;
                state[w] = shifted & allowed;
            }
            top = reach;
            while (top > 0 && state[top] == 0) --top;
            if ((state[words - 1] & lastBit) != 0) return i + 1 - core.size();
        }
        return std::u32string::npos;
    }

    std::u32string part;
    std::size_t lead = 0, trail = 0;  // the '_' before and after the core
    std::u32string core;
    // How the core is found: it holds no '_'; or few other characters, tried at each place; or many.
    enum class Search { whole, byLetters, bitParallel };
    Search search = Search::whole;
    std::vector<std::size_t> borders;  // of the core's prefixes, for the string search
    std::vector<std::size_t> letters;  // the places of the core's other characters, when few
    std::vector<std::uint64_t> anyMask;  // the core's '_', a bit each
    // For each other character of the core, the words of its places that hold it, in order.
    std::unordered_map<char32_t, std::vector<std::pair<std::size_t, std::uint64_t>>> masks;
};

// A pattern of like, split at its '%': the text must begin with the first part and end with the
// last, and hold the others in order between. Taking each middle part at its first place leaves
// the most room for the rest, so no place is searched twice.
class LikePattern {
public:
    LikePattern(const std::string& pattern, bool ignoresCase) : ignoresCase(ignoresCase) {
        std::vector<std::u32string> texts(1);
        for (char32_t c : characters(pattern)) {
            if (c == U'%') texts.emplace_back();
            else texts.back() += c == U'_' ? anyCharacter : ignoresCase ? folded(c) : c;
        }
        for (std::u32string& text : texts) parts.emplace_back(std::move(text));
    }

    bool matches(const std::string& value) const {
        std::u32string text = characters(value);
        if (ignoresCase) std::transform(text.begin(), text.end(), text.begin(), folded);
        const PatternPart& first = parts.front();
        if (parts.size() == 1) return text.size() == first.size() && first.isAt(text, 0);
        const PatternPart& last = parts.back();
        if (text.size() < first.size() + last.size() || !first.isAt(text, 0)) return false;
        const std::size_t lastAt = text.size() - last.size();
        std::size_t from = first.size();
        for (std::size_t k = 1; k + 1 < parts.size(); ++k) {
            const std::size_t at = parts[k].find(text, from, lastAt);
            if (at == std::u32string::npos) return false;
            from = at + parts[k].size();
        }
        return last.isAt(text, lastAt);
    }

private:
    bool ignoresCase;
    std::vector<PatternPart> parts;
};
}  // namespace

bool likeMatches(const std::string& text, const std::string& pattern, bool ignoresCase) {
    return LikePattern(pattern, ignoresCase).matches(text);
}

std::optional<long long> wholePart(const std::string& number) {
    std::optional<NumberParts> parts = numberParts(number);
    if (!parts) return std::nullopt;
    // Where the '.' stands once the exponent has moved it, the digits' leading zeros dropped.
    const std::size_t zeros = std::min(parts->digits.find_first_not_of('0'), parts->digits.size());
    if (zeros == parts->digits.size()) return 0;
    long long point = static_cast<long long>(parts->point) - static_cast<long long>(zeros);
    if (parts->exponent) {
        // Beyond a million places either way it is 0 or far beyond 2^63 all the same.
        const long long shift = std::strtoll(parts->exponent->c_str(), nullptr, 10);
        point += std::max(-1000000LL, std::min(shift, 1000000LL));
    }
    if (point > 19) return std::nullopt;
    long long whole = 0;
    for (long long k = 0; k < point; ++k) {
        const std::size_t at = zeros + static_cast<std::size_t>(k);
        const int digit = at < parts->digits.size() ? parts->digits[at] - '0' : 0;
        if (whole > (LLONG_MAX - digit) / 10) return std::nullopt;
        whole = whole * 10 + digit;
    }
    return parts->isNegative ? -whole : whole;
}

struct WhereClause::Test {
    enum Kind { nullTest, comparison, likeTest, constant };
    Kind kind = constant;
    bool isNegated = false;   // under an odd number of not; is not null is is null negated
    std::string name;         // the column a test reads, as written
    std::size_t place = 0;    // and its place, once bound
    Relation relation = Relation::equal;
    Literal literal{};
    std::string likeWord;  // like or ilike, lowered, in a likeTest
    std::unique_ptr<LikePattern> pattern;
    Truth truth = Truth::unknown;  // a constant's
};

namespace {
using Test = WhereClause::Test;

// Reads the WHERE's tokens by MDB Tools' grammar: alternatives joined by or, of tests joined by
// and, each test after any number of not.
class Reader {
public:
    Reader(const std::string& sql, const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : sql(sql), tokens(tokens), at(begin), end(end) {}

    std::vector<std::vector<Test>> where() {
        std::vector<std::vector<Test>> alternatives(1);
        for (;;) {
            bool isNegated = false;
            for (; isNext("not"); ++at) isNegated = !isNegated;
            Test next = test();
            next.isNegated = next.isNegated != isNegated;
            alternatives.back().push_back(std::move(next));
            if (isNext("or")) alternatives.emplace_back();
            else if (!isNext("and")) break;
            ++at;
        }
        if (at != end) fail();
        return alternatives;
    }

private:
    [[noreturn]] void fail() const {
        if (at == end) throw WhereError("syntax error: the WHERE ends too soon");
        const Token& token = tokens[at];
        throw WhereError("syntax error in the WHERE at " + sql.substr(token.begin, token.end - token.begin));
    }

    bool isNext(const char* keyword) const { return at < end && tokens[at].is(keyword); }

    bool isNextSymbol(const char* symbol) const {
        return at < end && tokens[at].kind == Token::symbol && tokens[at].text == symbol;
    }

    const Token& take() {
        if (at == end) fail();
        return tokens[at++];
    }

    bool isLiteralNext() const {
        return at < end && (tokens[at].kind == Token::textLiteral || tokens[at].kind == Token::number);
    }

    Literal literal() {
        const Token& token = take();
        if (token.kind == Token::textLiteral) return {true, 0, token.text};
        if (token.kind != Token::number || !numberParts(token.text)) {
            --at;
            fail();
        }
        // A number too small for a double is the one it rounds to (0 or a subnormal); only one
        // too large is refused. A '.' with no digits, which strtod does not read, is 0.
        errno = 0;
        const double number = std::strtod(token.text.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(number)) throw WhereError("number " + token.text + " is out of range");
        return {false, number, ""};
    }

    // The relation next, or nothing.
    std::optional<Relation> relation() {
        static const std::pair<const char*, Relation> symbols[] = {
            {"=", Relation::equal},   {"<>", Relation::notEqual},    {"<", Relation::less},
            {">", Relation::greater}, {"<=", Relation::lessOrEqual}, {">=", Relation::greaterOrEqual}};
        for (const auto& [symbol, relation] : symbols) {
            if (isNextSymbol(symbol)) {
                ++at;
                return relation;
            }
        }
        return std::nullopt;
    }

    // The operator of a test: a relation, or like or ilike (then likeWord is it, lowered).
    Relation testOperator(std::string& likeWord) {
        if (isNext("like") || isNext("ilike")) {
            likeWord = lowered(take().text);
            return Relation::equal;
        }
        const std::optional<Relation> found = relation();
        if (!found) fail();
        return *found;
    }

    Test columnTest(std::string name, Relation relation, const std::string& likeWord, Literal literal) {
        Test test;
        test.kind = likeWord.empty() ? Test::comparison : Test::likeTest;
        test.name = std::move(name);
        test.relation = relation;
        test.likeWord = likeWord;
        if (!likeWord.empty() && literal.isText) test.pattern = std::make_unique<LikePattern>(literal.text, likeWord == "ilike");
        test.literal = std::move(literal);
        return test;
    }

    Test test() {
        if (at < end && tokens[at].isName()) {
            std::string name = take().text;
            if (isNext("is")) {
                ++at;
                Test test;
                test.kind = Test::nullTest;
                test.name = std::move(name);
                test.isNegated = isNext("not");
                if (test.isNegated) ++at;
                if (!isNext("null")) fail();
                ++at;
                return test;
            }
            std::string likeWord;
            const Relation relation = testOperator(likeWord);
            return columnTest(std::move(name), relation, likeWord, literal());
        }
        if (!isLiteralNext()) fail();
        Literal left = literal();
        std::string likeWord;
        const Relation relation = testOperator(likeWord);
        if (at < end && tokens[at].isName()) return columnTest(take().text, turned(relation), likeWord, std::move(left));
        const Literal right = literal();
        // Two literals are one truth for every row. like takes its pattern on the right.
        Test test;
        if (left.isText != right.isText) throw WhereError("cannot compare a text with a number");
        if (!likeWord.empty()) {
            if (!left.isText) throw WhereError("cannot test a number with " + likeWord);
            test.truth = LikePattern(right.text, likeWord == "ilike").matches(left.text) ? Truth::yes : Truth::no;
        } else {
            const bool isTrue = left.isText ? holds(relation, left.text, right.text) : holds(relation, left.number, right.number);
            test.truth = isTrue ? Truth::yes : Truth::no;
        }
        return test;
    }

    const std::string& sql;
    const std::vector<Token>& tokens;
    std::size_t at, end;
};

std::string kindName(const Column& column) {
    switch (column.kind) {
    case Column::number: return "numeric";
    case Column::date: return "date";
    case Column::text: return "text";
    default: return column.typeName;
    }
}

// Why test cannot read column, or "".
std::string misuse(const Test& test, const Column& column) {
    if (test.kind == Test::nullTest) return "";
    const std::string named = kindName(column) + " column " + test.name;
    if (column.kind == Column::other) return "cannot compare " + named;
    if (test.kind == Test::likeTest && column.kind != Column::text) return "cannot test " + named + " with " + test.likeWord;
    if (test.literal.isText == (column.kind == Column::text)) return "";
    if (test.literal.isText && column.kind == Column::date)
        return "cannot compare " + named + " with a text: write the date as its day number";
    return "cannot compare " + named + " with a " + (test.literal.isText ? "text" : "number");
}

Truth truthOf(const Test& test, const std::vector<Value>& row) {
    Truth truth = test.kind == Test::constant ? test.truth : Truth::unknown;  // unknown: a comparison with a null
    if (test.kind != Test::constant) {
        const Value& value = row[test.place];
        if (test.kind == Test::nullTest) {
            truth = value.isNull ? Truth::yes : Truth::no;
        } else if (!value.isNull) {
            bool isTrue = false;
            if (test.kind == Test::likeTest) isTrue = test.pattern->matches(value.text);
            else if (test.literal.isText) isTrue = holds(test.relation, value.text, test.literal.text);
            else isTrue = holds(test.relation, value.number, test.literal.number);
            truth = isTrue ? Truth::yes : Truth::no;
        }
    }
    return test.isNegated ? negation(truth) : truth;
}
}  // namespace

WhereClause::WhereClause(const std::string& sql, const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
    : alternatives(Reader(sql, tokens, begin, end).where()) {}

WhereClause::~WhereClause() = default;

void WhereClause::bind(const std::function<std::optional<Column>(const std::string& name)>& column,
                       const std::string& table) {
    columnPlaces.clear();
    for (std::vector<Test>& tests : alternatives) {
        for (Test& test : tests) {
            if (test.kind == Test::constant) continue;
            const std::optional<Column> found = column(test.name);
            if (!found) throw WhereError("column " + test.name + " not found in " + table);
            const std::string fault = misuse(test, *found);
            if (!fault.empty()) throw WhereError(fault);
            test.place = found->place;
            if (std::find(columnPlaces.begin(), columnPlaces.end(), test.place) == columnPlaces.end())
                columnPlaces.push_back(test.place);
        }
    }
}

bool WhereClause::passes(const std::vector<Value>& row) const {
    for (const std::vector<Test>& tests : alternatives) {
        Truth all = Truth::yes;
        for (auto test = tests.begin(); test != tests.end() && all != Truth::no; ++test)
            all = std::min(all, truthOf(*test, row));
        if (all == Truth::yes) return true;
    }
    return false;
}

}  // namespace mdbquery
