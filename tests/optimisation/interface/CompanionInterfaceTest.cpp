// The delivered modules call only the companion operations of its published interface: a user drops
// them into a framework that offers exactly those. Read from the modules' objects with nm (built
// without inlining, so inline companion operations stay visible): every symbol they use or emit
// that belongs to a companion class, or that the companion library defines, must be in
// companion-operations.txt. Calls through a virtual slot leave no symbol, so they are not seen.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// The standard output of nm with the options and files given; a failing nm fails the test.
std::string nm(const std::string& options, const std::vector<std::string>& files) {
    std::string command = quoted(KOVA_NM) + " " + options;
    for (const std::string& file : files) command += " " + quoted(file);
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    std::string out;
    if (pipe != nullptr) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return out;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// A demangled name as the list writes it: the standard library's long spellings shortened.
std::string listed(std::string name) {
    replaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string");
    replaceAll(name, "std::map<std::string, void*, std::less<std::string >, std::allocator<std::pair<std::string const, void*> > >",
               "std::map<std::string, void*>");
    replaceAll(name, "[abi:cxx11]", "");
    return name;
}

// One symbol of nm's output: its type letter and its demangled name.
struct Symbol {
    char type;
    std::string name;
};

std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// nm -C output of files: "<file>:" headers (when there are several files, or members of an
// archive), then lines "<16 hex digits or blanks> <type> <name>".
std::vector<std::pair<std::string, Symbol>> symbolsByFile(const std::vector<std::string>& files,
                                                          const std::string& out) {
    std::vector<std::pair<std::string, Symbol>> symbols;
    std::istringstream lines(out);
    std::string file = files.size() == 1 ? baseName(files[0]) : "";
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 19 && line[16] == ' ' && line[18] == ' ') {
            symbols.push_back({file, Symbol{line[17], listed(line.substr(19))}});
        } else if (!line.empty() && line.back() == ':') {
            file = baseName(line.substr(0, line.size() - 1));
        }
    }
    return symbols;
}

std::vector<std::pair<std::string, Symbol>> symbolsOf(const std::string& options, const std::vector<std::string>& files) {
    return symbolsByFile(files, nm(options, files));
}

// Vtables and type information name a class rather than an operation of it.
bool isClassRecord(const std::string& name) {
    for (const char* prefix : {"vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for ", "construction vtable for "})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// The class an operation belongs to ("Solution" of "Solution::getObjective(int) const"), or "".
std::string classOf(std::string name) {
    for (const char* prefix : {"non-virtual thunk to ", "virtual thunk to ", "guard variable for "})
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::string(prefix).size());
    std::size_t end = 0;
    while (end < name.size() && (std::isalnum(static_cast<unsigned char>(name[end])) || name[end] == '_')) ++end;
    return end > 0 && name.compare(end, 2, "::") == 0 ? name.substr(0, end) : "";
}

bool isDefined(char type) {
    return std::string("TWVDBRu").find(type) != std::string::npos;
}

// The companion: the classes it defines anything of (the delivery's own classes and the standard
// library's left out), and every name it defines.
struct Companion {
    std::set<std::string> classes;
    std::set<std::string> names;
};

Companion companion(const std::vector<std::pair<std::string, Symbol>>& delivered) {
    std::set<std::string> deliveredClasses{"std", "__gnu_cxx"};
    for (const auto& [file, symbol] : delivered)
        if (symbol.type == 'T') deliveredClasses.insert(classOf(symbol.name));
    Companion result;
    for (const auto& [file, symbol] : symbolsOf("-C --defined-only", {KOVA_COMPANION_LIBRARY})) {
        if (!isDefined(symbol.type)) continue;
        result.names.insert(symbol.name);
        const std::string owner = classOf(symbol.name);
        if (!owner.empty() && deliveredClasses.count(owner) == 0) result.classes.insert(owner);
    }
    return result;
}

// Every companion operation the objects use that the list does not hold, with the files using it.
std::map<std::string, std::set<std::string>> unlistedOperations(const std::string& objectList) {
    std::set<std::string> allowed;
    for (const std::string& line : linesOf(KOVA_LISTED_OPERATIONS))
        if (line[0] != '#') allowed.insert(line);
    const std::vector<std::string> objects = linesOf(objectList);
    const auto used = symbolsOf("-C", objects);
    const auto delivered = symbolsOf("-C", linesOf(KOVA_DELIVERED_OBJECTS));
    const Companion framework = companion(delivered);
    std::map<std::string, std::set<std::string>> unlisted;
    for (const auto& [file, symbol] : used) {
        // Used (undefined here) or emitted here from a companion header (weak: inline code).
        if (std::string("UWVwvu").find(symbol.type) == std::string::npos || isClassRecord(symbol.name)) continue;
        const bool isCompanions = framework.classes.count(classOf(symbol.name)) != 0 ||
                                  (symbol.type == 'U' && framework.names.count(symbol.name) != 0);
        if (isCompanions && allowed.count(symbol.name) == 0) unlisted[symbol.name].insert(file);
    }
    return unlisted;
}

std::string describe(const std::map<std::string, std::set<std::string>>& unlisted) {
    std::string text;
    for (const auto& [name, files] : unlisted) {
        text += "  " + name + " (";
        for (const std::string& file : files) text += (text.back() == '(' ? "" : ", ") + file;
        text += ")\n";
    }
    return text;
}

TEST(CompanionInterfaceTest, DeliveredModulesCallOnlyListedOperations) {
    const auto unlisted = unlistedOperations(KOVA_DELIVERED_OBJECTS);
    EXPECT_TRUE(unlisted.empty()) << "companion operations outside the published interface:\n" << describe(unlisted);
}

TEST(CompanionInterfaceTest, AnUnlistedCallIsNamed) {
    const auto unlisted = unlistedOperations(KOVA_FIXTURE_OBJECTS);
    std::set<std::string> names;
    for (const auto& entry : unlisted) names.insert(entry.first);
    EXPECT_EQ(names, (std::set<std::string>{"Problem::getSolutionType()", "Ranking::computeRanks(SolutionSet*)",
                                            "Solution::getRank() const", "ProblemFactory::getProblem(std::string const&)",
                                            "Settings::Settings(std::string)"}))
        << describe(unlisted);
}
}  // namespace
