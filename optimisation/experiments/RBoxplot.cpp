/*
 * Generates R box-plot scripts. generateScripts makes the R directory when it is missing, then
 * opens one script per indicator of the report and hands it to writeScript. writeScript emits the
 * postscript device call, a qIndicator function that scans each algorithm's values and draws the
 * box plot, the page grid, and one qIndicator call per problem. rName, rString and rFormat turn
 * names into R variable names, R string contents and printf-safe file names.
 */
#include "optimisation/experiments/RBoxplot.h"

#include <ExperimentReport.h>
#include <FileUtils.h>

#include <fstream>
#include <iostream>
#include <ostream>
#include <set>

namespace {
void printLine(const std::string& line) {
    std::cout << (line + '\n') << std::flush;
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters, digits, "." and "_", starting with a letter or with a "." not followed by a digit, and
// no reserved word. Non-ASCII letters are left to backquotes, which R reads in every locale.
bool isSyntacticName(const std::string& text) {
    static const std::set<std::string> reserved = {"if", "else", "repeat", "while", "function", "for", "in", "next",
        "break", "TRUE", "FALSE", "NULL", "Inf", "NaN", "NA", "NA_integer_", "NA_real_", "NA_complex_",
        "NA_character_", "..."};
    if (text.empty() || reserved.count(text) == 1) {
        return false;
    }
    // A leading "." counts only when no digit follows it, since ".5" reads as a number in R; a
    // lone "." passes.
    if (!isAsciiLetter(text[0]) && !(text[0] == '.' && !(text.size() > 1 && isAsciiDigit(text[1])))) {
        return false;
    }
    for (char c : text) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '.' && c != '_') {
            return false;
        }
    }
    // "..1", "..2", ... name the arguments of a "..." call.
    if (text.size() > 2 && text[0] == '.' && text[1] == '.') {
        bool isDotDotNumber = true;
        for (std::size_t i = 2; i < text.size(); ++i) {
            isDotDotNumber = isDotDotNumber && isAsciiDigit(text[i]);
        }
        if (isDotDotNumber) {
            return false;
        }
    }
    return true;
}

// text as an R variable name: unchanged when syntactic, otherwise in backquotes.
std::string rName(const std::string& text) {
    if (isSyntacticName(text)) {
        return text;
    }
    std::string quoted = "`";
    for (char c : text) {
        // Inside backquotes R reads a backslash as an escape, so a backquote or backslash gets one
        // before it: "a`b" becomes `a\`b`.
        if (c == '`' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "`";
}

// text as the inside of an R string in double quotes.
std::string rString(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// R reads the file name of a one-file-per-page device (onefile=FALSE, one page or many) as a printf
// format: "%" must be doubled.
std::string rFormat(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '%') {
            escaped += '%';
        }
        escaped += c;
    }
    return escaped;
}

void writeScript(std::ostream& out, int rows, int columns, const std::vector<std::string>& problems,
    const std::string& prefix, const std::string& indicator, bool notch, const std::vector<std::string>& algorithms) {
    const char q = '"';
    // The product is taken in long long so that rows*columns cannot overflow int. With 7 problems
    // on a 2 by 3 grid, 7 > 6, so the name gets "-%d", which R replaces with the page number.
    const bool isOnePage = static_cast<long long>(problems.size()) <= static_cast<long long>(rows) * columns;
    // The suffix is joined after rFormat so that its "%d" stays a single format directive.
    const std::string plotFile = rFormat(prefix + "." + indicator) + (isOnePage ? ".Boxplot.eps" : ".Boxplot-%d.eps");
    out << "postscript(" << q << rString(plotFile) << q
        << ", horizontal=FALSE, onefile=FALSE, height=8, width=12, pointsize=10)\n";
    out << "resultDirectory<-" << q << "../data/" << q << "\n";
    out << "qIndicator <- function(indicator, problem)\n";
    out << "{\n";
    for (const std::string& alg : algorithms) {
        // The variable name is "file" plus the algorithm's name, quoted as a whole when the joined
        // text is not syntactic: "fileNSGA-II" becomes `fileNSGA-II`.
        const std::string file = rName("file" + alg);
        out << file << "<-paste(resultDirectory, " << q << rString(alg) << q << ", sep=" << q << "/" << q << ")\n";
        out << file << "<-paste(" << file << ", problem, sep=" << q << "/" << q << ")\n";
        out << file << "<-paste(" << file << ", indicator, sep=" << q << "/" << q << ")\n";
        out << rName(alg) << "<-scan(" << file << ")\n";
        out << "\n";
    }
    out << "algs<-c(";
    for (std::size_t i = 0; i < algorithms.size(); ++i) {
        out << (i > 0 ? "," : "") << q << rString(algorithms[i]) << q;
    }
    out << ")\n";
    out << "boxplot(";
    // Each vector is passed by position, and the trailing comma leads into names=, so the boxes
    // follow the order of algs.
    for (const std::string& alg : algorithms) {
        out << rName(alg) << ",";
    }
    out << (notch ? "names=algs, notch = TRUE)\n" : "names=algs, notch = FALSE)\n");
    out << "titulo <-paste(indicator, problem, sep=" << q << ":" << q << ")\n";
    out << "title(main=titulo)\n";
    out << "}\n";
    // mfrow sets the grid. Each qIndicator call fills the next cell, and R starts a new page once
    // the grid is full.
    out << "par(mfrow=c(" << rows << "," << columns << "))\n";
    out << "indicator<-" << q << rString(indicator) << q << "\n";
    for (const std::string& problem : problems) {
        out << "qIndicator(indicator, " << q << rString(problem) << q << ")\n";
    }
}
}  // namespace

void RBoxplot::generateScripts(int rows, int columns, std::vector<std::string> problems, std::string prefix,
    bool notch, ExperimentReport* report) {
    const std::string directory = report->experimentDirectory + "/" + "R";
    printLine("R    : " + directory);
    // A result of 0 from existsPath is taken as no such path. The directory is created before any
    // script is opened in it.
    if (FileUtils::existsPath(directory.c_str()) == 0) {
        FileUtils::createDirectory(directory);
        printLine("Creating " + directory + " directory");
    }
    for (const std::string& indicator : report->indicatorNameList) {
        printLine("Indicator: " + indicator);
        const std::string path = directory + "/" + prefix + "." + indicator + ".Boxplot.R";
        // trunc replaces an earlier script of the same name.
        std::ofstream out(path, std::ios::trunc);
        if (!out) {
            std::cerr << "RBoxplot.generateScripts: cannot open " << path << std::endl;
            continue;
        }
        writeScript(out, rows, columns, problems, prefix, indicator, notch, report->algorithmNameList);
        out.close();
        // The stream is checked after close so that a failure while flushing buffered text is
        // reported too.
        if (!out) {
            std::cerr << "RBoxplot.generateScripts: cannot write " << path << std::endl;
        }
    }
}
