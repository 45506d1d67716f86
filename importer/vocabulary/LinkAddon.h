/*
 * Three link add-on kinds, each fixing a code from 0 to 2 and a Portuguese display name in its
 * default constructor.
 */
#pragma once

#include <Enum.h>

// Add-ons a link may carry.
class NoneType : public EnumLinkAddonType {
public:
    NoneType() : EnumLinkAddonType(0, "Nenhum") {}
};

class PropagationType : public EnumLinkAddonType {
public:
    PropagationType() : EnumLinkAddonType(1, "Propagação") {}
};

class PumpingType : public EnumLinkAddonType {
public:
    PumpingType() : EnumLinkAddonType(2, "Bombeamento") {}
};
