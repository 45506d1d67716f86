/*
 * Works like the series-type lookup: a unit map is built on the first call from every unit record
 * and searched by code.
 */
#include <EnumUnitFactoryByType.h>

#include <map>
#include <stdexcept>

namespace {
std::map<Unit, Enum<Unit>> makeRecords() {
    const std::initializer_list<Enum<Unit>> all = {
        Dimensionless(), H(), HD(), M3S(), HM3(), MM(), M(), M3(), KM2(), RS(), Perc(), CM(), CDegree(),
        MG(), KG(), Liters(), LitersBySeconds()};
    std::map<Unit, Enum<Unit>> records;
    for (const Enum<Unit>& record : all) {
        records.emplace(record.getCode(), record);  // keeps MG, the first of code 13
    }
    return records;
}
}  // namespace

const Enum<Unit>& EnumUnitFactoryByType::makeUnit(const Unit& unit) {
    // Built once and never changed, so the references it returns stay valid for the whole run.
    static const std::map<Unit, Enum<Unit>> records = makeRecords();
    const auto found = records.find(unit);
    if (found == records.end()) {
        throw std::invalid_argument("EnumUnitFactoryByType::makeUnit: invalid unit");
    }
    return found->second;
}
