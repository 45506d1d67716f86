/*
 * Tests a neighborhood that gives every particle of a swarm a list starting with its own index,
 * extends the lists by random draws when it is built, and prints them to standard output. The
 * parameterised cases script PseudoRandom so each randInt result is known. They then check the
 * lists, the printed form and that no scripted draw is left over. Further tests cover recompute on
 * a grown swarm, picking the best particle of each list with a comparator, and the fatal exits for
 * a bad index or a null swarm.
 */
#include "optimisation/util/AdaptiveRandomNeighborhood.h"
#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <ObjectiveComparator.h>
#include <PseudoRandom.h>
#include <SolutionSet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
using Lists = std::vector<std::vector<int>>;
using kovatest::exactLine;

// A swarm of particles with the given objective 0 values and no variables.
std::unique_ptr<SolutionSet> swarmOf(const std::vector<double>& objectives) {
    std::unique_ptr<SolutionSet> swarm(new SolutionSet());
    for (double value : objectives) swarm->add(kovatest::point({value}));
    return swarm;
}

// The draws that make randInt(0, n - 1) give these particles.
std::vector<double> drawsOf(const std::vector<int>& particles, int n) {
    std::vector<double> draws;
    // Each wanted index r becomes the draw that Script gives for randInt(0, n - 1) returning r,
    // kept in the order the particles are listed.
    for (int r : particles) draws.push_back(PseudoRandom::Script::forInt(r, 0, n - 1));
    return draws;
}

// One scripted construction: drawn holds swarmSize times randomNeighbours results, and particle
// i's draw of r adds i to list r unless r is i or i is already there. In eachDrawAppends, particle
// 0 draws 2 so list 2 gets 0, particle 1 draws 2 so list 2 gets 1, and particle 2 draws 0 so list
// 0 gets 2, giving [0,2], [1], [2,0,1].
struct ListsCase {
    std::string name;
    int swarmSize;
    int randomNeighbours;
    std::vector<int> drawn;  // randInt results, informing particle outer, draws inner
    Lists expected;
    std::string printed;
};

class NeighborhoodLists : public ::testing::TestWithParam<ListsCase> {};

TEST_P(NeighborhoodLists, FollowTheDrawsAndArePrinted) {
    const ListsCase& c = GetParam();
    std::unique_ptr<SolutionSet> swarm = swarmOf(std::vector<double>(c.swarmSize, 0.0));
    // The script holds exactly the expected draws: one more would end the process.
    PseudoRandom::Script script(drawsOf(c.drawn, c.swarmSize));
    testing::internal::CaptureStdout();
    AdaptiveRandomNeighborhood neighborhood(swarm.get(), c.randomNeighbours);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    // Nothing left shows the constructor took exactly swarmSize times randomNeighbours draws.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(neighborhood.getNeighborhood(), c.expected);
    EXPECT_EQ(neighborhood.getNumberOfRandomNeighbours(), c.randomNeighbours);
    // getNeighbors(i) must answer the same list as entry i of the whole neighborhood.
    for (int i = 0; i < c.swarmSize; ++i) EXPECT_EQ(neighborhood.getNeighbors(i), c.expected[i]);
}

// The last two cases are the edges: a single particle can draw only itself, so its list stays [0],
// and an empty swarm takes no draws and prints only the header.
INSTANTIATE_TEST_SUITE_P(Worked, NeighborhoodLists, ::testing::ValuesIn(std::vector<ListsCase>{
    {"eachDrawAppends", 3, 1, {2, 2, 0}, {{0, 2}, {1}, {2, 0, 1}}, "L:\n\t[0,2]\n\t[1]\n\t[2,0,1]\n"},
    // Particle 0 draws itself, then 1; particle 1 draws 0 twice; particle 2 draws itself twice.
    {"selfAndRepeatedDrawsAddNothing", 3, 2, {0, 1, 0, 0, 2, 2}, {{0, 1}, {1, 0}, {2}},
     "L:\n\t[0,1]\n\t[1,0]\n\t[2]\n"},
    {"noRandomNeighbours", 3, 0, {}, {{0}, {1}, {2}}, "L:\n\t[0]\n\t[1]\n\t[2]\n"},
    {"oneParticle", 1, 3, {0, 0, 0}, {{0}}, "L:\n\t[0]\n"},
    {"emptySwarm", 0, 3, {}, {}, "L:\n"},
  }), [](const auto& info) { return info.param.name; });

TEST(AdaptiveRandomNeighborhoodTest, RecomputeDrawsAgainForTheCurrentSwarmSilently) {
    std::unique_ptr<SolutionSet> swarm = swarmOf(std::vector<double>(10, 0.0));
    // A fixed seed keeps the construction's draws the same on every run.
    PseudoRandom::setSeed(17);
    testing::internal::CaptureStdout();
    AdaptiveRandomNeighborhood neighborhood(swarm.get(), 3);
    testing::internal::GetCapturedStdout();
    // After this the swarm has 15 particles, so recompute must size its lists from the swarm as it
    // is now, not the 10 it was built with.
    for (int i = 0; i < 5; ++i) swarm->add(kovatest::point({0.0}));

    testing::internal::CaptureStdout();
    neighborhood.recompute();
    // Unlike the constructor, recompute prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const Lists lists = neighborhood.getNeighborhood();
    ASSERT_EQ(lists.size(), 15u);
    std::size_t total = 0;
    for (int r = 0; r < 15; ++r) {
        const std::vector<int>& list = lists[r];
        EXPECT_EQ(list[0], r);
        std::vector<int> others(list.begin() + 1, list.end());
        // Removing the own index from the rest must remove nothing, or the particle was listed
        // again.
        others.erase(std::remove(others.begin(), others.end(), r), others.end());
        EXPECT_EQ(others.size(), list.size() - 1) << "particle " << r << " listed twice";
        // Informers join a list in the order they draw, and particles draw in index order, so the
        // rest of each list ascends.
        EXPECT_TRUE(std::is_sorted(others.begin(), others.end())) << "list " << r;
        EXPECT_EQ(std::set<int>(others.begin(), others.end()).size(), others.size()) << "list " << r;
        EXPECT_TRUE(others.empty() || (others.front() >= 0 && others.back() < 15)) << "list " << r;
        total += list.size();
    }
    // Each of the 15 × 3 draws adds at most one entry, so the total is at most 15 + 45 = 60; more
    // than 15 means at least one draw added a neighbour.
    EXPECT_LE(total, 15u * (1 + 3));
    EXPECT_GT(total, 15u);
}

TEST(AdaptiveRandomNeighborhoodTest, BestOfEachListIsTheSwarmsOwnParticle) {
    std::unique_ptr<SolutionSet> swarm = swarmOf({2.0, 1.0, 2.0});
    PseudoRandom::Script script(drawsOf({2, 2, 0}, 3));  // lists [0,2], [1], [2,0,1]
    testing::internal::CaptureStdout();
    AdaptiveRandomNeighborhood neighborhood(swarm.get(), 1);
    testing::internal::GetCapturedStdout();
    ObjectiveComparator comparator(0);
    // With objectives 2, 1, 2, list 1 holds only particle 1, and list 2 holds particles 2, 0 and
    // 1, where the 1.0 of particle 1 wins over the 2.0 of the others.
    SolutionSet* bests = neighborhood.getBestFitnessSolutionInNeighborhood(&comparator);
    // List 0 ties particle 0 with particle 2 and keeps the earlier one.
    ASSERT_EQ(bests->size(), 3);
    EXPECT_EQ(bests->get(0), swarm->get(0));
    EXPECT_EQ(bests->get(1), swarm->get(1));
    EXPECT_EQ(bests->get(2), swarm->get(1));
    // The set's entries are the swarm's own particles, as the checks above show, so it is emptied
    // before it is deleted.
    bests->clear();
    delete bests;
}

// Every index outside 0 to size - 1 must end the process with this exact message on standard
// error, including the size itself and any index into an empty swarm.
TEST(AdaptiveRandomNeighborhoodDeathTest, RefusesAnIndexOutsideTheLists) {
    struct IndexCase { int swarmSize; int index; std::string message; };
    for (const IndexCase& c : std::vector<IndexCase>{
             {5, 7, "Error in AdaptiveRandomNeighborhood.getNeighborsthe parameter 7 is less than 5"},
             {5, 5, "Error in AdaptiveRandomNeighborhood.getNeighborsthe parameter 5 is less than 5"},
             {5, -1, "Error in AdaptiveRandomNeighborhood.getNeighborsthe parameter -1 is less than 5"},
             {0, 0, "Error in AdaptiveRandomNeighborhood.getNeighborsthe parameter 0 is less than 0"},
         }) {
        std::unique_ptr<SolutionSet> swarm = swarmOf(std::vector<double>(c.swarmSize, 0.0));
        // A fixed seed keeps each construction reproducible.
        PseudoRandom::setSeed(1);
        testing::internal::CaptureStdout();
        AdaptiveRandomNeighborhood neighborhood(swarm.get(), 2);
        testing::internal::GetCapturedStdout();
        EXPECT_FATAL_ON_STDERR(neighborhood.getNeighbors(c.index), exactLine(c.message)) << c.index;
    }
}

TEST(AdaptiveRandomNeighborhoodDeathTest, RefusesANullSwarm) {
    EXPECT_FATAL_ON_STDERR(AdaptiveRandomNeighborhood(nullptr, 2),
                           exactLine("AdaptiveRandomNeighborhood: no swarm"));
}
}  // namespace
