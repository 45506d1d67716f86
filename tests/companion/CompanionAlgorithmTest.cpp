/*
 * Runs DE and gGA on a sphere problem wrapped so that it records every evaluation. The tests check
 * that each algorithm stops only after whole generations and returns one solution carrying the
 * best value ever evaluated. A fixed seed makes each run repeatable. The death test follows the
 * order of the start-up checks, each of which ends the process with one line on standard error.
 */
#include <BinaryTournament.h>
#include <DE.h>
#include <DifferentialEvolutionSelection.h>
#include <PolynomialMutation.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <Sphere.h>
#include <XReal.h>
#include <gGA.h>

#include "tests/support/Fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
// Sphere that counts its evaluations and remembers the smallest value it gave.
class RecordingSphere : public Sphere {
public:
    explicit RecordingSphere(int* evaluations, double* smallest) : Sphere(3), evaluations(evaluations), smallest(smallest) {}
    // The base evaluation sets the objective first, so smallest sees the value just computed.
    void evaluate(Solution* solution) override {
        Sphere::evaluate(solution);
        ++*evaluations;
        *smallest = std::min(*smallest, solution->getObjective(0));
    }

private:
    int* evaluations;
    double* smallest;
};

// A trial halfway between the first two parents, for wiring DE without the delivered crossover.
class MidpointTrial : public Operator {
public:
    // arguments[0] is the solution the trial stands beside and arguments[1] the parent array.
    // Copying arguments[0] keeps its problem and variables, then each variable becomes the mean of
    // parents 0 and 1; e.g. 1 and 3 give 2.
    void* execute(void* object) override {
        void** arguments = static_cast<void**>(object);
        Solution** parents = static_cast<Solution**>(arguments[1]);
        Solution* trial = new Solution(static_cast<Solution*>(arguments[0]));
        XReal x(trial), a(parents[0]), b(parents[1]);
        for (int i = 0; i < x.size(); ++i) {
            x.setValue(i, 0.5 * (a.getValue(i) + b.getValue(i)));
        }
        return trial;
    }
};

struct RunRecord {
    int evaluations = 0;
    // Starting at the largest double lets the first evaluation set smallest.
    double smallest = std::numeric_limits<double>::max();
    std::unique_ptr<SolutionSet> result;
};

TEST(DETest, RunsWholeGenerationsAndKeepsTheBestEverSeen) {
    RunRecord run;
    DE de(new RecordingSphere(&run.evaluations, &run.smallest));
    int populationSize = 10;
    int maxEvaluations = 35;
    MidpointTrial crossover;
    DifferentialEvolutionSelection selection;
    de.setInputParameter("populationSize", &populationSize);
    de.setInputParameter("maxEvaluations", &maxEvaluations);
    de.addOperator("crossover", &crossover);
    de.addOperator("selection", &selection);
    PseudoRandom::setSeed(4);
    run.result.reset(de.execute());
    // Ten evaluations at the start and ten per generation: 30 is still below the budget of 35, so
    // one more generation runs and the total reaches 40.
    EXPECT_EQ(run.evaluations, 40);
    ASSERT_EQ(run.result->size(), 1);
    // Exact equality: the returned solution must carry the very value of the best evaluation.
    EXPECT_EQ(run.result->get(0)->getObjective(0), run.smallest);
}

TEST(gGATest, RunsWholeGenerationsAndKeepsTheBestEverSeen) {
    RunRecord run;
    gGA ga(new RecordingSphere(&run.evaluations, &run.smallest));
    int populationSize = 6;
    int maxEvaluations = 15;
    double probability = 0.9;
    SBXCrossover crossover({{"probability", &probability}});
    PolynomialMutation mutation({{"probability", &probability}});
    BinaryTournament selection({});
    ga.setInputParameter("populationSize", &populationSize);
    ga.setInputParameter("maxEvaluations", &maxEvaluations);
    ga.addOperator("crossover", &crossover);
    ga.addOperator("mutation", &mutation);
    ga.addOperator("selection", &selection);
    PseudoRandom::setSeed(4);
    run.result.reset(ga.execute());
    // 6, 10 and 14 are all below the budget of 15, so a third breeding round runs and ends at 18.
    EXPECT_EQ(run.evaluations, 6 + 4 + 4 + 4);  // each generation breeds 4 beside its 2 elites
    ASSERT_EQ(run.result->size(), 1);
    EXPECT_EQ(run.result->get(0)->getObjective(0), run.smallest);
}

TEST(CompanionAlgorithmDeathTest, MissingInputsOperatorsAndSmallPopulationsEndTheProcess) {
    int three = 3;
    int budget = 100;
    DE de(new Sphere());
    // The checks run in a fixed order: input parameters, then operators, then population size.
    // Each step fixes only the earlier failure, so the next message appears.
    EXPECT_FATAL_ON_STDERR(de.execute(), "^DE.execute: input parameter \"populationSize\" is not set\n$");
    de.setInputParameter("populationSize", &three);
    de.setInputParameter("maxEvaluations", &budget);
    EXPECT_FATAL_ON_STDERR(de.execute(), "^DE.execute: operator \"crossover\" is not set\n$");
    MidpointTrial crossover;
    DifferentialEvolutionSelection selection;
    de.addOperator("crossover", &crossover);
    de.addOperator("selection", &selection);
    EXPECT_FATAL_ON_STDERR(de.execute(), "^DE.execute: populationSize \\(3\\) must be at least 4\n$");

    // A null problem is accepted at construction and rejected only when execute starts.
    gGA ga(nullptr);
    EXPECT_FATAL_ON_STDERR(ga.execute(), "^gGA.execute: no problem to solve\n$");
}
}  // namespace
