#pragma once

#include "tests/importer/support/LegacyDatabase.h"
#include "tests/support/ScratchDir.h"

#include <Element.h>
#include <ElementType.h>
#include <Interval.h>
#include <Scenario.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Test support for the loader steps and the scenario drivers.
namespace kovatest {
using Elements = std::map<unsigned int, std::shared_ptr<Element>>;

// New host elements of one type under the given legacy ids, as the scenario driver makes them.
Elements makeElements(ElementType type, const std::vector<unsigned int>& ids);

// A monthly interval from day 1 of firstMonth/firstYear to day 1 of lastMonth/lastYear.
Interval monthlyDates(unsigned int firstMonth, unsigned int firstYear, unsigned int lastMonth, unsigned int lastYear);

// A new priority scenario over interval, made as the scenario drivers make theirs.
std::shared_ptr<Scenario> makeScenario(const Interval& interval);

// Records the calls of a progress callback; answers false from call number stopAt on (0: never).
struct ProgressRecorder {
    std::vector<std::pair<long, long>> calls;
    std::size_t stopAt = 0;
    std::function<bool (long, long)> callback();
};

// A test in a scratch directory with one legacy project as an SQLite database, "project.db",
// answered by the SQLite query program through the database-access singleton.
class LegacyProjectTest : public ScratchDir {
protected:
    // Builds the project from the generation's schema (2010 or 2013, every table without rows)
    // and statements, and opens the singleton on it.
    void makeProject(int generation, const std::vector<std::string>& statements);
    std::string database() const;
    void TearDown() override;

private:
    std::optional<ImportSession> session;
};
}  // namespace kovatest
