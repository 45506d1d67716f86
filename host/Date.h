#pragma once

#include <ostream>
#include <string>

// A calendar date of the proleptic Gregorian calendar, years 1 to 9999.
//
// Behaviour of the stand-in:
// - Every way of setting a date (constructor, setDay, fromString) throws std::invalid_argument when
//   the result is not a real date: day 0, 31/04, 29/02 of a common year, month 13.
// - Stepping (+=, --) crosses month and year ends and leap days exactly; a step that leaves the
//   years 1 to 9999 throws std::out_of_range.
// - setYear keeps month and day; 29/02 moved to a common year becomes 28/02.
class Date {
public:
    // 01/01/2000.
    Date();
    Date(unsigned int year, unsigned char month, unsigned char day);

    // Reads text that matches format exactly. The format knows %d and %m (one or two digits),
    // %Y (one to four digits) and %%; any other character must appear as it is. Leading or
    // trailing text (a blank and a time of day, for instance) makes the text invalid.
    // Throws std::invalid_argument for text that is not a real date of the format, and for a
    // format with another directive.
    static Date fromString(const std::string& text, const std::string& format);

    unsigned int getYear() const { return year; }
    unsigned int getMonth() const { return month; }  // 1 to 12
    unsigned int getDay() const { return day; }

    void setYear(unsigned int newYear);
    void setDay(unsigned int newDay, unsigned int newMonth, unsigned int newYear);

    Date& operator+=(int days);
    Date& operator--();     // one day back
    Date operator--(int);

    // Writes the date with %d, %m (two digits), %Y (four digits) and %%.
    std::string toString(const std::string& format = "%d/%m/%Y") const;

    friend bool operator==(const Date& a, const Date& b);
    friend bool operator<(const Date& a, const Date& b);

private:
    long serial() const;
    void setSerial(long days);

    unsigned int year;
    unsigned int month;
    unsigned int day;
};

bool operator==(const Date& a, const Date& b);
bool operator<(const Date& a, const Date& b);
inline bool operator!=(const Date& a, const Date& b) { return !(a == b); }
inline bool operator<=(const Date& a, const Date& b) { return !(b < a); }
inline bool operator>(const Date& a, const Date& b) { return b < a; }
inline bool operator>=(const Date& a, const Date& b) { return !(a < b); }

// Prints dd/mm/yyyy (test messages).
std::ostream& operator<<(std::ostream& out, const Date& date);
