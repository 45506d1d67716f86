#pragma once

#include <cstdint>
#include <vector>

// The framework's random source. Every thread has its own generator (xoshiro256**, seeded through
// splitmix64), so algorithms running at once on several threads never share or race on a sequence.
// - A thread that calls setSeed gets a reproducible sequence; a thread that never does is seeded
//   once from std::random_device on its first draw.
// - Every draw takes one uniform value u in [0, 1) (53 random bits; never 1.0) and maps it:
//   randDouble(lo, hi) = lo + u * (hi - lo), kept below hi when lo < hi;
//   randInt(lo, hi) = lo + floor(u * (hi - lo + 1)): every integer from lo to hi, both ends
//   included, equally likely (hi < lo gives lo, still taking one value).
// - randSphere(n) takes 2n + 1 values: n standard normals (Box-Muller, two values each) give a
//   direction, and one more value the radius u^(1/n); the point is uniform inside the unit ball.
// Tests replace the generator of their thread with a fixed list of values (Script).
class PseudoRandom {
public:
    static double randDouble();
    static double randDouble(double lo, double hi);
    static int randInt(int lo, int hi);
    // Returns a new array of n doubles; the caller frees it with delete[].
    static double* randSphere(int n);

    // Seeds the calling thread's generator; other threads are not affected.
    static void setSeed(std::uint64_t seed);

    // While a Script is alive, the draws of the thread that created it take its values in order
    // instead of the generator's; the generator is left where it was. A draw after the last value
    // writes "PseudoRandom: the scripted sequence is exhausted" on standard error and ends the
    // process. Scripts nest: the inner one is used until it is destroyed.
    class Script {
    public:
        // Each value must lie in [0, 1); one outside writes
        // "PseudoRandom::Script: value outside [0, 1)" on standard error and ends the process.
        explicit Script(std::vector<double> values);
        ~Script();

        int drawsTaken() const;
        int remaining() const;
        double next();

        // The value that makes randInt(lo, hi) give k: the middle of k's share of [0, 1).
        static double forInt(int k, int lo, int hi);

        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

    private:
        std::vector<double> values;
        std::size_t position = 0;
        Script* previous;
    };
};
