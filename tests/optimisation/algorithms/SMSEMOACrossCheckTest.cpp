#include "optimisation/algorithms/SMSEMOA.h"
#include "tests/optimisation/algorithms/StepScript.h"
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

class SMSEMOACrossCheck : public kovatest::ScratchDir {};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Independent reference: R's eaf package (Debian r-cran-eaf) on the negated points against the
// origin, the same boxes that hvContributions measures. Points go through text with 17 significant
// digits, so both sides see the same doubles; a contribution is a difference of two values below 1,
// each rounded differently by the two programs, which 1e-12 absorbs.
// eaf answers twice: hv_contributions, and the leave-one-out difference of its hypervolume. Its
// hv_contributions gives 0 to a few points whose exclusive box is tiny but not empty (about 1e-8
// here; exact rational arithmetic agrees with the difference), so it is checked where eaf's two
// answers agree, and the difference everywhere.
TEST_F(SMSEMOACrossCheck, ContributionsAgreeWithEaf) {
    std::mt19937 random(1112);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> normal;
    std::vector<Front> fronts;
    for (int m : {2, 3, 4})
        for (int n : {2, 30, 200})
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

    for (std::size_t i = 0; i < fronts.size(); ++i) {
        std::FILE* file = std::fopen(("front-" + std::to_string(i) + ".txt").c_str(), "w");
        for (const Point& point : fronts[i]) {
            for (double v : point) std::fprintf(file, "%.17g ", v);
            std::fprintf(file, "\n");
        }
        std::fclose(file);
    }
    std::ofstream("eaf.R") << "library(eaf)\n"
                           << "for (i in 0:" << fronts.size() - 1 << ") {\n"
                           << "  x <- as.matrix(read.table(sprintf('front-%d.txt', i)))\n"
                           << "  r <- rep(0, ncol(x))\n"
                           << "  c <- hv_contributions(-x, reference = r)\n"
                           << "  total <- hypervolume(-x, reference = r)\n"
                           << "  d <- sapply(1:nrow(x), function(j)\n"
                           << "    total - hypervolume(-x[-j, , drop = FALSE], reference = r))\n"
                           << "  writeLines(sprintf('%.17g %.17g', c, d), sprintf('eaf-%d.txt', i))\n"
                           << "}\n";
    ASSERT_EQ(std::system("Rscript --vanilla eaf.R > eaf.log 2>&1"), 0) << readAll("eaf.log");

    for (std::size_t i = 0; i < fronts.size(); ++i) {
        int m = static_cast<int>(fronts[i][0].size());
        SMSEMOA algorithm(new kovatest::ScriptedProblem(m, {}));
        std::vector<double> contributions = algorithm.hvContributions(fronts[i]);
        std::ifstream expected("eaf-" + std::to_string(i) + ".txt");
        for (std::size_t j = 0; j < contributions.size(); ++j) {
            double eafContribution, eafDifference;
            ASSERT_TRUE(expected >> eafContribution >> eafDifference) << "eaf-" << i << ".txt ends early";
            EXPECT_NEAR(contributions[j], eafDifference, 1e-12)
                << "point " << j << " of " << fronts[i].size() << ", " << m << " objectives";
            if (std::fabs(eafContribution - eafDifference) <= 1e-12) {
                EXPECT_NEAR(contributions[j], eafContribution, 1e-12)
                    << "point " << j << " of " << fronts[i].size() << ", " << m << " objectives";
            }
        }
    }
}
}  // namespace
