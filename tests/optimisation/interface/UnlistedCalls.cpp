// Calls what a delivered module must not: companion operations that only our stand-in has, out of
// line and inline, the problem's solution type, and the forms of the problem factory and the
// settings base that take a string. Beside them one listed operation, which the check must let pass.
#include <Problem.h>
#include <ProblemFactory.h>
#include <Ranking.h>
#include <Settings.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <string>

namespace {
class NamedSettings : public Settings {
public:
    explicit NamedSettings(const std::string& name) : Settings(name) {
        problem = ProblemFactory::getProblem(problemName);
    }
    Algorithm* configure() override { return nullptr; }
};
}  // namespace

int unlistedCalls(SolutionSet* set, Problem* problem) {
    const int ranks = static_cast<int>(Ranking::computeRanks(set).size());
    const int rank = set->get(0)->getRank();
    NamedSettings settings("ZDT1");
    return ranks + rank + (problem->getSolutionType() != nullptr ? 1 : 0) + (settings.problem != nullptr ? 1 : 0);
}
