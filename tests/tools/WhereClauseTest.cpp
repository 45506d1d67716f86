#include "tools/WhereClause.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using mdbquery::Column;
using mdbquery::Value;
using mdbquery::WhereClause;
using mdbquery::WhereError;

struct LikeCase {
    std::string name;
    std::string text, pattern;
    bool ignoresCase;
    bool matches;
};

class LikeCases : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeCases, MatchAsSqlMeansIt) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(mdbquery::likeMatches(c.text, c.pattern, c.ignoresCase), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Patterns, LikeCases,
    ::testing::ValuesIn(std::vector<LikeCase>{
        {"emptyMatchesEmpty", "", "", false, true},
        {"emptyMatchesNothingElse", "a", "", false, false},
        {"percentMatchesEmpty", "", "%", false, true},
        {"percentsMatchAnything", "Açude", "%%%", false, true},
        {"wholeText", "Açude Orós", "Açude Orós", false, true},
        {"prefixIsNotWhole", "Açude Orós", "Açude", false, false},
        {"caseCounts", "Açude", "açude", false, false},
        // '_' is one character: 'ç' and 'ó' are two bytes each.
        {"underscoreIsACharacter", "Açude Orós", "A_ude Or_s", false, true},
        {"underscoreIsNoTwo", "Açude", "A__ude", false, false},
        {"underscoreIsNoNone", "Aude", "A_ude", false, false},
        {"fourByteCharacter", "a😀b", "a_b", false, true},
        // The first and last parts are held at the ends, and never share a character.
        {"endsDoNotOverlap", "a", "a%a", false, false},
        {"endsSideBySide", "aa", "a%a", false, true},
        {"lastPartAtTheEnd", "aaab", "%aab", false, true},
        {"middlePartsInOrder", "abxabc", "%ab%c", false, true},
        {"middlePartsOutOfOrder", "cab", "%b%c%", false, false},
        {"middleMustLeaveTheLast", "abab", "%ab%ab", false, true},
        {"middleCannotTakeTheLast", "ab", "%ab%ab", false, false},
        {"underscoreInAMiddlePart", "abcd", "%b_d%", false, true},
        {"underscoreInAMiddlePartNeedsItsCharacter", "abd", "%b_d%", false, false},
        {"ignoringCaseOfAccents", "açude orós", "AÇUDE%ÓS", true, true},
        {"ignoringCaseWithUnderscore", "JUNÇÃO", "jun_ão", true, true},
        // A byte that begins no UTF-8 character is a character of its own.
        {"badByteIsOneCharacter", std::string("a\xff") + "b", "a_b", false, true},
        {"badByteMatchesOnlyItself", std::string("a\xff"), "a\xc3\xbf", false, false},
    }),
    [](const auto& info) { return info.param.name; });

// The columns of the cases below: their names, kinds and places.
std::optional<Column> column(const std::string& name) {
    if (name == "Numero") return Column{Column::number, 0, ""};
    if (name == "Nome") return Column{Column::text, 1, ""};
    if (name == "Dia") return Column{Column::date, 2, ""};
    if (name == "Preco") return Column{Column::other, 3, "Currency"};
    return std::nullopt;
}

WhereClause read(const std::string& where) {
    const std::string sql = "select * from T where " + where;
    const std::vector<mdbquery::Token> all = mdbquery::tokens(sql);
    return WhereClause(sql, all, 5, all.size());
}

Value number(double n) {
    Value value;
    value.isNull = false;
    value.number = n;
    return value;
}

Value text(const std::string& t) {
    Value value;
    value.isNull = false;
    value.text = t;
    return value;
}

const Value null;

struct PassCase {
    std::string name;
    std::string where;
    Value numero, nome;
    bool passes;
};

class PassCases : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassCases, RowPassesOnlyWhenTheWhereIsTrue) {
    const PassCase& c = GetParam();
    WhereClause where = read(c.where);
    where.bind(column, "T");
    EXPECT_EQ(where.passes({c.numero, c.nome, null, null}), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Logic, PassCases,
    ::testing::ValuesIn(std::vector<PassCase>{
        // not binds tightest, then and, then or, as in MDB Tools' grammar.
        {"andBeforeOr", "Numero = 2 or Numero = 1 and Numero = 1", number(2), null, true},
        {"notBeforeAnd", "not Numero = 1 and Numero = 1", number(1), null, false},
        {"doubleNot", "not not Numero = 1", number(1), null, true},
        {"literalOnTheLeftIsTurnedRound", "1 < Numero", number(2), null, true},
        {"literalOnTheLeftOfLike", "'J%' like Nome", null, text("Junção"), true},
        {"twoLiterals", "'a' < 'b' and 2 >= 2.0", null, null, true},
        {"twoLiteralsWithLike", "'Junção' like 'J_n%'", null, null, true},
        {"keywordsInAnyCase", "NOT Numero = 1 AND Nome Is Not Null", number(2), text(""), true},
        // A comparison with a null is unknown, and so is not of it: neither passes.
        {"comparisonWithNull", "Numero <> 1", null, null, false},
        {"notOfComparisonWithNull", "not Numero = 1", null, null, false},
        {"likeWithNull", "not Nome like '%'", null, null, false},
        {"unknownOrTrue", "Numero = 1 or Numero is null", null, null, true},
        {"isNull", "Nome is null", number(0), null, true},
        {"emptyTextIsNoNull", "Nome is null", number(0), text(""), false},
        {"isNotNull", "Numero is not null", number(0), null, true},
        // Numbers are compared as numbers, never cut to integers; texts byte by byte, letter case counting.
        {"fractionIsNoInteger", "Numero = 21.5", number(21), null, false},
        {"fractionAboveAnInteger", "Numero < 21.5", number(21), null, true},
        {"negative", "Numero = -32768", number(-32768), null, true},
        {"exponent", "Numero = 2.1e1", number(21), null, true},
        {"textOrder", "Nome > 'Junção'", null, text("Junção Rio"), true},
        {"textCase", "Nome = 'junção'", null, text("Junção"), false},
        {"quoteInALiteral", "Nome = 'Olho d''Água'", null, text("Olho d'Água"), true},
    }),
    [](const auto& info) { return info.param.name; });

struct RefusalCase {
    std::string name;
    std::string where;
    std::string message;
};

class RefusalCases : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalCases, SayWhy) {
    const RefusalCase& c = GetParam();
    try {
        WhereClause where = read(c.where);
        where.bind(column, "T");
        FAIL() << "no refusal";
    } catch (const WhereError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalCases,
    ::testing::ValuesIn(std::vector<RefusalCase>{
        // What MDB Tools' grammar does not read either.
        {"parentheses", "(Numero = 1)", "syntax error in the WHERE at ("},
        {"twoColumns", "Numero = Numero", "syntax error in the WHERE at Numero"},
        {"bangEquals", "Numero != 1", "syntax error in the WHERE at !"},
        {"notBeforeLike", "Nome not like 'a'", "syntax error in the WHERE at not"},
        {"nullAsALiteral", "Numero = null", "syntax error in the WHERE at null"},
        {"literalIsNull", "1 is null", "syntax error in the WHERE at is"},
        {"hexNumber", "Numero = 0x15", "syntax error in the WHERE at 0x15"},
        {"signedExponent", "Numero = 1e-5", "syntax error in the WHERE at 1e"},
        {"unclosedText", "Nome = 'abc", "syntax error in the WHERE at 'abc"},
        {"endsTooSoon", "Numero = 1 and", "syntax error: the WHERE ends too soon"},
        {"numberOutOfRange", "Numero < 1e400", "number 1e400 is out of range"},
        // Tests the column's type does not allow.
        {"unknownColumn", "Numero = 1 and Bogus = 2", "column Bogus not found in T"},
        {"textWithANumber", "Nome = 21", "cannot compare text column Nome with a number"},
        {"likeWithANumber", "Nome like 21", "cannot compare text column Nome with a number"},
        {"numberWithAText", "Numero = '21'", "cannot compare numeric column Numero with a text"},
        {"numberWithLike", "Numero like '2%'", "cannot test numeric column Numero with like"},
        {"dateWithAText", "Dia > '2000-01-01'",
         "cannot compare date column Dia with a text: write the date as its day number"},
        {"dateWithIlike", "Dia ilike '2000%'", "cannot test date column Dia with ilike"},
        {"otherType", "Preco = 1", "cannot compare Currency column Preco"},
        {"literalsOfTwoKinds", "1 = '1'", "cannot compare a text with a number"},
        {"numbersWithLike", "1 like 1", "cannot test a number with like"},
    }),
    [](const auto& info) { return info.param.name; });

// A column of a type no legacy project holds is still known to be null or not.
TEST(WhereClauseTest, OtherTypeIsTestedForNull) {
    WhereClause where = read("Preco is not null or Numero = 1");
    where.bind(column, "T");
    EXPECT_EQ(where.places(), (std::vector<std::size_t>{3, 0}));
    EXPECT_TRUE(where.passes({null, null, null, number(0)}));
    EXPECT_FALSE(where.passes({null, null, null, null}));
}
}  // namespace
