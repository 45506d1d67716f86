#pragma once

#include <Crossover.h>

#include <map>
#include <string>

// The variation operator of the differential-evolution algorithms: from a current solution and
// three parents p0, p1, p2 it builds one trial under a named variant, a donor rule combined with a
// crossover scheme:
//   "rand/1/bin", "best/1/bin"                          rand donor, bin
//   "rand/1/exp", "best/1/exp"                          rand donor, exp
//   "current-to-rand/1", "current-to-best/1"            current-to donor, every component
//   "current-to-rand/1/bin", "current-to-best/1/bin"    current-to donor, bin
//   "current-to-rand/1/exp", "current-to-best/1/exp"    current-to donor, exp
// The two names of a row behave alike: the operator sees no "best", it takes the parents it is
// given. rand donor: p2 + F (p0 - p1); current-to donor: x + K (p2 - x) + F (p0 - p1); a donor
// value is clamped into the variable's bounds, lower bound first.
// bin takes the donor where CR > randDouble(0, 1) or at the forced index j_rand; exp does the same
// until the first component that fails, after which only j_rand takes the donor (a draw is still
// taken for every component). Each execute draws j_rand with randInt(0, n - 1) first, whatever
// the variant.
// Parameters, copied when built (absent or null keeps the default): "CR" double (0.5),
// "F" double (0.5), "K" double (0.5), "DE_VARIANT" string ("rand/1/bin"). The variant is checked at
// execute, names compared exactly: an unknown one writes
//   "DifferentialEvolutionCrossover.execute:  unknown DE variant (<variant>)"
//   "Exception in DifferentialEvolutionCrossover.execute()"
// on standard error and ends the process.
class DifferentialEvolutionCrossover : public Crossover {
public:
    static const double DEFAULT_CR;
    static const double DEFAULT_F;
    static const double DEFAULT_K;
    static const std::string DEFAULT_DE_VARIANT;

    DifferentialEvolutionCrossover(std::map<std::string, void*> parameters);
    ~DifferentialEvolutionCrossover() override;

    // object is a void*[2] = {Solution* current, Solution** parents (three)}. Returns a new
    // Solution*, the trial; the caller deletes it. The current solution and the parents are left
    // unchanged.
    void* execute(void* object) override;

private:
    double CR;
    double F;
    double K;
    std::string deVariant;
};
