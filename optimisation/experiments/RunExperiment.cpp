#include "optimisation/experiments/RunExperiment.h"

#include "optimisation/core/Algorithm.h"
#include "optimisation/experiments/ExperimentExecution.h"

#include <ExperimentIndividual.h>
#include <FileUtils.h>
#include <SolutionSet.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {
namespace fs = std::filesystem;

// One write per line, so that lines of different threads never mix within a line.
void printLine(const std::string& line) {
    std::cout << (line + '\n') << std::flush;
}

void printErrorLine(const std::string& line) {
    std::cerr << (line + '\n') << std::flush;
}

// The writers give no result: the runner reads back what they wrote. A whole write of a front of
// n members is n lines, each ended by a line feed (the front-file format: one member per line);
// a write cut short anywhere holds fewer line feeds.

// Whether the file at path is a regular file whose bytes from offset on are exactly `lines` lines.
bool holdsWholeLines(const std::string& path, std::uintmax_t offset, int lines) {
    std::error_code error;
    if (!fs::is_regular_file(fs::status(path, error))) {
        return false;  // never written, or not a file the runner can read back
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size < offset) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.seekg(static_cast<std::streamoff>(offset))) {
        return false;
    }
    std::uintmax_t bytes = 0;
    long long lineEnds = 0;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const std::streamsize read = in.gcount();
        lineEnds += std::count(buffer, buffer + read, '\n');
        bytes += static_cast<std::uintmax_t>(read);
    }
    return !in.bad() && bytes == size - offset && lineEnds == lines;
}

// Removes a result file, or a link in its place, so that nothing of an earlier or a failed write
// stays. A directory of that name is left alone (no write can replace it). Gives what went wrong.
std::string removeResultFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found || fs::is_directory(status)) {
        return "";
    }
    fs::remove(path, error);
    return error ? "cannot remove " + path + ": " + error.message() : "";
}

std::string reason(int code) {
    return std::system_category().message(code);
}

// The turn of one appending run at a pair of result files: a write lock on the whole objectives
// file itself, held by the open file (an open-file-description lock), so that the writers of the
// pair take turns whether they are threads of this process or other processes, on this machine or
// another one sharing the directory over NFS, and whatever path they spell it by. Such a lock needs
// a descriptor open for writing everywhere, as NFS needs it for any lock. A failed run cuts back
// only what it wrote, in its turn.
class AppendTurn {
public:
    AppendTurn() = default;
    ~AppendTurn() {
        if (descriptor >= 0) {
            close(descriptor);  // gives the turn back
        }
    }

    // Opens the file (creating it when missing) and waits for the lock. Gives what went wrong,
    // or "". A file that a failed run removed while this one waited is opened again: the turn
    // is that of the file the path names now.
    std::string take(const std::string& path) {
        for (;;) {
            isCreatedByThisRun = false;
            // Looked at before it is opened: opening a FIFO or a device would reach whoever else
            // uses it (a writer waiting on a FIFO is released, then dies of SIGPIPE at our close).
            struct stat looked;
            if (stat(path.c_str(), &looked) == 0) {
                if (!S_ISREG(looked.st_mode)) {
                    return path + " is not a regular file";
                }
                // Non-blocking, in case a FIFO took the file's place since the look.
                descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (descriptor < 0 && errno == ENOENT) {
                    continue;  // removed since the look
                }
            } else if (errno == ENOENT) {
                std::error_code error;
                if (fs::is_symlink(fs::symlink_status(path, error))) {
                    return path + " is not a regular file";  // a dangling link: no file of the runner's
                }
                descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (descriptor < 0 && errno == EEXIST) {
                    continue;  // another writer made it meanwhile
                }
                isCreatedByThisRun = descriptor >= 0;
            }
            if (descriptor < 0) {
                const int code = errno;
                return "cannot open " + path + ": " + reason(code);
            }
            struct stat held;
            if (fstat(descriptor, &held) != 0) {
                const int code = errno;
                return "cannot read " + path + ": " + reason(code);
            }
            if (!S_ISREG(held.st_mode)) {
                return path + " is not a regular file";
            }
            struct flock whole = {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;  // from the start, with no end (length 0)
            while (fcntl(descriptor, F_OFD_SETLKW, &whole) != 0) {
                const int code = errno;
                if (code == ENOLCK || code == ENOSYS) {
                    return "cannot lock " + path + ": the file system of the result directory gives no locks";
                }
                if (code != EINTR) {
                    return "cannot lock " + path + ": " + reason(code);
                }
            }
            struct stat named;
            if (stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
                return "";
            }
            close(descriptor);
            descriptor = -1;
        }
    }

    bool isCreatedByThisRun = false;

    AppendTurn(const AppendTurn&) = delete;
    AppendTurn& operator=(const AppendTurn&) = delete;

private:
    int descriptor = -1;
};

// One appended file: what it held before the run, and whether a failed run removes it.
struct AppendedFile {
    std::string path;
    bool isRemovedOnFailure = false;
    std::uintmax_t size = 0;
};

// Notes what an appended file holds before the run (a missing file is removed on failure). Gives
// why the run cannot append to it, or "".
std::string measure(AppendedFile& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file.path, error);
    if (status.type() == fs::file_type::none) {
        return "cannot read " + file.path + ": " + error.message();
    }
    if (fs::is_regular_file(status)) {
        file.size = fs::file_size(file.path, error);
        return error ? "cannot read " + file.path + ": " + error.message() : "";
    }
    if (fs::exists(status) || fs::is_symlink(fs::symlink_status(file.path, error))) {
        // A device, a directory or a dangling link: nothing the runner could read back or put back.
        return file.path + " is not a regular file";
    }
    file.isRemovedOnFailure = true;
    return "";
}

// Puts an appended file back as it was before the run: cut back to its size, or removed when the
// run created it. Gives what went wrong.
std::string restore(const AppendedFile& file) {
    std::error_code error;
    if (file.isRemovedOnFailure) {
        fs::remove(file.path, error);
    } else {
        fs::resize_file(file.path, file.size, error);
    }
    return error ? "cannot put back " + file.path + ": " + error.message() : "";
}

// Without appending: FUN.<run> and VAR.<run> are written afresh; a failed pair is removed. Gives
// what went wrong, or "" when both files are whole.
std::string writeFront(
    const SolutionSet& front, const std::string& objectivesPath, const std::string& variablesPath) {
    for (const std::string& path : {objectivesPath, variablesPath}) {
        const std::string fault = removeResultFile(path);
        if (!fault.empty()) {
            return fault;
        }
    }
    try {
        front.printObjectivesToFile(objectivesPath, false);
        front.printVariablesToFile(variablesPath, false);
    } catch (...) {
        removeResultFile(objectivesPath);
        removeResultFile(variablesPath);
        throw;
    }
    if (holdsWholeLines(objectivesPath, 0, front.size()) && holdsWholeLines(variablesPath, 0, front.size())) {
        return "";
    }
    std::string fault = "its result files were not written whole";
    for (const std::string& path : {objectivesPath, variablesPath}) {
        const std::string removal = removeResultFile(path);
        fault += removal.empty() ? "" : "; " + removal;
    }
    return fault;
}

// Appending, in the pair's turn: a run that does not append whole to both files leaves both as
// they were before it, so that later appends stay in step. Gives what went wrong, or "".
std::string appendFront(
    const SolutionSet& front, const std::string& objectivesPath, const std::string& variablesPath) {
    AppendTurn turn;
    AppendedFile files[2] = {{objectivesPath}, {variablesPath}};
    std::string refusal = turn.take(objectivesPath);
    for (AppendedFile& file : files) {
        if (refusal.empty()) {
            refusal = measure(file);
        }
    }
    // Empty in this turn and made by this run: the objectives file was not there before it. A run
    // refused before it writes removes it again.
    files[0].isRemovedOnFailure = turn.isCreatedByThisRun && files[0].size == 0;
    if (!refusal.empty()) {
        if (files[0].isRemovedOnFailure) {
            restore(files[0]);
        }
        return refusal;
    }
    try {
        front.printObjectivesToFile(objectivesPath, true);
        front.printVariablesToFile(variablesPath, true);
    } catch (...) {
        restore(files[0]);
        restore(files[1]);
        throw;
    }
    if (holdsWholeLines(objectivesPath, files[0].size, front.size()) &&
        holdsWholeLines(variablesPath, files[1].size, front.size())) {
        return "";
    }
    std::string fault = "its result files were not written whole";
    for (const AppendedFile& file : files) {
        const std::string restoring = restore(file);
        fault += restoring.empty() ? "" : "; " + restoring;
    }
    return fault;
}
}  // namespace

RunExperiment::RunExperiment(ExperimentExecution* experiment, std::map<std::string, void*> parameterMap, int id,
    int numberOfThreads, int numberOfProblems, int threadIndex, std::mutex* mutex)
    : experiment(experiment),
      parameterMap(std::move(parameterMap)),
      id(id),
      numberOfThreads(numberOfThreads),
      numberOfProblems(numberOfProblems),
      threadIndex(threadIndex),
      mutex(mutex) {}

std::string RunExperiment::resultDirectory(
    const std::string& experimentDirectory, const std::string& algorithmName, const std::string& problemName) {
    return experimentDirectory + "/data/" + algorithmName + "/" + problemName;
}

void RunExperiment::run() {
    const std::string name = *static_cast<std::string*>(parameterMap["name"]);
    printLine(name);
    experimentDirectory = *static_cast<std::string*>(parameterMap["experimentDirectory"]);
    printLine(experimentDirectory);
    algorithmNameList = *static_cast<std::vector<std::string>*>(parameterMap["algorithmNameList"]);
    problemList = *static_cast<std::vector<std::string>*>(parameterMap["problemList"]);
    independentRuns = *static_cast<int*>(parameterMap["independentRuns"]);
    printLine(std::to_string(independentRuns));
    outputParetoFrontFile = *static_cast<std::string*>(parameterMap["outputParetoFrontFile"]);
    printLine(outputParetoFrontFile);
    outputParetoSetFile = *static_cast<std::string*>(parameterMap["outputParetoSetFile"]);
    printLine(outputParetoSetFile);

    printLine("Experiment name: " + name);
    printLine("Experiment directory: " + experimentDirectory);
    printLine("Number of threads: " + std::to_string(numberOfThreads));

    const std::string threadTag = "Thread[" + std::to_string(threadIndex) + "]";
    for (;;) {
        int taskIndex = 0;
        int problemIndex = 0;
        int algorithmIndex = 0;
        int numRun = 0;
        {
            std::lock_guard<std::mutex> lock(*mutex);
            taskIndex = experiment->nextTaskIndex;
            if (taskIndex >= static_cast<int>(experiment->taskList.size()) || experiment->isHandingOutStopped) {
                taskIndex = -1;
            } else {
                const ExperimentIndividual* task = experiment->taskList[taskIndex];
                problemIndex = task->getProblemIndex();
                algorithmIndex = task->getAlgorithmIndex();
                numRun = task->getNumRun();
                experiment->nextTaskIndex = taskIndex + 1;
            }
        }
        if (taskIndex < 0) {
            printLine(threadTag + " has finished.");
            return;
        }

        bool hasFailed = true;
        std::string cause;
        try {
            runTask(taskIndex, problemIndex, algorithmIndex, numRun, threadTag);
            hasFailed = false;
        } catch (const std::exception& error) {
            cause = error.what();
        } catch (...) {
            cause = "an exception of unknown type";
        }
        // The slot holds the algorithm until the task is over, whether it ran to the end or not.
        delete experiment->taskAlgorithms[taskIndex];
        experiment->taskAlgorithms[taskIndex] = nullptr;
        if (hasFailed) {
            const std::string task = "task " + std::to_string(taskIndex) + " (" + algorithmNameList[algorithmIndex] +
                                     ", " + problemList[problemIndex] + ", " + std::to_string(numRun) + ")";
            printErrorLine(task + " failed: " + cause);
            failures.emplace_back(taskIndex, task);
        }
    }
}

void RunExperiment::runTask(
    int taskIndex, int problemIndex, int algorithmIndex, int numRun, const std::string& threadTag) {
    const std::string& problemName = problemList[problemIndex];
    const std::string& algorithmName = algorithmNameList[algorithmIndex];
    Algorithm* algorithm = experiment->createAlgorithmForTask(problemName, algorithmIndex, taskIndex);
    if (algorithm == nullptr) {
        throw std::runtime_error("no algorithm");
    }

    const std::string directory = resultDirectory(experimentDirectory, algorithmName, problemName);
    if (FileUtils::existsPath(directory.c_str()) != 1) {
        FileUtils::createDirectory(directory);
        printLine("Creating directory: " + directory);
    }

    const std::string taskText =
        "algorithm: " + algorithmName + ", problem: " + problemName + ", run: " + std::to_string(numRun);
    printLine(threadTag + ": Start of " + taskText);
    const std::unique_ptr<SolutionSet> front(algorithm->execute());
    if (front == nullptr) {
        throw std::runtime_error("no front");
    }

    const std::string objectivesPath = directory + "/" + outputParetoFrontFile;
    const std::string variablesPath = directory + "/" + outputParetoSetFile;
    std::string fault;
    if (experiment->appendRunsToSingleFile) {
        fault = appendFront(*front, objectivesPath, variablesPath);
    } else {
        const std::string run = "." + std::to_string(numRun);
        fault = writeFront(*front, objectivesPath + run, variablesPath + run);
    }
    printLine(threadTag + ": End of " + taskText);
    if (!fault.empty()) {
        throw std::runtime_error(fault);
    }
}

void* executeRun(void* worker) {
    static_cast<RunExperiment*>(worker)->run();
    return nullptr;
}
