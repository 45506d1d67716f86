#pragma once

#include <Element.h>
#include <Interval.h>
#include <SerieType.h>

#include <map>
#include <memory>
#include <string>

namespace Brenmoor2010 {
// Reads one time series per element from a legacy table of (id, value) rows: twelve monthly
// values, January first, or the natural flow in time order.
class SerieProjectManager {
public:
    // Sends "select <idColumn>, <valueColumn> from <table> <where>" and fills each element's
    // series of type month by month over interval. Elements without rows, and answers without
    // rows, are left as they are.
    static void load(SerieType type, const Interval& interval, const std::string& table,
                     const std::map<unsigned int, std::shared_ptr<Element>>& elements, const std::string& idColumn,
                     const std::string& valueColumn, const std::string& where);
    // Sends "select Pto, U from Vazao" and fills each element's natural flow in order over interval.
    static void loadNatFlow(const Interval& interval, const std::map<unsigned int, std::shared_ptr<Element>>& elements);
};
}  // namespace Brenmoor2010
