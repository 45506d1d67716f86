// The query program, tools/mdb-query, where it tests a WHERE itself:
// - like with several '%' on a memo of 1 130 000 characters (a copy of the 2010 sample whose
//   project description is that long, ending in "FIM"), beside reading that memo whole with no WHERE;
//   also with parts of 40 000 '_' after a character and between two, none of which match; and on a
//   memo of 1 130 000 letters a, where a part of a and one other letter half-matches at every place:
//   5 000 of them (found by the string search), and 2 500 with '_' between them (by the bit-parallel
//   matcher, every bit of it alive at every place: its worst case);
// - the import of each sample project through it (examples/import-project, the whole program), and,
//   given another build of the program as argument (bench-mdb-query OTHER_MDB_QUERY), through that
//   one too, alternately, for a before and after.
// Each runs five times, in turn; the program prints the best wall-clock and processor time of each
// (processor time counts the programs it starts) and their ratios.
#include "bench/ProgramRuns.h"
#include "tests/importer/support/SampleWriters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using kovabench::fileText;
using kovabench::Times;

const int repeats = 5;
const std::string fixtures = KOVA_FIXTURES_DIR;

void runProgram(const std::vector<std::string>& args) { kovabench::runProgram(args, "stdout.txt", "stderr.txt"); }

struct Run {
    std::string name;
    std::function<void()> work;
    int peer;  // the run it is compared with, or -1
    Times times;
};

// Times the runs in turn, repeats times, and prints each, with its ratio to its peer's.
void timeInTurn(std::vector<Run>& runs) {
    for (int i = 0; i < repeats; ++i) {
        for (Run& run : runs) kovabench::timeOnce(run.times, run.work);
    }
    std::printf("%-64s %8s %12s %20s\n", "", "wall s", "processor s", "ratio wall, processor");
    for (const Run& run : runs) {
        std::printf("%-64s %8.3f %12.3f", run.name.c_str(), run.times.wallSeconds, run.times.processorSeconds);
        if (run.peer >= 0) {
            const Times& peer = runs[static_cast<std::size_t>(run.peer)].times;
            std::printf(" %9.2f %10.2f", run.times.wallSeconds / peer.wallSeconds, run.times.processorSeconds / peer.processorSeconds);
        }
        std::printf("\n");
    }
}

// Answers sql from database with program, and fails unless the answer is expected.
std::function<void()> query(const std::string& program, const std::string& database, const std::string& sql,
                            const std::string& expected) {
    return [=] {
        runProgram({program, database, sql, "0"});
        if (fileText("query-result.txt") != expected) throw std::runtime_error("a wrong answer to " + sql);
    };
}

std::function<void()> import(const std::string& program, const std::string& generation) {
    return [=] {
        runProgram({KOVA_IMPORT_PROJECT, generation, fixtures + "/legacy/sample" + generation + ".mdb", program});
        if (fileText("stdout.txt").rfind("{\n  \"code\": 3,\n", 0) != 0) throw std::runtime_error("import-project gave no code 3");
    };
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: bench-mdb-query [OTHER_MDB_QUERY]\n");
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "bench-mdb-query-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    const fs::path previous = fs::current_path();
    int exitCode = 0;
    try {
        fs::current_path(work);
        std::string memo;
        while (memo.size() < 1200000) memo += "Estudo de alocação negociada do Alto Banabuiú. ";
        memo += "FIM";
        kovatest::writeLongMemoSample(fixtures + "/legacy/sample2010.mdb", "long.mdb",
                                      "Estudo de alocação negociada do Alto Banabuiú", memo);
        const auto characters = std::count_if(memo.begin(), memo.end(), [](char c) { return (c & 0xc0) != 0x80; });
        std::printf("a memo of %ld characters\n", static_cast<long>(characters));
        const std::string program = KOVA_MDB_QUERY;
        const std::string select = "select Nome from DefGerais where Descricao ";
        std::vector<Run> memoRuns = {
            {"select Descricao from DefGerais", query(program, "long.mdb", "select Descricao from DefGerais", memo + "\n"), -1, {}},
            {"... like '%Estudo%alocação%Banabuiú.%FIM'",
             query(program, "long.mdb", select + "like '%Estudo%alocação%Banabuiú.%FIM'", "Alto Banabuiú\n"), 0, {}},
            {"... like '%Estudo%alocação%Orós%FIM' (no match)",
             query(program, "long.mdb", select + "like '%Estudo%alocação%Orós%FIM'", ""), 0, {}},
            {"... ilike '%ESTUDO%ALOCAÇÃO%BANABUIÚ.%fim'",
             query(program, "long.mdb", select + "ilike '%ESTUDO%ALOCAÇÃO%BANABUIÚ.%fim'", "Alto Banabuiú\n"), 0, {}},
            {"... like '%' + 40 000 '_' + 'Z%' (no match)",
             query(program, "long.mdb", select + "like '%" + std::string(40000, '_') + "Z%'", ""), 0, {}},
            {"... like '%o' + 40 000 '_' + 'Z%' (no match)",
             query(program, "long.mdb", select + "like '%o" + std::string(40000, '_') + "Z%'", ""), 0, {}},
        };
        timeInTurn(memoRuns);

        const std::string letters(1130000, 'a');
        kovatest::writeLongMemoSample(fixtures + "/legacy/sample2010.mdb", "letters.mdb",
                                      "Estudo de alocação negociada do Alto Banabuiú", letters);
        std::string alternate;
        for (int i = 0; i < 2500; ++i) alternate += "a_";
        std::vector<Run> letterRuns = {
            {"select Descricao from DefGerais (1 130 000 a)",
             query(program, "letters.mdb", "select Descricao from DefGerais", letters + "\n"), -1, {}},
            {"... like '%' + 5 000 'a' + 'b%' (no match)",
             query(program, "letters.mdb", select + "like '%" + std::string(5000, 'a') + "b%'", ""), 0, {}},
            {"... like '%' + 2 500 'a_' + 'b%' (no match)",
             query(program, "letters.mdb", select + "like '%" + alternate + "b%'", ""), 0, {}},
        };
        std::printf("\n");
        timeInTurn(letterRuns);

        std::vector<Run> importRuns;
        for (const std::string generation : {"2010", "2013"}) {
            const int other = argc == 2 ? static_cast<int>(importRuns.size()) + 1 : -1;
            importRuns.push_back({"import of sample" + generation + " through this mdb-query", import(program, generation), other, {}});
            if (argc == 2) importRuns.push_back({"import of sample" + generation + " through " + argv[1], import(argv[1], generation), -1, {}});
        }
        std::printf("\n");
        timeInTurn(importRuns);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench-mdb-query: %s\n", e.what());
        exitCode = 1;
    }
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(work, ignored);
    return exitCode;
}
