#pragma once

#include <string>
#include <vector>

class ExperimentReport;

// Writes one R script per quality indicator of a report, "<experimentDirectory>/R/<prefix>.
// <indicator>.Boxplot.R". Run by Rscript in that directory, a script reads every algorithm's
// values of each problem from "../data/<algorithm>/<problem>/<indicator>" and draws one box plot
// per problem, rows x columns plots to a page, into "<prefix>.<indicator>.Boxplot.eps".
//
// Three departures from the plain script text, each only where the plain text fails in R:
// - more problems than fit on one page (rows x columns) would make every page overwrite the one
//   EPS file, so the pages then go to "<prefix>.<indicator>.Boxplot-<page>.eps", from 1;
// - R reads the EPS file name as a printf format, so a "%" in prefix or indicator is written "%%"
//   (one page or many) and the file keeps the single "%";
// - an algorithm name that is not a syntactic R name (such as "NSGA-II") is written in backquotes
//   where it names an R variable, and a double quote or backslash in a name is escaped inside R
//   strings; ordinary names are written unchanged.
// With an empty algorithm list the script is written all the same; R then fails at the first
// problem, since there is nothing to draw.
class RBoxplot {
public:
    // Scripts that cannot be written are reported on standard error
    // ("RBoxplot.generateScripts: cannot open <path>", or "cannot write"); the next indicator
    // is written all the same. report is only read.
    static void generateScripts(int rows, int columns, std::vector<std::string> problems, std::string prefix,
        bool notch, ExperimentReport* report);
};
