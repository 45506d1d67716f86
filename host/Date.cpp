/*
 * Keeps year, month and day as three fields and checks them on every set. Steps by turning the
 * date into a day count from 01/01/1970, adding the days and turning the count back. The two
 * counting functions are inverses over March-based years. Parsing and formatting walk the format
 * string one directive at a time.
 */
#include <Date.h>

#include <stdexcept>

namespace {
// Valid years run from 1 to 9999, both included.
constexpr unsigned int minYear = 1;
constexpr unsigned int maxYear = 9999;

// The Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
bool isLeap(unsigned int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned int daysInMonth(unsigned int year, unsigned int month) {
    static const unsigned int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12. isRealDate checks it first, and && short-circuits before
    // this runs.
    return month == 2 && isLeap(year) ? 29 : lengths[month - 1];
}

bool isRealDate(unsigned int year, unsigned int month, unsigned int day) {
    return year >= minYear && year <= maxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

// Days since 01/01/1970 and back (civil-from-days over 400-year eras).
long daysFromCivil(long y, unsigned int m, unsigned int d) {
    // January and February count as the end of the previous year, so the leap day falls last in
    // the year. For example, 15/02/2000 uses y = 1999.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day of the year counted from 1 March: March gives (0 + 2) / 5 = 0, January gives (153 * 10 +
    // 2) / 5 = 306.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Trace for 01/01/1970: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080. Then 4 * 146097
    // + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(long z, long& y, unsigned int& m, unsigned int& d) {
    z += 719468;
    // Floors the division for negative counts, so dates before 1970 land in the right era.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Gives a year of the era from 0 to 399, after removing the leap days counted so far.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<unsigned int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<unsigned int>(mp < 10 ? mp + 3 : mp - 9);
    // This undoes the March shift: months 1 and 2 belong to the next year.
    y = yoe + era * 400 + (m <= 2);
}

void requireRealDate(unsigned int year, unsigned int month, unsigned int day, const char* where) {
    if (!isRealDate(year, month, day)) {
        throw std::invalid_argument(std::string(where) + ": not a real date");
    }
}

// Reads between 1 and maxDigits decimal digits at text[pos].
bool readNumber(const std::string& text, std::size_t& pos, std::size_t maxDigits, unsigned int& value) {
    std::size_t digits = 0;
    value = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<unsigned int>(text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

std::string padded(unsigned int value, std::size_t width) {
    std::string text = std::to_string(value);
    // Pads on the left only and never cuts: 7 with width 2 gives "07", and 123 with width 2 stays
    // "123".
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}
}  // namespace

Date::Date() : year(2000), month(1), day(1) {}

Date::Date(unsigned int year, unsigned char month, unsigned char day)
    : year(year), month(month), day(day) {
    // The fields are set before the check, but a throw means the object is never made.
    requireRealDate(year, month, day, "Date::Date");
}

Date Date::fromString(const std::string& text, const std::string& format) {
    // The message is built once here, for every kind of mismatch below.
    const std::string invalid = "Date::fromString: \"" + text + "\" is not a date of the format \"" + format + "\"";
    unsigned int year = 0, month = 0, day = 0;
    bool hasYear = false, hasMonth = false, hasDay = false;
    std::size_t pos = 0;
    for (std::size_t f = 0; f < format.size(); ++f) {
        // Any other format character must match the text exactly and uses up one text character.
        if (format[f] != '%') {
            if (pos >= text.size() || text[pos] != format[f]) throw std::invalid_argument(invalid);
            ++pos;
            continue;
        }
        // A % at the very end of the format counts as an unsupported format, not as a literal.
        if (++f == format.size()) throw std::invalid_argument("Date::fromString: unsupported format");
        switch (format[f]) {
        case 'd':
            // A repeated %d overwrites the earlier day. "1/2/2000" with "%d/%m/%Y" reads day 1,
            // month 2.
            hasDay = readNumber(text, pos, 2, day);
            if (!hasDay) throw std::invalid_argument(invalid);
            break;
        case 'm':
            hasMonth = readNumber(text, pos, 2, month);
            if (!hasMonth) throw std::invalid_argument(invalid);
            break;
        case 'Y':
            hasYear = readNumber(text, pos, 4, year);
            if (!hasYear) throw std::invalid_argument(invalid);
            break;
        case '%':
            if (pos >= text.size() || text[pos] != '%') throw std::invalid_argument(invalid);
            ++pos;
            break;
        default:
            throw std::invalid_argument("Date::fromString: unsupported format");
        }
    }
    // All the text must be used and all three parts read, so "01/02/2000 10:00" fails.
    if (pos != text.size() || !hasYear || !hasMonth || !hasDay || !isRealDate(year, month, day)) {
        throw std::invalid_argument(invalid);
    }
    // The fields are assigned directly because the values were just checked.
    Date date;
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

void Date::setYear(unsigned int newYear) {
    if (newYear < minYear || newYear > maxYear) throw std::invalid_argument("Date::setYear: not a real date");
    year = newYear;
    // The day is clamped to the new year's month length, so 29/02/2000 after setYear(2001) becomes
    // 28/02/2001.
    if (day > daysInMonth(year, month)) day = daysInMonth(year, month);
}

void Date::setDay(unsigned int newDay, unsigned int newMonth, unsigned int newYear) {
    // The date is checked before any field changes, so a throw leaves the date as it was.
    requireRealDate(newYear, newMonth, newDay, "Date::setDay");
    year = newYear;
    month = newMonth;
    day = newDay;
}

long Date::serial() const {
    return daysFromCivil(static_cast<long>(year), month, day);
}

void Date::setSerial(long days) {
    long y = 0;
    unsigned int m = 0, d = 0;
    civilFromDays(days, y, m, d);
    // The fields change only after the range check, so a throw leaves the date unchanged.
    if (y < static_cast<long>(minYear) || y > static_cast<long>(maxYear)) {
        throw std::out_of_range("Date: step outside the years 1 to 9999");
    }
    year = static_cast<unsigned int>(y);
    month = m;
    day = d;
}

Date& Date::operator+=(int days) {
    // For example, 31/01/2000 += 1 gives 01/02/2000, and 28/02/2000 += 1 gives 29/02/2000.
    setSerial(serial() + days);
    return *this;
}

Date& Date::operator--() {
    return *this += -1;
}

// Returns the copy made before the step.
Date Date::operator--(int) {
    Date before = *this;
    --*this;
    return before;
}

std::string Date::toString(const std::string& format) const {
    std::string text;
    for (std::size_t f = 0; f < format.size(); ++f) {
        // A lone % at the end is written as it is.
        if (format[f] != '%' || f + 1 == format.size()) {
            text += format[f];
            continue;
        }
        switch (format[++f]) {
        case 'd': text += padded(day, 2); break;
        case 'm': text += padded(month, 2); break;
        case 'Y': text += padded(year, 4); break;
        case '%': text += '%'; break;
        // Unlike fromString, an unknown directive is copied through rather than thrown.
        default: text += '%'; text += format[f]; break;
        }
    }
    return text;
}

bool operator==(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Compares year, then month, then day, which matches the day-count order.
bool operator<(const Date& a, const Date& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

std::ostream& operator<<(std::ostream& out, const Date& date) {
    return out << date.toString();
}
