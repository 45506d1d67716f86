#include "tools/WhereClause.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <optional>
#include <random>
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
        // '_' at a middle part's ends only takes room; inside it, it takes any one character.
        {"underscoresAroundAMiddlePart", "xyabcz", "%__c_%", false, true},
        {"underscoresAroundNeedRoom", "abcz", "%__c__%", false, false},
        {"middlePartOfUnderscoresOnly", "abc", "%___%", false, true},
        {"middlePartOfUnderscoresTooLong", "ab", "%___%", false, false},
        {"underscoreInARepeatingPart", "aababaabaababb", "%aba_aab%", false, true},
        {"middlePartAfterAFalseStart", "aaab", "%aab%", false, true},
        {"fourByteCharactersInAMiddlePart", "x😀y😀z", "%😀_😀%", false, true},
        {"ignoringCaseInAMiddlePartWithUnderscore", "a JUNÇÃO b", "%junç_o%", true, true},
        // A part longer than a machine word, with and without '_' inside it.
        {"longPart", std::string(100, 'a') + "b", "%" + std::string(99, 'a') + "b", false, true},
        {"longPartWithUnderscore", std::string(100, 'a') + "b", "%a" + std::string(97, '_') + "ab%", false, true},
        {"longPartWithUnderscoreMisses", std::string(100, 'a'), "%a" + std::string(97, '_') + "ab%", false, false},
        // A long part of few other characters than '_', tried place by place on those.
        {"sparsePartAfterAFalseStart", "xb" + std::string(70, 'y') + "db" + std::string(70, 'y') + "cz",
         "%b" + std::string(70, '_') + "c%", false, true},
        {"sparsePartAtTheLastPlace", "xxb" + std::string(70, 'y') + "c", "%b" + std::string(70, '_') + "c", false, true},
        {"sparsePartThenTheNext", "bb" + std::string(70, 'y') + "cd", "%b" + std::string(70, '_') + "c%d", false, true},
        {"sparsePartMisses", "bb" + std::string(70, 'y') + "dc", "%b" + std::string(70, '_') + "c%", false, false},
    }),
    [](const auto& info) { return info.param.name; });

// like by its definition: whether text[i..] matches pattern[k..], for every i and k; time the product of their lengths.
bool likeByDefinition(const std::string& text, const std::string& pattern) {
    std::vector<std::vector<bool>> matches(text.size() + 1, std::vector<bool>(pattern.size() + 1, false));
    matches[text.size()][pattern.size()] = true;
    for (std::size_t i = text.size() + 1; i-- > 0;) {
        for (std::size_t k = pattern.size(); k-- > 0;) {
            if (pattern[k] == '%') matches[i][k] = matches[i][k + 1] || (i < text.size() && matches[i + 1][k]);
            else matches[i][k] = i < text.size() && (pattern[k] == '_' || pattern[k] == text[i]) && matches[i + 1][k + 1];
        }
    }
    return matches[0][0];
}

// Regression: a middle part was searched by trying every place in turn; its search now keeps state
// across places (a string search, or a bit per character of the part), which this compares with
// like's definition on many texts over a two-letter alphabet. Half the texts repeat a short unit
// with a few letters changed, so that a part recurs and half-matches often. A pattern is made of
// pieces of its text, in half the patterns one piece cut in two to four at '%'; in a quarter of the
// pieces a quarter of the letters are turned into '_', in half of them all but one in a hundred,
// and one letter of a third of them into the other letter, so that it matches about as often as
// not. Pieces reach 300 characters, several 64-bit words.
TEST(LikeTest, AgreesWithItsDefinition) {
    std::mt19937 random(20261215);  // a fixed seed: the same cases on every machine
    const auto upTo = [&](std::size_t most) { return std::uniform_int_distribution<std::size_t>(0, most)(random); };
    const auto letter = [&] { return upTo(1) == 0 ? 'a' : 'b'; };
    int matched = 0;
    const int rounds = 4000;
    for (int round = 0; round < rounds; ++round) {
        std::string text(upTo(round % 4 == 0 ? 400 : 30), 'a');
        std::string unit(1 + upTo(4), 'a');
        for (char& c : unit) c = letter();
        const bool isRepeating = upTo(1) == 0;
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = isRepeating ? unit[i % unit.size()] : letter();
        for (std::size_t changes = isRepeating && !text.empty() ? upTo(3) : 0; changes > 0; --changes) text[upTo(text.size() - 1)] = letter();

        std::vector<std::string> pieces;
        const auto piece = [&] {
            const std::size_t begin = upTo(text.size());
            return text.substr(begin, upTo(std::min<std::size_t>(text.size() - begin, 300)));
        };
        if (upTo(1) == 0) {
            for (std::size_t count = 1 + upTo(3); count > 0; --count) pieces.push_back(piece());
        } else {
            const std::string whole = piece();
            std::size_t at = 0;
            for (std::size_t cuts = 1 + upTo(2); cuts > 0; --cuts) {
                const std::size_t next = at + upTo(whole.size() - at);
                pieces.push_back(whole.substr(at, next - at));
                at = next;
            }
            pieces.push_back(whole.substr(at));
        }
        std::string pattern = upTo(1) == 0 ? "%" : "";
        for (std::string& each : pieces) {
            if (!each.empty() && upTo(2) == 0) {
                char& c = each[upTo(each.size() - 1)];
                c = static_cast<char>('a' + 'b' - c);
            }
            const std::size_t underscores = upTo(3);  // none, a quarter, or all but one in a hundred
            for (char& c : each) c = (underscores == 1 && upTo(3) == 0) || (underscores > 1 && upTo(99) != 0) ? '_' : c;
            pattern += each + (&each != &pieces.back() || upTo(1) == 0 ? "%" : "");
        }
        const bool expected = likeByDefinition(text, pattern);
        ASSERT_EQ(mdbquery::likeMatches(text, pattern, false), expected) << "text " << text << "\npattern " << pattern;
        matched += expected ? 1 : 0;
    }
    // Both answers were given often enough to mean something.
    EXPECT_GT(matched, rounds / 5);
    EXPECT_LT(matched, rounds * 4 / 5);
}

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
        // Every form of number MDB Tools' grammar reads: signed exponents, a '.' on either side, '.' alone.
        {"negativeExponent", "Numero = 1.5e-3", number(0.0015), null, true},
        {"positiveExponent", "Numero = 2.5E+1", number(25), null, true},
        {"exponentOfAnInteger", "Numero = 21e-1", number(2.1), null, true},
        {"pointLast", "Numero = 21.", number(21), null, true},
        {"pointFirst", "Numero = -.5e1", number(-5), null, true},
        {"pointAlone", "Numero = .", number(0), null, true},
        {"exponentsOfTwoLiterals", "1.5e-3 < 1.6e-3", null, null, true},
        // A literal too small for a double is the number it rounds to: a subnormal, or 0.
        {"subnormal", "Numero > 1e-320 and Numero < 2e-320", number(1.5e-320), null, true},
        {"underflowToZero", "Numero = 1e-400", number(0), null, true},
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
        {"exponentWithoutDigits", "Numero = 1.5e-", "syntax error in the WHERE at 1.5e"},
        {"twoPoints", "Numero = 1.2.3", "syntax error in the WHERE at 1.2.3"},
        {"unclosedText", "Nome = 'abc", "syntax error in the WHERE at 'abc"},
        {"endsTooSoon", "Numero = 1 and", "syntax error: the WHERE ends too soon"},
        {"numberOutOfRange", "Numero < 1e400", "number 1e400 is out of range"},
        {"negativeNumberOutOfRange", "Numero > -1.8e+308", "number -1.8e+308 is out of range"},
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

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Regression: reading, testing and destroying a WHERE each recursed once per not, and per and and
// or, so that some 30 000 of them, well within one argument, ended the program with a segmentation fault.
TEST(WhereClauseTest, AnyNumberOfNotAndOrIsAnswered) {
    WhereClause even = read(repeated("not ", 200000) + "Numero = 1");
    WhereClause odd = read(repeated("not ", 200001) + "Numero = 1");
    WhereClause alternatives = read(repeated("Numero = 0 or ", 100000) + "not not Numero = 1");
    WhereClause tests = read(repeated("Numero > 0 and ", 100000) + "not Numero = 2");
    for (WhereClause* where : {&even, &odd, &alternatives, &tests}) where->bind(column, "T");
    EXPECT_TRUE(even.passes({number(1), null, null, null}));
    EXPECT_FALSE(odd.passes({number(1), null, null, null}));
    EXPECT_TRUE(alternatives.passes({number(1), null, null, null}));
    EXPECT_FALSE(alternatives.passes({number(2), null, null, null}));
    EXPECT_TRUE(tests.passes({number(1), null, null, null}));
    EXPECT_FALSE(tests.passes({number(2), null, null, null}));
    EXPECT_FALSE(odd.passes({null, null, null, null}));  // not of unknown stays unknown
    EXPECT_FALSE(even.passes({null, null, null, null}));
}

struct WholePartCase {
    std::string name;
    std::string number;
    std::optional<long long> whole;
};

class WholePartCases : public ::testing::TestWithParam<WholePartCase> {};

// The numbers of top and limit: MDB Tools read them with atoi, cut to 32 bits.
TEST_P(WholePartCases, IsExact) { EXPECT_EQ(mdbquery::wholePart(GetParam().number), GetParam().whole); }

INSTANTIATE_TEST_SUITE_P(Numbers, WholePartCases,
    ::testing::ValuesIn(std::vector<WholePartCase>{
        {"integer", "21", 21},
        {"negative", "-21", -21},
        {"leadingZeros", "00001", 1},
        {"pastThirtyTwoBits", "4294967297", 4294967297LL},
        {"largest", "9223372036854775807", LLONG_MAX},
        {"tooLarge", "9223372036854775808", std::nullopt},
        {"tooSmall", "-9223372036854775808", std::nullopt},
        {"fractionDropped", "1.9", 1},
        {"negativeFractionTowardZero", "-0.5", 0},
        {"exponent", "2.5e1", 25},
        {"negativeExponent", "12345678901234567890e-2", 123456789012345678LL},
        {"exponentBelowOne", "1.5e-3", 0},
        {"exponentTooLarge", "1e19", std::nullopt},
        {"hugeExponent", "1.5e99999999999999999999", std::nullopt},
        {"hugeExponentOfZero", "0.0e99999999999999999999", 0},
        {"hugeNegativeExponent", "7e-99999999999999999999", 0},
        {"pointAlone", ".", 0},
        {"noNumber", "0x15", std::nullopt},
        {"twoPoints", "1.2.3", std::nullopt},
        {"exponentWithoutDigits", "1e", std::nullopt},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
