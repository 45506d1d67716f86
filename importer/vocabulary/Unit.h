/*
 * Pairs each unit code with its display symbol: the scoped enum holds the codes, and each class
 * fixes one code and name in its default constructor.
 */
#pragma once

#include <Enum.h>

// Units of series. MG and KG both carry code 13 and no unit carries 14. The name of CDegree is
// 'c' followed by U+00BA (masculine ordinal indicator), not the degree sign.
enum class Unit : int {
    Dimensionless = 0,
    H = 1,
    HD = 2,
    M3S = 3,
    // HM3 (4) and M3 (7) are separate codes; nothing here converts between them.
    HM3 = 4,
    MM = 5,
    M = 6,
    M3 = 7,
    KM2 = 8,
    RS = 9,
    Perc = 10,
    CM = 11,
    CDegree = 12,
    MG = 13,
    // Giving KG the value 13 makes Unit::KG equal to Unit::MG, so they compare equal, a switch
    // listing both as cases does not compile, and no code can tell them apart by value.
    KG = 13,
    // Codes resume at 15; Liters and LitersBySeconds display their English enumerator names,
    // unlike the other units.
    Liters = 15,
    LitersBySeconds = 16,
};

class Dimensionless : public Enum<Unit> {
public:
    Dimensionless() : Enum<Unit>(Unit::Dimensionless, "adimensional") {}
};

class H : public Enum<Unit> {
public:
    H() : Enum<Unit>(Unit::H, "horas") {}
};

class HD : public Enum<Unit> {
public:
    HD() : Enum<Unit>(Unit::HD, "horas/dia") {}
};

class M3S : public Enum<Unit> {
public:
    M3S() : Enum<Unit>(Unit::M3S, "m³/s") {}
};

class HM3 : public Enum<Unit> {
public:
    HM3() : Enum<Unit>(Unit::HM3, "hm³") {}
};

class MM : public Enum<Unit> {
public:
    MM() : Enum<Unit>(Unit::MM, "mm") {}
};

class M : public Enum<Unit> {
public:
    M() : Enum<Unit>(Unit::M, "m") {}
};

class M3 : public Enum<Unit> {
public:
    M3() : Enum<Unit>(Unit::M3, "m³") {}
};

class KM2 : public Enum<Unit> {
public:
    KM2() : Enum<Unit>(Unit::KM2, "km²") {}
};

class RS : public Enum<Unit> {
public:
    RS() : Enum<Unit>(Unit::RS, "R$") {}
};

class Perc : public Enum<Unit> {
public:
    Perc() : Enum<Unit>(Unit::Perc, "%") {}
};

class CM : public Enum<Unit> {
public:
    CM() : Enum<Unit>(Unit::CM, "cm") {}
};

class CDegree : public Enum<Unit> {
public:
    CDegree() : Enum<Unit>(Unit::CDegree, "cº") {}
};

class MG : public Enum<Unit> {
public:
    MG() : Enum<Unit>(Unit::MG, "Mg") {}
};

class KG : public Enum<Unit> {
public:
    KG() : Enum<Unit>(Unit::KG, "Kg") {}
};

class Liters : public Enum<Unit> {
public:
    Liters() : Enum<Unit>(Unit::Liters, "Liters") {}
};

class LitersBySeconds : public Enum<Unit> {
public:
    LitersBySeconds() : Enum<Unit>(Unit::LitersBySeconds, "LitersBySeconds") {}
};
