#pragma once

#include <Enum.h>

// The sense of a link's flow relative to its drawn direction.
enum class Sense : int {
    Original = 0,
    Inverted = 1,
};

class OriginalSenseType : public Enum<Sense> {
public:
    OriginalSenseType() : Enum<Sense>(Sense::Original, "Original") {}
};

class InvertedSenseType : public Enum<Sense> {
public:
    InvertedSenseType() : Enum<Sense>(Sense::Inverted, "Invertido") {}
};
