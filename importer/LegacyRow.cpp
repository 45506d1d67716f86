/*
 * Reads legacy text fields the same way under any process locale: decimals through one shared C
 * locale, ids through a range-checked stoul, flags through stol, and field names the caller's
 * operation when a row is too short.
 */
#include "importer/LegacyRow.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <stdexcept>
#include <string>

namespace {
// One "C" locale for the whole process, made on first use and kept until exit.
locale_t cLocale() {
    // A failed newlocale leaves the static null, so every later call throws as well.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) throw std::runtime_error("Legacy::toDouble: no C locale");
    return locale;
}
}  // namespace

namespace Legacy {
const std::string& field(const Row& row, std::size_t index, const std::string& operation) {
    if (index >= row.size()) throw std::out_of_range(operation + ": row too short");
    return row[index];
}

double toDouble(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // errno is saved and restored so the caller's value survives; copying it to readErrno first
    // keeps the range test on strtod_l's own report.
    const int savedErrno = errno;
    errno = 0;
    const double value = strtod_l(begin, &end, cLocale());
    const int readErrno = errno;
    errno = savedErrno;
    // No characters consumed, as for "abc", means no number.
    if (end == begin) throw std::invalid_argument("stod");
    if (readErrno == ERANGE) throw std::out_of_range("stod");
    return value;
}

unsigned int toUnsigned32(const std::string& text) {
    const unsigned long value = std::stoul(text);
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    // stoul negates after a '-', so "-1" comes back as the largest unsigned long; the sign is
    // sought past the same blanks stoul skips, and "-0" passes as 0.
    const bool isNegative = start != std::string::npos && text[start] == '-';
    if ((isNegative && value != 0) || value > std::numeric_limits<unsigned int>::max())
        throw std::out_of_range("stoul");
    return static_cast<unsigned int>(value);
}

bool isSet(const std::string& text) { return std::stol(text) != 0; }
}  // namespace Legacy
