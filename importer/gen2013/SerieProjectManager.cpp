/*
 * Queries the (NumPto, Valor) rows of a legacy table and hands them to fillSeriesFromRows, which
 * fills each element's series in row order.
 */
#include "importer/gen2013/SerieProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/SerieFill.h"

namespace Brenmoor2013 {
void SerieProjectManager::load(SerieType type, const Interval& interval, const std::string& table,
                               const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                               const std::string& where) {
    // Table and clause are pasted in as given: table T with where "order by NumPto" gives "select
    // NumPto, Valor from T order by NumPto".
    const QueryResult result =
        BrenmoorProjectManager::getInstance()->query("select NumPto, Valor from " + table + " " + where, true);
    fillSeriesFromRows(result, type, interval, elements, FillRule::InOrder, "SerieProjectManager::load");
}
}  // namespace Brenmoor2013
