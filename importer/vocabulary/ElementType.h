/*
 * Fixes the host's element-type codes and gives each code a field-less EnumElementType subclass
 * whose constructor sets code, display name and letter. These subclasses are built where a record
 * is needed, as in CoreConstants and DrainDemand, and are usually sliced into plain
 * EnumElementType copies. The integers are shared with the host, so changing a value changes what
 * the host reads.
 */
#pragma once

#include <Enum.h>

// Element types of the host model. Drains and the four demand uses all carry the letter 'D',
// the three link types 'L'.
enum class ElementType : int {
    Reservoir = 0,
    // Generic demand code; CoreConstants uses it only in type records, never in an ElementType
    // set.
    Demand = 1,
    HumanDemand = 2,
    AnimalDemand = 3,
    IndustrialDemand = 4,
    AgricultureDemand = 5,
    DrainDemand = 6,
    Junction = 7,
    Basin = 8,
    // Generic link code; like Demand, it appears only in type records and in no ElementType set.
    Link = 9,
    ArtificialLink = 10,
    NaturalLink = 11,
};

class ReservoirType : public EnumElementType {
public:
    ReservoirType() : EnumElementType(ElementType::Reservoir, "Reservatório", 'R') {}
};

class DemandType : public EnumElementType {
public:
    DemandType() : EnumElementType(ElementType::Demand, "Demanda", 'D') {}
};

class HumanDemandType : public EnumElementType {
public:
    HumanDemandType() : EnumElementType(ElementType::HumanDemand, "Demanda humana", 'D') {}
};

class AnimalDemandType : public EnumElementType {
public:
    AnimalDemandType() : EnumElementType(ElementType::AnimalDemand, "Demanda animal", 'D') {}
};

class IndustrialDemandType : public EnumElementType {
public:
    IndustrialDemandType() : EnumElementType(ElementType::IndustrialDemand, "Demanda industrial", 'D') {}
};

class AgricultureDemandType : public EnumElementType {
public:
    AgricultureDemandType()
        : EnumElementType(ElementType::AgricultureDemand, "Demanda de irrigação", 'D') {}
};

class DrainDemandType : public EnumElementType {
public:
    // With 'D' on all six demand records, getLetter cannot tell a drain from a human demand;
    // getCode can.
    DrainDemandType() : EnumElementType(ElementType::DrainDemand, "Dreno", 'D') {}
};

class JunctionType : public EnumElementType {
public:
    JunctionType() : EnumElementType(ElementType::Junction, "Junção", 'J') {}
};

class BasinType : public EnumElementType {
public:
    BasinType() : EnumElementType(ElementType::Basin, "Bacia", 'B') {}
};

class LinkType : public EnumElementType {
public:
    LinkType() : EnumElementType(ElementType::Link, "Trecho", 'L') {}
};

class ArtificialLinkType : public EnumElementType {
public:
    ArtificialLinkType() : EnumElementType(ElementType::ArtificialLink, "Trecho artificial", 'L') {}
};

class NaturalLinkType : public EnumElementType {
public:
    NaturalLinkType() : EnumElementType(ElementType::NaturalLink, "Trecho natural", 'L') {}
};
