#pragma once

#include "importer/BrenmoorProjectManager.h"

#include <ElementType.h>

#include <functional>
#include <map>
#include <vector>

namespace Brenmoor2010 {
// Lists the legacy ids of each element kind, ascending.
class ElementBdIdFactory {
public:
    // Throws std::invalid_argument for a type without an entry.
    static std::vector<unsigned int> makeVectorOfBdIds(ElementType type);
    // The keys of result, ascending, each once.
    static std::vector<unsigned int> makeVector(const QueryResult& result);

    static std::vector<unsigned int> makeReservoir();
    static std::vector<unsigned int> makeDemand();
    static std::vector<unsigned int> makeJunction();
    static std::vector<unsigned int> makeLink();

    static const std::map<ElementType, std::function<std::vector<unsigned int> ()>> mapOfLambdas;
};
}  // namespace Brenmoor2010
