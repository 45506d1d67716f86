#pragma once

#include <Element.h>
#include <Interval.h>
#include <SerieType.h>

#include <map>
#include <memory>
#include <string>

namespace Brenmoor2013 {
// Reads one time series per element from a legacy table of (NumPto, Valor) rows in time order.
class SerieProjectManager {
public:
    // Sends "select NumPto, Valor from <table> <where>" and fills each element's series of type
    // in order over interval. Elements without rows, and answers without rows, are left as they are.
    static void load(SerieType type, const Interval& interval, const std::string& table,
                     const std::map<unsigned int, std::shared_ptr<Element>>& elements, const std::string& where);
};
}  // namespace Brenmoor2013
