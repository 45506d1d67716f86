/*
 * Checks that an Operator keeps its own copy of the key-to-pointer map it is built from, while the
 * pointers still reach the caller's values, and that reading an unset key gives null and leaves
 * that key in the map.
 */
#include "optimisation/core/Operator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
class MapOperator : public Operator {
public:
    using Operator::Operator;
    void* execute(void* object) override { return object; }
    // Reads the map directly, since a getParameter lookup would itself add the key.
    bool has(const std::string& key) const { return parameters.count(key) == 1; }
};

TEST(OperatorTest, CopiesTheMapItIsBuiltFrom) {
    double probability = 0.5;
    double index = 20.0;
    std::map<std::string, void*> given{{"probability", &probability}};
    MapOperator op(given);
    // Both edits land only in the caller's map, not in the operator's copy.
    given["distributionIndex"] = &index;
    given.erase("probability");
    EXPECT_EQ(op.getParameter("probability"), &probability);
    EXPECT_FALSE(op.has("distributionIndex"));
    // The pointed-to values stay the caller's: a change reaches whoever reads through the map.
    probability = 0.9;
    EXPECT_EQ(*static_cast<double*>(op.getParameter("probability")), 0.9);
}

TEST(OperatorTest, UnsetKeyReadsAsNullAndIsThenPresent) {
    MapOperator op;
    EXPECT_EQ(op.getParameter("comparator"), nullptr);
    EXPECT_TRUE(op.has("comparator"));
    int value = 1;
    op.setParameter("comparator", &value);
    EXPECT_EQ(op.getParameter("comparator"), &value);
}
}  // namespace
