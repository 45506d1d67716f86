/*
 * Tests non-dominated sorting in Ranking, crowding distance and solution distance in Distance, and
 * hypervolume contributions in FastHypervolume, each against a slow reference computed here. setOf
 * builds a heap SolutionSet of objective-only points, and the caller deletes it. bruteForceRanks
 * peels off fronts by the dominance definition and is compared with Ranking::computeRanks on
 * hand-picked and random sets, including constraint violations, signed zeros and NaN.
 * gridContributions counts unit cells to give exact three-objective contributions, which
 * FastHypervolume writes into each member's crowding distance.
 */
#include <DominanceComparator.h>
#include <Distance.h>
#include <FastHypervolume.h>
#include <PseudoRandom.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
using kovatest::point;
using Front = std::vector<std::vector<double>>;

const double inf = std::numeric_limits<double>::infinity();

SolutionSet* setOf(const Front& points) {
    SolutionSet* set = new SolutionSet();
    for (const std::vector<double>& p : points) {
        set->add(point(p));
    }
    return set;
}

// Ranks by the definition: peel off the members that no remaining member dominates.
std::vector<int> bruteForceRanks(SolutionSet* set) {
    DominanceComparator dominance;
    const int n = set->size();
    std::vector<int> ranks(n, -1);
    int assigned = 0;
    // Each pass ranks every unranked member that no other unranked member dominates, until all n
    // members have a rank.
    for (int front = 0; assigned < n; ++front) {
        std::vector<int> current;
        for (int i = 0; i < n; ++i) {
            if (ranks[i] >= 0) {
                continue;
            }
            bool isDominated = false;
            for (int j = 0; j < n && !isDominated; ++j) {
                // Already ranked members are ignored, and a result below 0 means member j
                // dominates member i.
                isDominated = ranks[j] < 0 && dominance.compare(set->get(j), set->get(i)) < 0;
            }
            if (!isDominated) {
                current.push_back(i);
            }
        }
        // Ranks are written only after the scan, so members found in the same pass do not hide one
        // another.
        for (int i : current) {
            ranks[i] = front;
        }
        assigned += static_cast<int>(current.size());
    }
    return ranks;
}

TEST(RankingTest, SubfrontsHoldRankedCopiesInSetOrder) {
    SolutionSet* set = setOf({{3, 3}, {1, 2}, {2, 1}, {2, 2}, {4, 4}, {1, 2}});
    Ranking ranking(set);
    delete set;  // the ranking holds copies
    // Fronts: the two copies of (1, 2) with (2, 1), then (2, 2), then (3, 3), then (4, 4).
    ASSERT_EQ(ranking.getNumberOfSubfronts(), 4);
    EXPECT_EQ(ranking.getSubfront(0)->writeObjectivesToMatrix(), (Front{{1, 2}, {2, 1}, {1, 2}}));
    EXPECT_EQ(ranking.getSubfront(1)->writeObjectivesToMatrix(), (Front{{2, 2}}));
    EXPECT_EQ(ranking.getSubfront(2)->writeObjectivesToMatrix(), (Front{{3, 3}}));
    EXPECT_EQ(ranking.getSubfront(3)->get(0)->getRank(), 3);
    EXPECT_EQ(ranking.getSubfront(0)->get(2)->getRank(), 0);
}

TEST(RankingTest, InfeasibleMembersComeLastOneFrontPerViolation) {
    SolutionSet* set = setOf({{0, 0}, {5, 5}, {0, 0}, {0, 0}, {6, 6}});
    set->get(0)->setOverallConstraintViolation(2.0);
    set->get(2)->setOverallConstraintViolation(1.0);
    set->get(3)->setOverallConstraintViolation(2.0);
    // The feasible (5, 5) and (6, 6) take ranks 0 and 1, violation 1 takes rank 2, and both
    // members with violation 2 share rank 3, regardless of their better objectives.
    EXPECT_EQ(Ranking::computeRanks(set), (std::vector<int>{3, 0, 2, 3, 1}));
    EXPECT_EQ(Ranking::computeRanks(set), bruteForceRanks(set));
    delete set;
}

TEST(RankingTest, EqualFirstObjectivesGoByTheSecond) {
    // -0 and 0 are equal: the member with the smaller second objective dominates the other.
    SolutionSet* set = setOf({{-0.0, 2}, {1, 0}, {0.0, 1}, {1, 0}});
    // The duplicate (1, 0) members do not dominate each other, so both stay in front 0.
    EXPECT_EQ(Ranking::computeRanks(set), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(Ranking::computeRanks(set), bruteForceRanks(set));
    delete set;
}

TEST(RankingTest, NanMemberLandsInTheFirstFront) {
    SolutionSet* set = setOf({{std::nan(""), 9}, {1, 1}, {2, 2}});
    // The NaN member neither dominates nor is dominated, while (1, 1) still pushes (2, 2) into
    // front 1.
    EXPECT_EQ(Ranking::computeRanks(set), (std::vector<int>{0, 0, 1}));
    delete set;
}

TEST(RankingTest, EmptySetHasNoSubfront) {
    SolutionSet set;
    Ranking ranking(&set);
    EXPECT_EQ(ranking.getNumberOfSubfronts(), 0);
    EXPECT_FATAL_ON_STDERR(ranking.getSubfront(0), "^Ranking.getSubfront: index value \\(0\\) invalid\n$");
}

// Random sets on a coarse grid, so ties and duplicates are frequent; the seed is fixed for a
// reproducible sample, and the brute force is exact, so any difference is a fault.
TEST(RankingTest, MatchesTheDefinitionOnRandomSets) {
    PseudoRandom::setSeed(2024);
    for (int objectives : {1, 2, 3, 4}) {
        for (int trial = 0; trial < 40; ++trial) {
            // Between 1 and 60 points with integer objectives in 0..6; about one in ten gets a
            // violation of 1 to 3.
            const int n = PseudoRandom::randInt(1, 60);
            SolutionSet set;
            for (int i = 0; i < n; ++i) {
                std::vector<double> p;
                for (int k = 0; k < objectives; ++k) {
                    p.push_back(PseudoRandom::randInt(0, 6));
                }
                set.add(point(p));
                if (PseudoRandom::randDouble() < 0.1) {
                    set.get(i)->setOverallConstraintViolation(PseudoRandom::randInt(1, 3));
                }
            }
            ASSERT_EQ(Ranking::computeRanks(&set), bruteForceRanks(&set)) << objectives << " objectives";
        }
    }
}

struct CrowdingCase {
    std::string name;
    Front points;
    std::vector<double> expected;
};

class CrowdingCases : public ::testing::TestWithParam<CrowdingCase> {};

TEST_P(CrowdingCases, AssignsDistancesKeepingTheOrder) {
    const CrowdingCase& c = GetParam();
    SolutionSet* set = setOf(c.points);
    // The 2 is the number of objectives; the assignment must leave the members in their original
    // order.
    Distance().crowdingDistanceAssignment(set, 2);
    EXPECT_EQ(set->writeObjectivesToMatrix(), c.points);
    std::vector<double> distances;
    for (int i = 0; i < set->size(); ++i) {
        distances.push_back(set->get(i)->getCrowdingDistance());
    }
    // Exact equality, so boundary members must be exactly infinite and shared values must be
    // exactly 0.
    EXPECT_EQ(distances, c.expected);
    delete set;
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdingCases, ::testing::ValuesIn(std::vector<CrowdingCase>{
    {"one", {{1, 1}}, {inf}},
    {"two", {{1, 2}, {2, 1}}, {inf, inf}},
    // Ranges 4 and 4: the middle members add (2 - 0)/4 + (4 - 1)/4 and (4 - 1)/4 + (3 - 0)/4.
    {"unsorted", {{4, 0}, {1, 3}, {0, 4}, {2, 1}}, {inf, 1.25, inf, 1.5}},
    // The second objective is flat: it adds nothing, and nothing is NaN.
    {"flatObjective", {{2, 7}, {0, 7}, {1, 7}}, {inf, inf, 1.0}},
    {"allEqual", {{1, 1}, {1, 1}, {1, 1}}, {0, 0, 0}},
}), [](const auto& info) { return info.param.name; });

TEST(DistanceTest, DistanceBetweenSolutionsIsEuclideanOverVariables) {
    kovatest::IdentityProblem problem(2, 1, -10, 10);
    Solution a(&problem);
    Solution b(&problem);
    a.getDecisionVariables()[0]->setValue(0);
    a.getDecisionVariables()[1]->setValue(0);
    b.getDecisionVariables()[0]->setValue(3);
    b.getDecisionVariables()[1]->setValue(-4);
    // A 3-4-5 triangle: the distance between (0, 0) and (3, -4) is 5.
    EXPECT_EQ(Distance().distanceBetweenSolutions(&a, &b), 5.0);
}

// Contributions are read from the crowding distance field, and offset moves the reference point
// past the worst point.
std::vector<double> contributionsOf(const Front& points, double offset) {
    SolutionSet* set = setOf(points);
    FastHypervolume(offset).computeHVContributions(set);
    std::vector<double> result;
    for (int i = 0; i < set->size(); ++i) {
        result.push_back(set->get(i)->getCrowdingDistance());
    }
    delete set;
    return result;
}

TEST(FastHypervolumeTest, TwoObjectiveContributionsAgainstTheShiftedWorstPoint) {
    // Reference (1.1, 1.1): the end points own 0.5 x 0.1 each, the middle 0.5 x 0.5.
    const std::vector<double> c = contributionsOf({{0, 1}, {0.5, 0.5}, {1, 0}}, 0.1);
    EXPECT_NEAR(c[0], 0.05, 1e-15);
    EXPECT_NEAR(c[1], 0.25, 1e-15);
    EXPECT_NEAR(c[2], 0.05, 1e-15);
    // Dominated points and both copies of a duplicate own nothing.
    EXPECT_EQ(contributionsOf({{1, 3}, {2, 2}, {3, 3}, {1, 3}}, 1.0), (std::vector<double>{0, 2, 0, 0}));
    // A lone point (2, 2) with offset 0.5 owns a 0.5 × 0.5 square, which is 0.25.
    EXPECT_EQ(contributionsOf({{2, 2}}, 0.5), (std::vector<double>{0.25}));
}

// Exact volume by counting the unit cells of the integer grid that exactly one point dominates.
std::vector<double> gridContributions(const Front& points, const std::vector<int>& reference) {
    // The cell whose lower corner is (x, y, z) is dominated by any point that is no greater on all
    // three axes, and it counts only when exactly one point dominates it.
    std::vector<double> result(points.size(), 0.0);
    for (int x = 0; x < reference[0]; ++x) {
        for (int y = 0; y < reference[1]; ++y) {
            for (int z = 0; z < reference[2]; ++z) {
                int owners = 0;
                std::size_t owner = 0;
                for (std::size_t i = 0; i < points.size(); ++i) {
                    if (points[i][0] <= x && points[i][1] <= y && points[i][2] <= z) {
                        ++owners;
                        owner = i;
                    }
                }
                if (owners == 1) {
                    result[owner] += 1.0;
                }
            }
        }
    }
    return result;
}

TEST(FastHypervolumeTest, ThreeObjectiveContributionsMatchGridCounting) {
    PseudoRandom::setSeed(11);
    for (int trial = 0; trial < 20; ++trial) {
        Front points;
        const int n = PseudoRandom::randInt(1, 8);
        for (int i = 0; i < n; ++i) {
            points.push_back({double(PseudoRandom::randInt(0, 5)), double(PseudoRandom::randInt(0, 5)),
                              double(PseudoRandom::randInt(0, 5))});
        }
        std::vector<int> reference(3, 0);
        for (const std::vector<double>& p : points) {
            for (int k = 0; k < 3; ++k) {
                // Each axis of the reference is the largest coordinate plus 2, matching the offset
                // 2 given to FastHypervolume.
                reference[k] = std::max(reference[k], int(p[k]) + 2);  // offset 2
            }
        }
        // With integer coordinates every contribution is a whole number of cells, so exact
        // equality is expected.
        ASSERT_EQ(contributionsOf(points, 2.0), gridContributions(points, reference));
    }
}
}  // namespace
