#pragma once

#include <cmath>
#include <random>
#include <vector>

namespace kovatest {
// n points on the positive unit sphere in m objectives: no point dominates another, so every point
// is on the front. Each point takes m draws of one normal distribution, in order, so a seeded
// engine gives the same front on every machine the standard library's distributions agree on.
template <class Engine>
std::vector<std::vector<double>> sphereFront(Engine& random, int n, int m) {
    std::normal_distribution<double> normal;
    std::vector<std::vector<double>> front(n, std::vector<double>(m));
    for (std::vector<double>& point : front) {
        double norm = 0.0;
        for (double& v : point) {
            v = std::fabs(normal(random));
            norm += v * v;
        }
        for (double& v : point) v /= std::sqrt(norm);
    }
    return front;
}
}  // namespace kovatest
