#include "optimisation/indicators/Hypervolume.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;

class HypervolumeCrossCheck : public kovatest::ScratchDir {};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Independent reference: R's eaf package (Debian r-cran-eaf) on the same points, minimising their
// negation against the origin. The fronts are written with 17 significant digits, so both sides see
// the same doubles; the two algorithms add positive terms in different orders, which 1e-12 relative
// absorbs.
TEST_F(HypervolumeCrossCheck, AgreesWithEafOnRandomFronts) {
    std::mt19937 random(1105);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<int> grid(0, 4);
    std::vector<Front> fronts;
    // Three objectives also above Hypervolume::dimensionSweepFrom, where the dimension sweep measures.
    for (int m : {2, 3, 4, 5, 6})
        for (int n : {1, 5, 40, 200, Hypervolume::dimensionSweepFrom + 904}) {
            if (n > 200 && m != 3) continue;
            for (bool onSphere : {false, true}) {
                Front front(n, Point(m));
                for (Point& point : front) {
                    double norm = 0.0;
                    for (double& v : point) {
                        v = onSphere ? std::fabs(normal(random)) : unit(random);
                        norm += v * v;
                    }
                    if (onSphere)
                        for (double& v : point) v /= std::sqrt(norm);
                }
                fronts.push_back(front);
            }
        }
    // From five objectives on, also a coarse grid: ties in every objective, duplicates, dominated points.
    for (int m : {5, 6})
        for (int n : {5, 40, 200}) {
            Front front(n, Point(m));
            for (Point& point : front)
                for (double& v : point) v = grid(random) * 0.25;
            fronts.push_back(front);
        }

    for (std::size_t i = 0; i < fronts.size(); ++i) {
        std::FILE* file = std::fopen(("front-" + std::to_string(i) + ".txt").c_str(), "w");
        for (const Point& point : fronts[i]) {
            for (double v : point) std::fprintf(file, "%.17g ", v);
            std::fprintf(file, "\n");
        }
        std::fclose(file);
    }
    std::ofstream("eaf.R") << "library(eaf)\n"
                           << "hv <- sapply(0:" << fronts.size() - 1 << ", function(i) {\n"
                           << "  x <- as.matrix(read.table(sprintf('front-%d.txt', i)))\n"
                           << "  hypervolume(-x, reference = rep(0, ncol(x)))\n"
                           << "})\n"
                           << "writeLines(sprintf('%.17g', hv), 'eaf.txt')\n";
    ASSERT_EQ(std::system("Rscript --vanilla eaf.R > eaf.log 2>&1"), 0) << readAll("eaf.log");

    std::ifstream results("eaf.txt");
    Hypervolume hv;
    for (Front& front : fronts) {
        double expected;
        ASSERT_TRUE(results >> expected) << "eaf.txt ends early";
        std::vector<double*> rows;
        for (Point& point : front) rows.push_back(point.data());
        int m = static_cast<int>(front[0].size());
        EXPECT_NEAR(hv.calculateHypervolume(rows.data(), static_cast<int>(rows.size()), m), expected, 1e-12 * expected)
            << front.size() << " points, " << m << " objectives";
    }
}
}  // namespace
