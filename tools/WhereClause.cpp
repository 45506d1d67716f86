#include "tools/WhereClause.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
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
    const auto startsNumber = [&](std::size_t at) { return isDigitAt(at) || (sql[at] == '.' && isDigitAt(at + 1)); };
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
            for (++i; i < sql.size() && (isNameChar(sql[i]) || sql[i] == '.');) ++i;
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

// A pattern of like, split at its '%': the text must begin with the first part and end with the
// last, and hold the others in order between. Taking each middle part at its first place leaves
// the most room for the rest, so no place is tried twice.
class LikePattern {
public:
    LikePattern(const std::string& pattern, bool ignoresCase) : ignoresCase(ignoresCase) {
        parts.emplace_back();
        for (char32_t c : characters(pattern)) {
            if (c == U'%') parts.emplace_back();
            else parts.back() += c == U'_' ? anyCharacter : ignoresCase ? folded(c) : c;
        }
    }

    bool matches(const std::string& value) const {
        std::u32string text = characters(value);
        if (ignoresCase) std::transform(text.begin(), text.end(), text.begin(), folded);
        const std::u32string& first = parts.front();
        if (parts.size() == 1) return text.size() == first.size() && isAt(text, 0, first);
        const std::u32string& last = parts.back();
        if (text.size() < first.size() + last.size() || !isAt(text, 0, first)) return false;
        const std::size_t lastAt = text.size() - last.size();
        std::size_t from = first.size();
        for (std::size_t k = 1; k + 1 < parts.size(); ++k) {
            const std::u32string& part = parts[k];
            while (from + part.size() <= lastAt && !isAt(text, from, part)) ++from;
            if (from + part.size() > lastAt) return false;
            from += part.size();
        }
        return isAt(text, lastAt, last);
    }

private:
    static constexpr char32_t anyCharacter = 0xffffffff;  // beyond every character

    static bool isAt(const std::u32string& text, std::size_t at, const std::u32string& part) {
        for (std::size_t k = 0; k < part.size(); ++k) {
            if (part[k] != anyCharacter && part[k] != text[at + k]) return false;
        }
        return true;
    }

    bool ignoresCase;
    std::vector<std::u32string> parts;
};
}  // namespace

bool likeMatches(const std::string& text, const std::string& pattern, bool ignoresCase) {
    return LikePattern(pattern, ignoresCase).matches(text);
}

struct WhereClause::Node {
    enum Kind { anyOf, allOf, negated, nullTest, comparison, likeTest, constant };
    Kind kind;
    std::unique_ptr<Node> left, right;  // anyOf, allOf; negated has left only
    std::string name;                   // the column a test reads, as written
    std::size_t place = 0;              // and its place, once bound
    bool isNot = false;                 // is not null
    Relation relation = Relation::equal;
    Literal literal{};
    std::string likeWord;  // like or ilike, lowered, in a likeTest
    std::unique_ptr<LikePattern> pattern;
    Truth truth = Truth::unknown;  // a constant's
};

namespace {
using Node = WhereClause::Node;

std::unique_ptr<Node> newNode(Node::Kind kind) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    return node;
}

// Reads the WHERE's tokens by MDB Tools' grammar, one level of it a function.
class Reader {
public:
    Reader(const std::string& sql, const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : sql(sql), tokens(tokens), at(begin), end(end) {}

    std::unique_ptr<Node> where() {
        std::unique_ptr<Node> node = anyOf();
        if (at != end) fail();
        return node;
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

    std::unique_ptr<Node> joined(Node::Kind kind, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
        std::unique_ptr<Node> node = newNode(kind);
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    std::unique_ptr<Node> anyOf() {
        std::unique_ptr<Node> node = allOf();
        while (isNext("or")) {
            ++at;
            node = joined(Node::anyOf, std::move(node), allOf());
        }
        return node;
    }

    std::unique_ptr<Node> allOf() {
        std::unique_ptr<Node> node = negated();
        while (isNext("and")) {
            ++at;
            node = joined(Node::allOf, std::move(node), negated());
        }
        return node;
    }

    std::unique_ptr<Node> negated() {
        if (!isNext("not")) return test();
        ++at;
        return joined(Node::negated, negated(), nullptr);
    }

    bool isLiteralNext() const {
        return at < end && (tokens[at].kind == Token::textLiteral || tokens[at].kind == Token::number);
    }

    Literal literal() {
        const Token& token = take();
        if (token.kind == Token::textLiteral) return {true, 0, token.text};
        if (token.kind != Token::number) {
            --at;
            fail();
        }
        // Digits with one '.' among or before them, then an exponent of digits: no sign, no hex.
        const std::string& s = token.text;
        std::size_t i = s[0] == '-' ? 1 : 0, digits = 0;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) ++digits;
        if (i < s.size() && s[i] == '.') {
            for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) ++digits;
        }
        if (digits > 0 && i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));) ++i;
        }
        if (digits == 0 || i != s.size()) {
            --at;
            fail();
        }
        errno = 0;
        const double number = std::strtod(s.c_str(), nullptr);
        if (errno == ERANGE) throw WhereError("number " + s + " is out of range");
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

    std::unique_ptr<Node> columnTest(std::string name, Relation relation, const std::string& likeWord, Literal literal) {
        std::unique_ptr<Node> node = newNode(likeWord.empty() ? Node::comparison : Node::likeTest);
        node->name = std::move(name);
        node->relation = relation;
        node->likeWord = likeWord;
        if (!likeWord.empty() && literal.isText) node->pattern = std::make_unique<LikePattern>(literal.text, likeWord == "ilike");
        node->literal = std::move(literal);
        return node;
    }

    std::unique_ptr<Node> test() {
        if (at < end && tokens[at].isName()) {
            std::string name = take().text;
            if (isNext("is")) {
                ++at;
                std::unique_ptr<Node> node = newNode(Node::nullTest);
                node->name = std::move(name);
                node->isNot = isNext("not");
                if (node->isNot) ++at;
                if (!isNext("null")) fail();
                ++at;
                return node;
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
        std::unique_ptr<Node> node = newNode(Node::constant);
        if (left.isText != right.isText) throw WhereError("cannot compare a text with a number");
        if (!likeWord.empty()) {
            if (!left.isText) throw WhereError("cannot test a number with " + likeWord);
            node->truth = LikePattern(right.text, likeWord == "ilike").matches(left.text) ? Truth::yes : Truth::no;
        } else {
            const bool isTrue = left.isText ? holds(relation, left.text, right.text) : holds(relation, left.number, right.number);
            node->truth = isTrue ? Truth::yes : Truth::no;
        }
        return node;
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

// Why a test of node cannot read column, or "".
std::string misuse(const Node& node, const Column& column) {
    if (node.kind == Node::nullTest) return "";
    const std::string named = kindName(column) + " column " + node.name;
    if (column.kind == Column::other) return "cannot compare " + named;
    if (node.kind == Node::likeTest && column.kind != Column::text) return "cannot test " + named + " with " + node.likeWord;
    if (node.literal.isText == (column.kind == Column::text)) return "";
    if (node.literal.isText && column.kind == Column::date)
        return "cannot compare " + named + " with a text: write the date as its day number";
    return "cannot compare " + named + " with a " + (node.literal.isText ? "text" : "number");
}

Truth truthOf(const Node& node, const std::vector<Value>& row) {
    switch (node.kind) {
    case Node::anyOf: {
        const Truth left = truthOf(*node.left, row);
        return left == Truth::yes ? left : std::max(left, truthOf(*node.right, row));
    }
    case Node::allOf: {
        const Truth left = truthOf(*node.left, row);
        return left == Truth::no ? left : std::min(left, truthOf(*node.right, row));
    }
    case Node::negated: return negation(truthOf(*node.left, row));
    case Node::constant: return node.truth;
    default: break;
    }
    const Value& value = row[node.place];
    if (node.kind == Node::nullTest) return value.isNull != node.isNot ? Truth::yes : Truth::no;
    if (value.isNull) return Truth::unknown;
    bool isTrue = false;
    if (node.kind == Node::likeTest) isTrue = node.pattern->matches(value.text);
    else if (node.literal.isText) isTrue = holds(node.relation, value.text, node.literal.text);
    else isTrue = holds(node.relation, value.number, node.literal.number);
    return isTrue ? Truth::yes : Truth::no;
}

void bindNode(Node& node, const std::function<std::optional<Column>(const std::string&)>& column,
              const std::string& table, std::vector<std::size_t>& places) {
    if (node.left) bindNode(*node.left, column, table, places);
    if (node.right) bindNode(*node.right, column, table, places);
    if (node.kind != Node::nullTest && node.kind != Node::comparison && node.kind != Node::likeTest) return;
    const std::optional<Column> found = column(node.name);
    if (!found) throw WhereError("column " + node.name + " not found in " + table);
    const std::string fault = misuse(node, *found);
    if (!fault.empty()) throw WhereError(fault);
    node.place = found->place;
    if (std::find(places.begin(), places.end(), node.place) == places.end()) places.push_back(node.place);
}
}  // namespace

WhereClause::WhereClause(const std::string& sql, const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
    : root(Reader(sql, tokens, begin, end).where()) {}

WhereClause::~WhereClause() = default;

void WhereClause::bind(const std::function<std::optional<Column>(const std::string& name)>& column,
                       const std::string& table) {
    columnPlaces.clear();
    bindNode(*root, column, table, columnPlaces);
}

bool WhereClause::passes(const std::vector<Value>& row) const { return truthOf(*root, row) == Truth::yes; }

}  // namespace mdbquery
