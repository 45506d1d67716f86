/*
 * Fills element time series from the legacy 2010 database. Each function sends one query through
 * the database-access singleton and hands the (id, value) rows to fillSeriesFromRows along with
 * the series type, the interval and a fill rule. The two functions differ in the SQL they build
 * and in the fill rule: load spreads values by month, while loadNatFlow takes them in row order.
 */
#include "importer/gen2010/SerieProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/SerieFill.h"
#include "importer/gen2010/ElementProjectManager.h"

namespace Brenmoor2010 {
void SerieProjectManager::load(SerieType type, const Interval& interval, const std::string& table,
                               const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                               const std::string& idColumn, const std::string& valueColumn,
                               const std::string& where) {
    // The where text is appended after one blank, so it must carry its own "where" keyword, or be
    // left without one to take every row.
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select " + idColumn + ", " + valueColumn + " from " + table + " " + where, true);
    // ByMonth places the row values by calendar month across the interval. The operation name
    // labels any error raised while reading the rows.
    fillSeriesFromRows(result, type, interval, elements, FillRule::ByMonth, "SerieProjectManager::load");
}

void SerieProjectManager::loadNatFlow(const Interval& interval,
                                      const std::map<unsigned int, std::shared_ptr<Element>>& elements) {
    // The table and its columns Pto and U are fixed here, so no id or value column is passed in.
    const QueryResult result =
        BrenmoorProjectManager::getInstance()->query("select Pto, U from " + ElementProjectManager::natFlowTable, true);
    // InOrder takes the values in row order rather than by month, which suits a flow series that
    // is not a twelve-month pattern.
    fillSeriesFromRows(result, SerieType::NaturalAffluentFlow, interval, elements, FillRule::InOrder,
                       "SerieProjectManager::loadNatFlow");
}
}  // namespace Brenmoor2010
