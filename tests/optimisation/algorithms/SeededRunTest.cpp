#include "optimisation/algorithms/FastSMSEMOA.h"
#include "optimisation/algorithms/NSGAII.h"
#include "optimisation/algorithms/SMSEMOA.h"
#include "optimisation/algorithms/StandardPSO2011.h"
#include "optimisation/algorithms/ssNSGAII.h"
#include "optimisation/core/Operator.h"
#include "tests/optimisation/algorithms/StepScript.h"
#include "tests/optimisation/algorithms/TracingProblem.h"

#include <PseudoRandom.h>
#include <SolutionSet.h>
#include <ZDT1.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Seeded runs pinned to the values they gave when these were taken, so that work on how the
// algorithms hold their solutions (copies, moves, reused storage) cannot change a result.
namespace {
using Front = std::vector<std::vector<double>>;

// One random member: the generational algorithms' parent selection, kept free of other operators.
class RandomMember : public Operator {
public:
    void* execute(void* object) override {
        SolutionSet* population = static_cast<SolutionSet*>(object);
        return population->get(PseudoRandom::randInt(0, population->size() - 1));
    }
};

struct SeededCase {
    std::string name;
    std::function<Algorithm*(Problem*)> make;
    bool picksPairs;  // selection returns an array of two parents
    Front front;
};

void PrintTo(const SeededCase& c, std::ostream* out) {
    *out << c.name;
}

std::string asCode(const Front& front) {
    std::string text;
    char value[32];
    for (const std::vector<double>& point : front) {
        text += "{";
        for (std::size_t i = 0; i < point.size(); ++i) {
            std::snprintf(value, sizeof value, "%.17g", point[i]);
            text += (i > 0 ? ", " : "") + std::string(value);
        }
        text += "},\n";
    }
    return text;
}

class SeededFront : public ::testing::TestWithParam<SeededCase> {};

TEST_P(SeededFront, MatchesThePinnedFront) {
    const SeededCase& c = GetParam();
    kovatest::SeededRunInputs inputs(8, 1000, 1.0 / 30);
    kovatest::RandomPair pair;
    RandomMember member;

    PseudoRandom::setSeed(4);
    std::unique_ptr<Algorithm> algorithm(c.make(new ZDT1(30)));
    inputs.configure(*algorithm, c.picksPairs ? static_cast<Operator*>(&pair) : &member);
    std::unique_ptr<SolutionSet> result(algorithm->execute());
    const Front front = result->writeObjectivesToMatrix();
    EXPECT_EQ(front, c.front) << asCode(front);
}

// Values written with 17 significant digits, so they read back as the same doubles. The two
// S-metric algorithms measure the same contributions on this run and so end on the same front.
const Front sMetricFront = {
    {0.9978918320722272, 1.1229331115973762},
    {2.506593551110381e-05, 2.7257519699601396},
    {0.79969871279104721, 1.262624368266525},
    {0.43577705900545544, 1.6406402446508457},
    {0.57892131323429341, 1.4867005052188831},
    {0.25970269567770549, 1.8983316186041439},
    {0.042161253041853142, 2.3872642586989286},
    {0.13486770467314496, 2.135862468218312}};

INSTANTIATE_TEST_SUITE_P(ZDT1, SeededFront, ::testing::ValuesIn(std::vector<SeededCase>{
    {"SMSEMOA", [](Problem* p) -> Algorithm* { return new SMSEMOA(p); }, true, sMetricFront},
    {"FastSMSEMOA", [](Problem* p) -> Algorithm* { return new FastSMSEMOA(p); }, true, sMetricFront},
    {"NSGAII", [](Problem* p) -> Algorithm* { return new NSGAII(p); }, false, {
    {0.6636138125218265, 1.336192389388871},
    {1.5530186743868343e-05, 2.6967800565319715},
    {0.5382499173107167, 1.515309847209442},
    {0.27950919623432446, 1.8122561631767233},
    {0.13634563823006804, 2.1299978843621417},
    {0.024404949526058178, 2.5027704503921511},
    {0.17879578714741495, 1.9929631250742581},
    {0.0042072588575364084, 2.6195261274320156}}},
    {"ssNSGAII", [](Problem* p) -> Algorithm* { return new ssNSGAII(p); }, false, {
    {0.62255491517119343, 1.2200391802748949},
    {0.051535131258543448, 2.2570937066272121},
    {0.18746450029160394, 1.7932901963090813},
    {0.10488420988622801, 2.0107383800323437},
    {0.41351295236944641, 1.4640764391736381},
    {0.58568774839784388, 1.3460680472499831},
    {1.6215662925034291e-05, 2.5784605221334749},
    {0.30864640334743837, 1.5982865164598672}}},
}), [](const auto& info) { return info.param.name; });

TEST(SeededSwarm, StandardPSO2011EndsOnThePinnedPositions) {
    // The last iteration's positions follow from every earlier position bit for bit, and the draw
    // after the run tells whether the run took as many random values as before.
    int swarmSize = 5, maxIterations = 8, informants = 2;
    auto* problem = new kovatest::TracingProblem(3, -2.0, 2.0, [](const std::vector<double>& x) {
        return x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
    });
    StandardPSO2011 algorithm(problem);
    algorithm.setInputParameter("swarmSize", &swarmSize);
    algorithm.setInputParameter("maxIterations", &maxIterations);
    algorithm.setInputParameter("numberOfParticlesToInform", &informants);
    PseudoRandom::setSeed(9);
    testing::internal::CaptureStdout();
    std::unique_ptr<SolutionSet> result(algorithm.execute());
    testing::internal::GetCapturedStdout();
    const double nextDraw = PseudoRandom::randDouble();

    const Front last(problem->positions.end() - swarmSize, problem->positions.end());
    EXPECT_EQ(last, (Front{
        {1.2430307631192792, -0.49360882257944572, -0.51701540619682196},
        {1.4429281327172676, 0.87229749122624256, 0.25807244220271941},
        {1.8384589553940507, -1.1182885436565813, -0.09905392091849663},
        {-0.3203389175970891, -1.7110292208383613, -2},  // clamped to the lower limit
        {0.95996508003570691, -0.58616378958868598, -1.8127289159647413}}))
        << asCode(last);
    EXPECT_EQ(result->get(0)->getObjective(0), 2.0560800780340291);  // particle 0
    EXPECT_EQ(nextDraw, 0.073357725293735854);
}
}  // namespace
