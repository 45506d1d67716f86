#include <Binary.h>

#include <PseudoRandom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

// numberOfBits below 1 gives an empty string. Its value is 0, and its upper bound is 2^0 − 1 = 0.
Binary::Binary(int numberOfBits) : bits(numberOfBits > 0 ? numberOfBits : 0) {
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = PseudoRandom::randDouble() < 0.5;
    }
}

Binary::Binary(Binary* other) : bits(other->bits) {}

Variable* Binary::deepCopy() {
    return new Binary(this);
}

double Binary::getValue() {
    double value = 0.0;
    for (bool bit : bits) {
        // Reads bit 0 as the most significant. For bits 1,0,1: ((0·2+1)·2+0)·2+1 = 5.
        value = value * 2.0 + (bit ? 1.0 : 0.0);
    }
    return value;
}

void Binary::setValue(double value) {
    // The sign and the fraction are dropped. Bits are filled from the last one, the least
    // significant, up to bit 0, so any higher bits are lost. Example: width 3 and value 13.7 give
    // 13 = 1101, stored as 101, which reads back as 5.
    double rest = std::floor(std::fabs(value));
    for (std::size_t i = bits.size(); i-- > 0;) {
        bits[i] = std::fmod(rest, 2.0) == 1.0;
        rest = std::floor(rest / 2.0);
    }
}

double Binary::getLowerBound() {
    return 0.0;
}

double Binary::getUpperBound() {
    // ldexp gives exactly 2^bits, so 8 bits give 255.
    return std::ldexp(1.0, static_cast<int>(bits.size())) - 1.0;
}

std::string Binary::toString() {
    std::string text;
    text.reserve(bits.size());
    for (bool bit : bits) {
        text += bit ? '1' : '0';
    }
    return text;
}

int Binary::getNumberOfBits() {
    return static_cast<int>(bits.size());
}

bool Binary::getIth(int bit) {
    checkIndex("getIth", bit);
    return bits[bit];
}

void Binary::setIth(int bit, bool value) {
    checkIndex("setIth", bit);
    bits[bit] = value;
}

void Binary::flip(int bit) {
    checkIndex("flip", bit);
    bits[bit] = !bits[bit];
}

int Binary::hammingDistance(Binary* other) {
    const std::size_t common = std::min(bits.size(), other->bits.size());
    int distance = 0;
    for (std::size_t i = 0; i < common; ++i) {
        if (bits[i] != other->bits[i]) {
            ++distance;
        }
    }
    // Example: lengths 3 and 5 with one differing common position give 1 + (5 − 3) = 3.
    return distance + static_cast<int>(std::max(bits.size(), other->bits.size()) - common);
}

void Binary::checkIndex(const char* operation, int bit) {
    if (bit < 0 || bit >= static_cast<int>(bits.size())) {
        std::cerr << "Binary." << operation << ": index value (" << bit << ") invalid" << std::endl;
        exit(-1);
    }
}
