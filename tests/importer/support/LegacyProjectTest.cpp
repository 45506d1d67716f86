#include "tests/importer/support/LegacyProjectTest.h"

#include "importer/MonthlyInterval.h"
#include "importer/gen2013/SceneryProjectManager.h"

#include <ElementFactory.h>

namespace kovatest {
Elements makeElements(ElementType type, const std::vector<unsigned int>& ids) {
    Elements elements;
    // A repeated id keeps only the element made last; the map orders entries by id whatever the
    // order of ids.
    for (unsigned int id : ids) elements[id] = ElementFactory::make(type);
    return elements;
}

Interval monthlyDates(unsigned int firstMonth, unsigned int firstYear, unsigned int lastMonth, unsigned int lastYear) {
    return Interval(Date(firstYear, static_cast<unsigned char>(firstMonth), 1),
                    Date(lastYear, static_cast<unsigned char>(lastMonth), 1), EnumPeriodicity(1, "Mensal", "%m/%Y"));
}

std::shared_ptr<Scenario> makeScenario(const Interval& interval) {
    return Brenmoor2013::SceneryProjectManager::makeSceneryInstance(interval);
}

std::function<bool (long, long)> ProgressRecorder::callback() {
    return [this](long value, long total) {
        calls.emplace_back(value, total);
        // calls.size() already counts the current call: with stopAt 2 the first call answers true,
        // the second and every later one false.
        return stopAt == 0 || calls.size() < stopAt;
    };
}

void LegacyProjectTest::makeProject(int generation, const std::vector<std::string>& statements) {
    std::vector<std::string> texts = {readFixture("importer/schema" + std::to_string(generation) + ".sql")};
    texts.insert(texts.end(), statements.begin(), statements.end());
    makeDatabase(database(), texts);
    session.emplace(database());
}

std::string LegacyProjectTest::database() const { return (dir() / "project.db").string(); }

void LegacyProjectTest::TearDown() {
    // The session ends first, so the singleton lets go of project.db before the scratch
    // directory's own teardown runs.
    session.reset();
    ScratchDir::TearDown();
}
}  // namespace kovatest
