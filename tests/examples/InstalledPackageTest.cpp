#include "tests/examples/RunProgram.h"
#include "tests/importer/support/LegacyDatabase.h"
#include "tests/support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace kovatest;

class InstalledPackageTest : public ScratchDir {};

// The host finds the two entry points in the plug-in's dynamic symbol table; a program built
// against the Part's two-parameter query found none after it had become a member with three.
TEST_F(InstalledPackageTest, PluginExportsTheEntryPointsAndThePartsQuery) {
    const ProgramRun run = runProgram({"nm", "-D", "--defined-only", "-C", KOVA_IMPORTER_LIBRARY}, dir());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" T BrenmoorProjectLoader::load2013(std::"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" T BrenmoorProjectLoader::load2010(std::"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" T BrenmoorProjectManager::query(std::__cxx11::basic_string<char, std::char_traits<char>, "
                           "std::allocator<char> > const&, bool)\n"),
              std::string::npos) << run.out;
}

// The example builds on its own, as a user's program would, against a fresh installation found
// through find_package(Kova), and imports a sample project with the installed query program.
TEST_F(InstalledPackageTest, ProgramBuiltAgainstTheInstallationImportsASample) {
    const std::string prefix = (dir() / "prefix").string();
    const std::string build = (dir() / "build").string();
    const ProgramRun install = runProgram({KOVA_CMAKE, "--install", KOVA_BINARY_DIR, "--prefix", prefix}, dir());
    ASSERT_EQ(install.status, 0) << install.err;
    // A program that calls only the entry points does not load the host library itself: the
    // installed plug-in must find it.
    const ProgramRun pluginLibraries = runProgram({"ldd", prefix + "/lib/libkova-brenmoor-project.so"}, dir());
    EXPECT_NE(pluginLibraries.out.find("libkova-qt.so => " + prefix + "/"), std::string::npos) << pluginLibraries.out;

    std::vector<std::string> configure = {KOVA_CMAKE, "-S", std::string(KOVA_SOURCE_DIR) + "/examples/import-project",
                                          "-B", build, "-DCMAKE_PREFIX_PATH=" + prefix,
                                          "-DCMAKE_CXX_COMPILER=" KOVA_CXX_COMPILER};
    // A sanitized installation needs its runtime linked into the program first.
    if (std::string(KOVA_SANITIZE_FLAGS) != "") {
        configure.push_back("-DCMAKE_CXX_FLAGS=" KOVA_SANITIZE_FLAGS);
        configure.push_back("-DCMAKE_EXE_LINKER_FLAGS=" KOVA_SANITIZE_FLAGS);
    }
    const ProgramRun configured = runProgram(configure, dir());
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
    const ProgramRun built = runProgram({KOVA_CMAKE, "--build", build}, dir());
    ASSERT_EQ(built.status, 0) << built.out << built.err;

    const std::string program = build + "/import-project";
    const ProgramRun libraries = runProgram({"ldd", program}, dir());
    EXPECT_NE(libraries.out.find("libkova-brenmoor-project.so => " + prefix + "/"), std::string::npos) << libraries.out;
    EXPECT_EQ(libraries.out.find(KOVA_BINARY_DIR), std::string::npos) << libraries.out;
    EXPECT_NE(runProgram({program}, dir()).err.find("defaults to " + prefix + "/bin/mdb-query"), std::string::npos);

    const ProgramRun imported = runProgram({program, "2013", fixturePath("legacy/sample2013.mdb")}, dir());
    ASSERT_EQ(imported.status, 0) << imported.err;
    const nlohmann::json summary = nlohmann::json::parse(imported.out);
    EXPECT_EQ(summary["code"], 3);
    EXPECT_EQ(summary["scenario"]["elements"].size(), 18u);
}
}  // namespace
