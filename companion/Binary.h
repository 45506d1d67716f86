#pragma once

#include <Variable.h>

#include <vector>

// A bit string. As a scalar it reads as the unsigned number its bits spell, bit 0 the most
// significant: getValue decodes, setValue encodes (the integer part, reduced to the width), the
// bounds are 0 and 2^bits - 1. toString writes the bits as '0' and '1', bit 0 first.
class Binary : public Variable {
public:
    // numberOfBits random bits, bit 0 first, one PseudoRandom::randDouble() draw each (1 below 0.5).
    explicit Binary(int numberOfBits);
    // Copies other's bits.
    explicit Binary(Binary* other);

    Variable* deepCopy() override;
    double getValue() override;
    void setValue(double value) override;
    double getLowerBound() override;
    double getUpperBound() override;
    std::string toString() override;

    int getNumberOfBits();
    // An index outside [0, bits) writes "Binary.getIth: index value (<i>) invalid" (or setIth,
    // flip) on standard error and ends the process.
    bool getIth(int bit);
    void setIth(int bit, bool value);
    void flip(int bit);
    // The number of positions where the two strings differ, over the shorter length, plus the
    // difference in length.
    int hammingDistance(Binary* other);

private:
    void checkIndex(const char* operation, int bit);

    std::vector<bool> bits;
};
