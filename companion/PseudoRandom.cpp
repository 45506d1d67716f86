/*
 * Gives each thread its own xoshiro256** state in a thread-local record, seeded from
 * std::random_device on first use unless setSeed came first; every public draw goes through
 * uniform, which prefers the thread's innermost Script. Scripts form a per-thread stack through
 * their previous pointers, so they must be destroyed in reverse order of creation.
 */
#include <PseudoRandom.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <utility>

namespace {
const double pi = 3.14159265358979323846;

// xoshiro256**: 256 bits of state, trivially constructed, so the thread-local access needs no
// initialisation guard on every draw.
struct ThreadRandom {
    std::uint64_t state[4];
    bool isSeeded;
    PseudoRandom::Script* script;
};

// Zero-initialised for each thread: isSeeded starts false and script null.
thread_local ThreadRandom threadRandom;

// k must lie in 1 to 63, since shifting a 64-bit value by 64 is undefined; the callers use 7 and
// 45.
std::uint64_t rotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Fills the state from one 64-bit seed with splitmix64, as the generator's authors advise.
void seedState(std::uint64_t seed) {
    for (std::uint64_t& word : threadRandom.state) {
        seed += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
    threadRandom.isSeeded = true;
}

std::uint64_t nextBits() {
    std::uint64_t* s = threadRandom.state;
    const std::uint64_t result = rotateLeft(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotateLeft(s[3], 45);
    return result;
}

double uniform() {
    ThreadRandom& state = threadRandom;
    if (state.script != nullptr) {
        return state.script->next();
    }
    // Two device results are combined into one 64-bit seed; scripted draws return before this, so
    // they leave the generator unseeded.
    if (!state.isSeeded) {
        std::random_device device;
        seedState((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }
    // The top 53 bits scaled by 2^-53: a multiple of 2^-53 below 1.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

double standardNormal() {
    const double u1 = uniform();
    const double u2 = uniform();
    // Using 1 - u1, which lies in (0, 1], keeps the logarithm finite when u1 is 0.
    return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(2.0 * pi * u2);
}
}  // namespace

double PseudoRandom::randDouble() {
    return uniform();
}

double PseudoRandom::randDouble(double lo, double hi) {
    const double value = lo + uniform() * (hi - lo);
    // Rounding can reach hi itself; the range stays half-open.
    if (lo < hi && value >= hi) {
        return std::nextafter(hi, lo);
    }
    return value;
}

int PseudoRandom::randInt(int lo, int hi) {
    const double u = uniform();
    if (hi < lo) {
        return lo;
    }
    // Doubles and long long avoid int overflow: randInt(INT_MIN, INT_MAX) gives span 2^32, and the
    // final test keeps k at most hi.
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    const long long k = static_cast<long long>(lo) + static_cast<long long>(std::floor(u * span));
    return k > hi ? hi : static_cast<int>(k);
}

double* PseudoRandom::randSphere(int n) {
    double* point = new double[n > 0 ? n : 0];
    if (n <= 0) {
        return point;
    }
    double norm = 0.0;
    for (int i = 0; i < n; ++i) {
        point[i] = standardNormal();
        norm += point[i] * point[i];
    }
    norm = std::sqrt(norm);
    // The n-th root of u spreads radii so that volume, not distance, is uniform; a zero norm gives
    // the origin.
    const double radius = std::pow(uniform(), 1.0 / n);
    for (int i = 0; i < n; ++i) {
        point[i] = norm > 0.0 ? point[i] / norm * radius : 0.0;
    }
    return point;
}

void PseudoRandom::setSeed(std::uint64_t seed) {
    seedState(seed);
}

PseudoRandom::Script::Script(std::vector<double> values) : values(std::move(values)) {
    for (double value : this->values) {
        if (!(value >= 0.0 && value < 1.0)) {
            std::cerr << "PseudoRandom::Script: value outside [0, 1)" << std::endl;
            exit(-1);
        }
    }
    // Pushes this Script on the thread's stack; the destructor pops it by restoring previous.
    previous = threadRandom.script;
    threadRandom.script = this;
}

PseudoRandom::Script::~Script() {
    threadRandom.script = previous;
}

int PseudoRandom::Script::drawsTaken() const {
    return static_cast<int>(position);
}

int PseudoRandom::Script::remaining() const {
    return static_cast<int>(values.size() - position);
}

double PseudoRandom::Script::next() {
    if (position >= values.size()) {
        std::cerr << "PseudoRandom: the scripted sequence is exhausted" << std::endl;
        exit(-1);
    }
    return values[position++];
}

double PseudoRandom::Script::forInt(int k, int lo, int hi) {
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    // Example: forInt(2, 0, 4) gives 2.5 / 5 = 0.5, and randInt(0, 4) turns 0.5 into floor(2.5) =
    // 2.
    return (static_cast<double>(k) - lo + 0.5) / span;
}
