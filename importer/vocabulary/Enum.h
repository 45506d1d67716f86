#pragma once

#include <string>

// Vocabulary records shared by the host library and the importer. They are plain values,
// copied across the library boundary: no virtual operations, fields in declaration order.
// A named value (Precipitation, ReservoirType, ...) is a field-less subclass whose default
// constructor sets the fields; copies of it are usually sliced to the record.

// A code of the enumeration T with its Portuguese display name.
template <typename T>
class Enum {
public:
    Enum(T code, const std::string& name) : code(static_cast<int>(code)), name(name) {}

    T getCode() const { return static_cast<T>(code); }
    const std::string& getName() const { return name; }

private:
    int code;
    std::string name;
};

enum class ElementType : int;

// An element type: its code, display name and one-letter symbol.
class EnumElementType {
public:
    EnumElementType(ElementType code, const std::string& name, char letter)
        : code(static_cast<int>(code)), name(name), letter(letter) {}

    ElementType getCode() const { return static_cast<ElementType>(code); }
    const std::string& getName() const { return name; }
    char getLetter() const { return letter; }

private:
    int code;
    std::string name;
    char letter;
};

// A hemisphere of the UTM system: 0 south, 1 north.
class EnumHemisphereType {
public:
    EnumHemisphereType(int code, const std::string& name, char letter)
        : code(code), name(name), letter(letter) {}

    int getCode() const { return code; }
    const std::string& getName() const { return name; }
    char getLetter() const { return letter; }

private:
    int code;
    std::string name;
    char letter;
};

// An add-on a link may carry (none, propagation, pumping).
class EnumLinkAddonType {
public:
    EnumLinkAddonType(int code, const std::string& name) : code(code), name(name) {}

    int getCode() const { return code; }
    const std::string& getName() const { return name; }

private:
    int code;
    std::string name;
};

// The time step of an interval, with the date format of one step. Every interval the
// importer builds is monthly: (1, "Mensal", "%m/%Y").
class EnumPeriodicity {
public:
    EnumPeriodicity(int code, const std::string& name, const std::string& format)
        : code(code), name(name), format(format) {}

    int getCode() const { return code; }
    const std::string& getName() const { return name; }
    const std::string& getFormat() const { return format; }

private:
    int code;
    std::string name;
    std::string format;
};
