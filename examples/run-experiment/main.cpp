// Runs NSGAII, ssNSGAII, SMSEMOA and FastSMSEMOA on three LZ09 problems for a number of
// independent runs on every hardware thread, measures each run's front by hypervolume and spread,
// writes the R box-plot scripts and, when R is installed, renders them (EPS, and PNG through
// Ghostscript when it is installed too).
//
//   run-experiment [--output DIR] [--runs N] [--evaluations N] [--threads N] [--seed N]
//
// Each task seeds its thread's random source from the seed plus its task index, so a run's front
// does not depend on the thread count or on which worker took the task.
// The output directory (default "lz09-experiment" under the current directory) receives:
//   data/<algorithm>/<problem>/FUN.<run>, VAR.<run>   the front of each run
//   data/<algorithm>/<problem>/HV, SPREAD             one indicator value per run, in run order
//   R/LZ09.<indicator>.Boxplot.R (.eps, .png)          the box plots
//   runner.log                                        the runner's own console lines
// Exits 0 only when everything above was made: 1 when a run fails (each failed run is named on
// standard error; the others still write their files), when an indicator file or an R script cannot
// be written, when R or Ghostscript fails on a plot, or when a directory cannot be made; 2 on bad
// options. Without Rscript (or Ghostscript) the plots are not drawn (or stay EPS): that is said,
// and is no failure.

#include "optimisation/algorithms/FastSMSEMOA.h"
#include "optimisation/algorithms/NSGAII.h"
#include "optimisation/algorithms/SMSEMOA.h"
#include "optimisation/algorithms/ssNSGAII.h"
#include "optimisation/core/Operator.h"
#include "optimisation/experiments/ExperimentExecution.h"
#include "optimisation/experiments/RBoxplot.h"
#include "optimisation/indicators/Hypervolume.h"
#include "optimisation/indicators/MetricsUtil.h"
#include "optimisation/indicators/Spread.h"

#include <BinaryTournament2.h>
#include <ExperimentReport.h>
#include <FileUtils.h>
#include <PolynomialMutation.h>
#include <Problem.h>
#include <ProblemFactory.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::vector<std::string> problemNames = {"LZ09_F1", "LZ09_F2", "LZ09_F9"};
const std::vector<std::string> algorithmNames = {"NSGAII", "ssNSGAII", "SMSEMOA", "FastSMSEMOA"};
const std::vector<std::string> indicatorNames = {"HV", "SPREAD"};
const std::string scriptPrefix = "LZ09";

struct Options {
    std::string output = "lz09-experiment";
    int runs = 10;
    int evaluations = 25000;
    int threads = 0;  // 0: every hardware thread
    long long seed = 1;
};

// Counts finished runs and keeps one progress line up to date on standard error.
class Progress {
public:
    explicit Progress(int total) : total(total), isTerminal(isatty(STDERR_FILENO) == 1) {}

    void runFinished() {
        const int done = ++finished;
        std::lock_guard<std::mutex> lock(printMutex);
        if (isTerminal) {
            std::fprintf(stderr, "\rRuns finished: %d/%d", done, total);
            if (done == total) std::fputc('\n', stderr);
        } else if (done * 10 / total != (done - 1) * 10 / total || done == total) {
            std::fprintf(stderr, "Runs finished: %d/%d\n", done, total);  // one line per tenth in a log
        }
        std::fflush(stderr);
    }

private:
    int total;
    bool isTerminal;
    std::atomic<int> finished{0};
    std::mutex printMutex;
};

Progress* progress = nullptr;

// Two distinct members of the population at random: the parents of the S-metric algorithms.
// Returns a new Solution*[2] of members (not copies); the caller frees the array.
class RandomParents : public Operator {
public:
    void* execute(void* object) override {
        SolutionSet* population = static_cast<SolutionSet*>(object);
        const int last = population->size() - 1;
        const int first = PseudoRandom::randInt(0, last);
        int second = PseudoRandom::randInt(0, last - 1);
        if (second >= first) ++second;
        return new Solution*[2]{population->get(first), population->get(std::min(second, last))};
    }
};

// An algorithm that owns its operators and parameter values, so that the runner, which deletes
// only the algorithm after the run, frees everything the task built. Counts the run on the way out.
template <class Base>
class Configured : public Base {
public:
    Configured(Problem* problem, int evaluations) : Base(problem), maxEvaluations(evaluations) {
        const int variables = problem->getNumberOfVariables();
        mutationProbability = 1.0 / variables;
        this->setInputParameter("populationSize", &populationSize);
        this->setInputParameter("maxEvaluations", &maxEvaluations);
        this->setInputParameter("offset", &offset);
        std::map<std::string, void*> crossoverParameters = {
            {"probability", &crossoverProbability}, {"distributionIndex", &distributionIndex}};
        std::map<std::string, void*> mutationParameters = {
            {"probability", &mutationProbability}, {"distributionIndex", &distributionIndex}};
        own("crossover", new SBXCrossover(crossoverParameters));
        own("mutation", new PolynomialMutation(mutationParameters));
    }
    ~Configured() override {
        if (progress != nullptr) progress->runFinished();
    }

    void own(const std::string& key, Operator* op) {
        this->addOperator(key, op);
        operators.emplace_back(op);
    }

private:
    int populationSize = 100;
    int maxEvaluations;
    double offset = 100.0;
    double crossoverProbability = 0.9;
    double mutationProbability;
    double distributionIndex = 20.0;
    std::vector<std::unique_ptr<Operator>> operators;
};

class LZ09Experiment : public ExperimentExecution {
public:
    LZ09Experiment(int evaluations, long long seed) : evaluations(evaluations), seed(seed) {}

    // Runs on the worker that took the task, and that worker then runs the whole task: seeding
    // its random source here makes the task's front depend on the task index alone.
    Algorithm* createAlgorithmForTask(std::string problemName, int algorithmIndex, int taskIndex) override {
        PseudoRandom::setSeed(static_cast<std::uint64_t>(seed + taskIndex));
        Problem* problem = ProblemFactory::getProblem(problemName.data());
        const std::string& name = algorithmNameList[algorithmIndex];
        Algorithm* algorithm = nullptr;
        if (name == "NSGAII") {
            algorithm = build<NSGAII>(problem, new BinaryTournament2({}));
        } else if (name == "ssNSGAII") {
            algorithm = build<ssNSGAII>(problem, new BinaryTournament2({}));
        } else if (name == "SMSEMOA") {
            algorithm = build<SMSEMOA>(problem, new RandomParents());
        } else if (name == "FastSMSEMOA") {
            algorithm = build<FastSMSEMOA>(problem, new RandomParents());
        } else {
            delete problem;  // the runner reports the missing algorithm
        }
        taskAlgorithms[taskIndex] = algorithm;
        return algorithm;
    }

private:
    template <class A>
    Algorithm* build(Problem* problem, Operator* selection) {
        Configured<A>* algorithm = new Configured<A>(problem, evaluations);
        algorithm->own("selection", selection);
        return algorithm;
    }

    int evaluations;
    long long seed;
};

// The Pareto front of a problem, 1000 points evenly spaced in f1.
std::vector<std::vector<double>> trueFront(const std::string& problem) {
    std::vector<std::vector<double>> front;
    for (int i = 0; i < 1000; ++i) {
        const double f1 = i / 999.0;
        front.push_back({f1, problem == "LZ09_F9" ? 1.0 - f1 * f1 : 1.0 - std::sqrt(f1)});
    }
    return front;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Writes the HV and SPREAD files of every algorithm and problem and prints their medians. Gives
// false when a file could not be written whole (each is named on standard error).
bool measure(const LZ09Experiment& experiment) {
    bool isWritten = true;
    MetricsUtil utils;
    Hypervolume hypervolume;
    Spread spread;
    std::cout << "\nMedians over " << experiment.independentRuns
              << " runs (hypervolume: higher is better; spread: lower is better)\n";
    std::cout << std::left << std::setw(10) << "problem" << std::setw(13) << "algorithm" << std::setw(10) << "HV"
              << "SPREAD\n";
    for (const std::string& problem : experiment.problemList) {
        const std::vector<std::vector<double>> reference = trueFront(problem);
        for (const std::string& algorithm : experiment.algorithmNameList) {
            const fs::path directory = fs::path(experiment.experimentDirectory) / "data" / algorithm / problem;
            std::ofstream hvFile(directory / "HV");
            std::ofstream spreadFile(directory / "SPREAD");
            std::vector<double> hvValues;
            std::vector<double> spreadValues;
            for (int run = 0; run < experiment.independentRuns; ++run) {
                const std::vector<std::vector<double>> front =
                    utils.readFront((directory / ("FUN." + std::to_string(run))).string());
                hvValues.push_back(hypervolume.hypervolume(front, reference, 2));
                spreadValues.push_back(spread.spread(front, reference, 2));
                hvFile << std::setprecision(10) << hvValues.back() << "\n";
                spreadFile << std::setprecision(10) << spreadValues.back() << "\n";
            }
            hvFile.close();
            spreadFile.close();
            if (!hvFile || !spreadFile) {
                std::cerr << "run-experiment: cannot write the indicator files in " << directory.string() << "\n";
                isWritten = false;
            }
            std::cout << std::left << std::setw(10) << problem << std::setw(13) << algorithm << std::fixed
                      << std::setprecision(4) << std::setw(10) << median(hvValues) << median(spreadValues) << "\n"
                      << std::defaultfloat;
        }
    }
    std::cout << std::endl;
    return isWritten;
}

// RBoxplot reports nothing: gives false, naming it on standard error, when a script it was to
// write is not there.
bool hasScripts(const fs::path& scriptDirectory) {
    bool isWritten = true;
    for (const std::string& indicator : indicatorNames) {
        const fs::path script = scriptDirectory / (scriptPrefix + "." + indicator + ".Boxplot.R");
        std::error_code ignored;
        if (!fs::is_regular_file(script, ignored) || fs::file_size(script, ignored) == 0) {
            std::cerr << "run-experiment: cannot write " << script.string() << std::endl;
            isWritten = false;
        }
    }
    return isWritten;
}

// Whether name is an executable file in a directory of PATH.
bool isOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::string directory = directories.substr(start, end - start);
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs a program in directory without a shell, its output appended to logFile; gives its exit
// status, or -1 when it could not be started or did not exit.
int runProgram(const fs::path& directory, const std::vector<std::string>& arguments, const fs::path& logFile) {
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log < 0 || chdir(directory.c_str()) != 0) _exit(127);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs each indicator's script in R and turns the EPS pages it draws into PNG. Gives false when R
// or Ghostscript failed on a plot (each is named on standard error); a missing program is said on
// standard output and is no failure.
bool render(const fs::path& scriptDirectory) {
    if (!isOnPath("Rscript")) {
        std::cout << "Rscript is not installed: run the scripts in " << scriptDirectory.string()
                  << " with R to draw the box plots." << std::endl;
        return true;
    }
    bool isDrawn = true;
    const bool hasGhostscript = isOnPath("gs");
    const fs::path log = fs::absolute(scriptDirectory / "render.log");
    std::error_code ignored;
    fs::remove(log, ignored);
    for (const std::string& indicator : indicatorNames) {
        const std::string script = scriptPrefix + "." + indicator + ".Boxplot.R";
        if (runProgram(scriptDirectory, {"Rscript", "--vanilla", script}, log) != 0) {
            std::cerr << "run-experiment: R failed on " << script << "; see " << log.string() << std::endl;
            isDrawn = false;
            continue;
        }
        const std::string stem = scriptPrefix + "." + indicator + ".Boxplot";
        std::vector<fs::path> pages;
        for (const auto& entry : fs::directory_iterator(scriptDirectory)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(stem, 0) == 0 && entry.path().extension() == ".eps") pages.push_back(entry.path());
        }
        std::sort(pages.begin(), pages.end());
        if (pages.empty()) {
            std::cerr << "run-experiment: R drew no plot for " << script << "; see " << log.string() << std::endl;
            isDrawn = false;
        }
        for (const fs::path& eps : pages) {
            std::cout << "Drawn: " << eps.string() << std::endl;
            if (!hasGhostscript) continue;
            const fs::path png = fs::path(eps).replace_extension(".png");
            if (runProgram(scriptDirectory,
                    {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m", "-r96",
                        "-sOutputFile=" + png.filename().string(), eps.filename().string()},
                    log) == 0) {
                std::cout << "Drawn: " << png.string() << std::endl;
            } else {
                std::cerr << "run-experiment: Ghostscript failed on " << eps.string() << "; see " << log.string()
                          << std::endl;
                isDrawn = false;
            }
        }
    }
    if (!hasGhostscript) std::cout << "Ghostscript is not installed: the plots stay EPS only." << std::endl;
    return isDrawn;
}

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "run-experiment: " << problem << "\n"
              << "usage: run-experiment [--output DIR] [--runs N] [--evaluations N] [--threads N] [--seed N]\n";
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    const auto number = [&](int& i, long long lowest) {
        if (i + 1 >= argc) usage(std::string(argv[i]) + " needs a value");
        const std::string text = argv[++i];
        std::size_t used = 0;
        long long value = 0;
        try {
            value = std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != text.size() || value < lowest || value > 1000000000) usage("bad number " + text);
        return value;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--output") {
            if (i + 1 >= argc) usage("--output needs a value");
            options.output = argv[++i];
        } else if (option == "--runs") {
            options.runs = static_cast<int>(number(i, 1));
        } else if (option == "--evaluations") {
            options.evaluations = static_cast<int>(number(i, 100));
        } else if (option == "--threads") {
            options.threads = static_cast<int>(number(i, 1));
        } else if (option == "--seed") {
            options.seed = number(i, 0);
        } else {
            usage("unknown option " + option);
        }
    }
    if (options.output.empty()) usage("the output directory is empty");
    // The runner counts its runs (tasks) in an int.
    const long long runsPerRunNumber = static_cast<long long>(problemNames.size() * algorithmNames.size());
    if (options.runs > std::numeric_limits<int>::max() / runsPerRunNumber) {
        usage("--runs " + std::to_string(options.runs) + " makes " + std::to_string(options.runs * runsPerRunNumber) +
              " runs in all, more than " + std::to_string(std::numeric_limits<int>::max()));
    }
    if (options.threads == 0) options.threads = std::max(1u, std::thread::hardware_concurrency());
    return options;
}
}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);

    LZ09Experiment experiment(options.evaluations, options.seed);
    experiment.name = "LZ09";
    experiment.experimentDirectory = options.output;
    experiment.problemList = problemNames;
    experiment.algorithmNameList = algorithmNames;
    experiment.independentRuns = options.runs;

    if (FileUtils::createDirectory(options.output) != 0) return 1;
    const fs::path runnerLog = fs::path(options.output) / "runner.log";
    const int log = open(runnerLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0) {
        std::cerr << "run-experiment: cannot write " << runnerLog.string() << std::endl;
        return 1;
    }
    const int tasks = static_cast<int>(experiment.problemList.size() * experiment.algorithmNameList.size()) *
                      options.runs;  // parse() refused more than an int holds
    std::cout << "Running " << tasks << " runs (" << experiment.algorithmNameList.size() << " algorithms x "
              << experiment.problemList.size() << " problems x " << options.runs << " runs, " << options.evaluations
              << " evaluations each) on " << options.threads << " threads; runner lines go to "
              << runnerLog.string() << std::endl;

    Progress counter(tasks);
    progress = &counter;
    // The runner's lines go to the log while the workers run. The redirection is done below
    // std::cout, whose standard-output stream the workers may share; a file stream may not be shared.
    std::cout.flush();
    const int console = dup(STDOUT_FILENO);
    dup2(log, STDOUT_FILENO);
    close(log);
    std::string failure;
    try {
        experiment.runExperiment(options.threads);
    } catch (const std::exception& error) {
        failure = error.what();  // each failed run was also reported on standard error
    }
    std::cout.flush();
    dup2(console, STDOUT_FILENO);
    close(console);
    progress = nullptr;
    if (!failure.empty()) {
        std::cerr << "run-experiment: " << failure << std::endl;
        return 1;
    }

    // Each step goes on after a failure of the one before, so that what can be made is made.
    bool isComplete = measure(experiment);

    ExperimentReport report;
    report.experimentDirectory = options.output;
    report.algorithmNameList = experiment.algorithmNameList;
    report.problemList = experiment.problemList;
    report.indicatorNameList = indicatorNames;
    RBoxplot::generateScripts(2, 2, experiment.problemList, scriptPrefix, false, &report);
    const fs::path scriptDirectory = fs::path(options.output) / "R";
    isComplete = hasScripts(scriptDirectory) && isComplete;
    isComplete = render(scriptDirectory) && isComplete;
    return isComplete ? 0 : 1;
}
