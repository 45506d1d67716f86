/*
 * Tests RBoxplot::generateScripts, which writes one R script per indicator of an ExperimentReport
 * under exp/R. Each test fills a fixed report in a scratch directory, calls the writer through
 * generate, and checks the text printed to stdout and the scripts written. The parameterised suite
 * also writes indicator values under exp/data, runs each script with Rscript and checks the EPS
 * files R writes and the titles they draw.
 */
#include "optimisation/experiments/RBoxplot.h"

#include <ExperimentReport.h>

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    // Binary mode keeps the bytes as written, so newline checks compare the file exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n', so "a\nb\n" gives two lines and empty text gives none.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Every line, the last included, ends in "\n", as a script written line by line does.
        text += line + "\n";
    }
    return text;
}

// The text a PostScript file draws: its strings "(...)" joined, since R splits a kerned title
// into several. Escaped characters are kept as written.
std::string drawnText(const fs::path& eps) {
    const std::string content = contentOf(eps);
    std::string text;
    bool isInString = false;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (!isInString) {
            // Outside a string only '(' matters; the drawing operators between strings are
            // skipped.
            isInString = c == '(';
        } else if (c == '\\' && i + 1 < content.size()) {
            // The backslash is dropped and the character after it is appended, so an escaped
            // parenthesis does not end the string.
            text += content[++i];
        } else if (c == ')') {
            isInString = false;
        } else {
            // Strings are appended with no separator, so pieces "HV:" and "LZ09_F1" read as
            // "HV:LZ09_F1", which is what the R test searches for.
            text += c;
        }
    }
    return text;
}

class RBoxplotTest : public kovatest::ScratchDir {
protected:
    void SetUp() override {
        // The base setup runs first, so the relative paths "exp/..." used below fall inside the
        // scratch directory.
        ScratchDir::SetUp();
        report.experimentDirectory = "exp";
        report.algorithmNameList = {"NSGAII", "ssNSGAII"};
        report.indicatorNameList = {"HV"};
    }

    // Writes the scripts and gives what the writer printed.
    std::vector<std::string> generate(
        int rows, int columns, std::vector<std::string> problems, bool notch, const std::string& prefix = "LZ") {
        testing::internal::CaptureStdout();
        // generateScripts takes the prefix before notch, the reverse of generate's own order.
        RBoxplot::generateScripts(rows, columns, problems, prefix, notch, &report);
        return linesOf(testing::internal::GetCapturedStdout());
    }

    // Writes indicator values for every algorithm of the report and the given problems.
    void writeValues(const std::string& indicator, const std::vector<std::string>& problems) {
        double value = 0.1;
        for (const std::string& algorithm : report.algorithmNameList) {
            for (const std::string& problem : problems) {
                const fs::path directory = fs::path("exp/data") / algorithm / problem;
                fs::create_directories(directory);
                std::ofstream out(directory / indicator);
                for (int run = 0; run < 5; ++run) {
                    out << value + 0.01 * run << "\n";
                }
                // The value grows by 0.1 for each algorithm and problem pair, across algorithms
                // too. With two algorithms and three problems, the first file holds 0.10 to 0.14
                // and the sixth 0.60 to 0.64, so every box differs.
                value += 0.1;
            }
        }
    }

    // Runs a script with Rscript in its own directory, as it expects; gives the exit status.
    int runR(const std::string& script) {
        // The script reads "../data/" and writes its EPS files relative to the working directory,
        // hence the cd. R's output goes to R.log so a failing test can print it.
        const std::string command = "cd exp/R && Rscript --vanilla '" + script + "' > R.log 2>&1";
        const int status = std::system(command.c_str());
        // A run ended by a signal gives -1, never a success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ExperimentReport report;
};

TEST_F(RBoxplotTest, WritesTheScriptLineForLine) {
    // This problem list must not reach the script: the problems come only from the argument.
    report.problemList = {"not", "these"};
    const std::vector<std::string> printed = generate(2, 3, {"LZ09_F1", "LZ09_F2"}, false);

    // "Creating exp/R directory" is printed only because exp/R does not exist yet.
    EXPECT_EQ(printed, (std::vector<std::string>{"R    : exp/R", "Creating exp/R directory", "Indicator: HV"}));
    EXPECT_EQ(contentOf("exp/R/LZ.HV.Boxplot.R"), joined({
        R"(postscript("LZ.HV.Boxplot.eps", horizontal=FALSE, onefile=FALSE, height=8, width=12, pointsize=10))",
        R"(resultDirectory<-"../data/")",
        R"(qIndicator <- function(indicator, problem))",
        R"({)",
        R"(fileNSGAII<-paste(resultDirectory, "NSGAII", sep="/"))",
        R"(fileNSGAII<-paste(fileNSGAII, problem, sep="/"))",
        R"(fileNSGAII<-paste(fileNSGAII, indicator, sep="/"))",
        R"(NSGAII<-scan(fileNSGAII))",
        R"()",
        R"(filessNSGAII<-paste(resultDirectory, "ssNSGAII", sep="/"))",
        R"(filessNSGAII<-paste(filessNSGAII, problem, sep="/"))",
        R"(filessNSGAII<-paste(filessNSGAII, indicator, sep="/"))",
        R"(ssNSGAII<-scan(filessNSGAII))",
        R"()",
        R"(algs<-c("NSGAII","ssNSGAII"))",
        R"(boxplot(NSGAII,ssNSGAII,names=algs, notch = FALSE))",
        R"(titulo <-paste(indicator, problem, sep=":"))",
        R"(title(main=titulo))",
        R"(})",
        R"(par(mfrow=c(2,3)))",
        R"(indicator<-"HV")",
        R"(qIndicator(indicator, "LZ09_F1"))",
        R"(qIndicator(indicator, "LZ09_F2"))",
    }));
}

TEST_F(RBoxplotTest, OneAlgorithmNotchedAndNoProblem) {
    report.algorithmNameList = {"NSGAII"};
    generate(1, 1, {}, true);
    const std::vector<std::string> lines = linesOf(contentOf("exp/R/LZ.HV.Boxplot.R"));
    // Sixteen lines: the header, four lines and a blank for the one algorithm, the algs, boxplot,
    // title and closing lines, then par and the indicator line, with no qIndicator call since
    // there are no problems.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[9], R"(algs<-c("NSGAII"))");
    EXPECT_EQ(lines[10], R"(boxplot(NSGAII,names=algs, notch = TRUE))");
    EXPECT_EQ(lines.back(), R"(indicator<-"HV")");
}

TEST_F(RBoxplotTest, OneScriptPerIndicatorReplacedOnTheNextRun) {
    report.indicatorNameList = {"HV", "SPREAD"};
    generate(1, 1, {"LZ09_F1"}, false);
    std::ofstream("exp/R/LZ.HV.Boxplot.R") << "stale\n";
    const std::vector<std::string> printed = generate(1, 1, {"LZ09_F1"}, false);

    // The second run finds exp/R in place, so no "Creating" line is printed.
    EXPECT_EQ(printed, (std::vector<std::string>{"R    : exp/R", "Indicator: HV", "Indicator: SPREAD"}));
    EXPECT_EQ(linesOf(contentOf("exp/R/LZ.HV.Boxplot.R")).front(),
        R"(postscript("LZ.HV.Boxplot.eps", horizontal=FALSE, onefile=FALSE, height=8, width=12, pointsize=10))");
    EXPECT_EQ(linesOf(contentOf("exp/R/LZ.SPREAD.Boxplot.R")).back(), R"(qIndicator(indicator, "LZ09_F1"))");
}

TEST_F(RBoxplotTest, NoIndicatorWritesNoScript) {
    report.indicatorNameList = {};
    EXPECT_EQ(generate(1, 1, {"LZ09_F1"}, false),
        (std::vector<std::string>{"R    : exp/R", "Creating exp/R directory"}));
    // The directory is still created even though no script goes into it.
    EXPECT_TRUE(fs::is_empty("exp/R"));
}

TEST_F(RBoxplotTest, ScriptThatCannotBeOpenedIsReportedAndTheNextIsWritten) {
    report.indicatorNameList = {"HV", "SPREAD"};
    // Opening a directory as a file fails, which makes the writer report it.
    fs::create_directories("exp/R/LZ.HV.Boxplot.R");  // a directory in the script's place
    // Stderr is captured while generate also captures stdout, so both streams are checked on the
    // same run.
    testing::internal::CaptureStderr();
    generate(1, 1, {"LZ09_F1"}, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "RBoxplot.generateScripts: cannot open exp/R/LZ.HV.Boxplot.R\n");
    EXPECT_TRUE(fs::is_regular_file("exp/R/LZ.SPREAD.Boxplot.R"));
}

// Two texts the plain script gets wrong in R: more problems than one page holds (every page
// overwrote the one EPS file) and algorithm names that are not R names (a parse error).
TEST_F(RBoxplotTest, PagesBeyondTheFirstAndUnusualNamesStillParse) {
    report.algorithmNameList = {"NSGA-II", "2Phase", "if"};
    generate(1, 2, {"P1", "P2", "P3"}, false);
    const std::vector<std::string> lines = linesOf(contentOf("exp/R/LZ.HV.Boxplot.R"));
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0],
        R"(postscript("LZ.HV.Boxplot-%d.eps", horizontal=FALSE, onefile=FALSE, height=8, width=12, pointsize=10))");
    EXPECT_EQ(lines[4], R"(`fileNSGA-II`<-paste(resultDirectory, "NSGA-II", sep="/"))");
    EXPECT_EQ(lines[5], R"(`fileNSGA-II`<-paste(`fileNSGA-II`, problem, sep="/"))");
    EXPECT_EQ(lines[7], R"(`NSGA-II`<-scan(`fileNSGA-II`))");
    // Only names that are not R names get backticks: file2Phase and fileif are valid, while 2Phase
    // starts with a digit and if is reserved.
    EXPECT_EQ(lines[12], R"(`2Phase`<-scan(file2Phase))");
    EXPECT_EQ(lines[17], R"(`if`<-scan(fileif))");
    EXPECT_EQ(lines[19], R"(algs<-c("NSGA-II","2Phase","if"))");
    EXPECT_EQ(lines[20], R"(boxplot(`NSGA-II`,`2Phase`,`if`,names=algs, notch = FALSE))");
}

struct RunCase {
    std::string name;
    std::vector<std::string> algorithms;
    int rows, columns;
    std::vector<std::string> problems;
    bool notch;
    // Each EPS file R must write, with the titles it must draw.
    std::vector<std::pair<std::string, std::vector<std::string>>> plots;
    std::string prefix = "LZ";
};

class RBoxplotInRTest : public RBoxplotTest, public ::testing::WithParamInterface<RunCase> {};

// Needs Rscript on the PATH. Both indicators get data, and each script must exit with status 0
// before its plots are checked.
TEST_P(RBoxplotInRTest, RDrawsEveryProblem) {
    const RunCase& c = GetParam();
    report.algorithmNameList = c.algorithms;
    report.indicatorNameList = {"HV", "SPREAD"};
    writeValues("HV", c.problems);
    writeValues("SPREAD", c.problems);
    generate(c.rows, c.columns, c.problems, c.notch, c.prefix);

    for (const std::string& indicator : report.indicatorNameList) {
        const std::string script = c.prefix + "." + indicator + ".Boxplot.R";
        ASSERT_EQ(runR(script), 0) << script << ":\n" << contentOf("exp/R/R.log");
        for (const auto& [file, titles] : c.plots) {
            const fs::path eps = fs::path("exp/R") / (c.prefix + "." + indicator + file);
            ASSERT_TRUE(fs::is_regular_file(eps)) << eps;
            // rfind from position 0 matches only at the start, so this checks that the file begins
            // with the EPS header.
            EXPECT_EQ(contentOf(eps).rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u) << eps;
            const std::string text = drawnText(eps);
            for (const std::string& title : titles) {
                // The script titles each plot "indicator:problem", joined with sep=":".
                EXPECT_NE(text.find(indicator + ":" + title), std::string::npos) << eps << " lacks " << title;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, RBoxplotInRTest,
    ::testing::ValuesIn(std::vector<RunCase>{
        {"onePage", {"NSGAII", "ssNSGAII"}, 2, 2, {"LZ09_F1", "LZ09_F2", "LZ09_F3"}, false,
            {{".Boxplot.eps", {"LZ09_F1", "LZ09_F2", "LZ09_F3"}}}},
        {"notchedSingleAlgorithm", {"NSGAII"}, 1, 1, {"LZ09_F1"}, true, {{".Boxplot.eps", {"LZ09_F1"}}}},
        {"twoPages", {"NSGAII", "ssNSGAII"}, 1, 2, {"P1", "P2", "P3"}, false,
            {{".Boxplot-1.eps", {"P1", "P2"}}, {".Boxplot-2.eps", {"P3"}}}},
        {"namesThatAreNotRNames", {"NSGA-II", "2Phase", "if"}, 1, 1, {"LZ09_F1"}, false,
            {{".Boxplot.eps", {"LZ09_F1"}}}},
        // Regression: R read the one-page file name as a format, and "%." failed it.
        {"percentInPrefixOnePage", {"NSGAII", "ssNSGAII"}, 1, 2, {"P1", "P2"}, false,
            {{".Boxplot.eps", {"P1", "P2"}}}, "50%"},
        {"percentInPrefixTwoPages", {"NSGAII", "ssNSGAII"}, 1, 1, {"P1", "P2"}, false,
            {{".Boxplot-1.eps", {"P1"}}, {".Boxplot-2.eps", {"P2"}}}, "50%"},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
