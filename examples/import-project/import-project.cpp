// Plays the host: imports one legacy project and prints what it became.
//
//   import-project 2010|2013 DATABASE [QUERY_PROGRAM]
//
// Standard output: one JSON document, {"code", "message", "scenario"}; the scenario is null for
// every code but 3 (the format is in the README). Standard error: the import's progress.
// Exit status: 0 when the import returned a result, whatever its code; 1 when it failed with an
// error (the message goes to standard error); 2 for bad arguments.
// The importer works in the current directory: it writes and removes its two work files,
// script.sh and query-result.txt, there and nothing else, one import at a time (a second one in
// the same directory fails at once).
#include <importer/BrenmoorProjectLoader.h>

#include <Calendar.h>
#include <Link.h>
#include <Node.h>
#include <PriorityReservoirSettings.h>
#include <PriorityScenario.h>
#include <PrioritySettings.h>
#include <Reservoir.h>
#include <Serie.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {
using Json = nlohmann::ordered_json;

const char* const usage = "usage: import-project 2010|2013 DATABASE [QUERY_PROGRAM]\n"
                          "  QUERY_PROGRAM defaults to " KOVA_QUERY_PROGRAM "\n";

// The dates of each interval met, with their month keys ("mm/yyyy"). Most series share the
// scenario's interval, so its dates are stepped through once rather than once per series.
class Months {
public:
    const std::vector<std::pair<Date, std::string>>& of(const Interval& interval) {
        for (const auto& [known, dates] : intervals) {
            if (known == interval) return dates;
        }
        std::vector<std::pair<Date, std::string>> dates;
        for (Date date = interval.getBegin(); date <= interval.getEnd(); date += Calendar::incInterval(date, interval))
            dates.emplace_back(date, date.toString("%m/%Y"));
        return intervals.emplace_back(interval, std::move(dates)).second;
    }

private:
    std::deque<std::pair<Interval, std::vector<std::pair<Date, std::string>>>> intervals;  // keeps references valid
};

// The series' values over its own interval, keyed by month. The months come in order, so each is
// appended: the ordered object's own insert searches all keys before it, which made long series
// quadratic. A repeated month keeps its first place and its last value, as that insert does.
Json seriesValues(const Serie& serie, Months& months) {
    const std::vector<std::pair<Date, std::string>>& dates = months.of(serie.getInterval());
    Json::object_t values;
    values.reserve(dates.size());
    for (const auto& [date, month] : dates) {
        const double value = serie.getValue(date);
        if (!values.empty() && values.back().first == month) values.back().second = value;
        else values.emplace_back(month, value);
    }
    return Json(std::move(values));
}

Json linkIds(const std::vector<std::shared_ptr<Link>>& links) {
    Json ids = Json::array();
    for (const auto& link : links) ids.push_back(link->id);
    return ids;
}

Json nodeId(const std::weak_ptr<Node>& end) {
    const std::shared_ptr<Node> node = end.lock();
    return node ? Json(node->id) : Json(nullptr);
}

Json element(const Scenario& scenario, const Element& element, Months& months) {
    Json out;
    out["id"] = element.id;
    out["type"] = static_cast<int>(element.elementType.getCode());
    out["name"] = element.getName();
    if (const auto* node = dynamic_cast<const Node*>(&element)) {
        out["x"] = node->getX();
        out["y"] = node->getY();
        out["upstream"] = linkIds(node->getUpstreamLinks());
        out["downstream"] = linkIds(node->getDownstreamLinks());
    }
    if (const auto* link = dynamic_cast<const Link*>(&element)) {
        out["from"] = nodeId(link->upstream);
        out["to"] = nodeId(link->downstream);
        out["bidirectional"] = link->isBidirectional();
    }
    const auto settings = std::dynamic_pointer_cast<PrioritySettings>(scenario.settingsManager->getSettings(element.id));
    if (settings) {
        out["priority"] = settings->priority;
        out["statePriorities"] = Json::array();
        for (const auto& pair : settings->getPrioritySeries()) out["statePriorities"].push_back(pair.first);
    }
    if (const auto* reservoir = dynamic_cast<const Reservoir*>(&element)) {
        const ReservoirInfo info = reservoir->getReservoirInfo();
        const auto reservoirSettings = std::dynamic_pointer_cast<PriorityReservoirSettings>(settings);
        out["reservoir"] = {{"maximumVolume", info.maximumVolume},
                            {"minimumVolume", info.minimumVolume},
                            {"initialVolume", info.initialVolume},
                            {"cav", info.cav},
                            {"hydrologicalSystem", reservoirSettings && reservoirSettings->getIsHydrologicalStateSystem()}};
    }
    out["series"] = Json::array();
    if (element.inputSeries) {
        for (const auto& [type, serie] : element.inputSeries->series) {
            if (!serie) continue;
            out["series"].push_back({{"type", static_cast<int>(type)},
                                     {"unit", static_cast<int>(serie->getUnit().getCode())},
                                     {"values", seriesValues(*serie, months)}});
        }
    }
    if (settings) {
        out["stateSeries"] = Json::array();
        for (const auto& [priority, serie] : settings->getPrioritySeries()) {
            out["stateSeries"].push_back({{"priority", priority}, {"values", serie ? seriesValues(*serie, months) : Json::object()}});
        }
    }
    return out;
}

Json scenarioSummary(const Scenario& scenario) {
    Json out;
    out["name"] = scenario.getName();
    out["interval"] = {{"begin", scenario.getInterval().getBegin().toString("%d/%m/%Y")},
                       {"end", scenario.getInterval().getEnd().toString("%d/%m/%Y")}};
    if (const auto* priorityScenario = dynamic_cast<const PriorityScenario*>(&scenario)) {
        const auto states = priorityScenario->getHydrologicalStateConfiguration();
        out["states"] = {{"type", static_cast<int>(states->getCurrentHydrologicalStateType().getCode())},
                         {"xValues", states->getXValues()}};
    }
    out["elements"] = Json::array();
    Months months;
    for (const auto& each : scenario.getElements()) out["elements"].push_back(element(scenario, *each, months));
    return out;
}

// One line on standard error, rewritten at every tick.
bool showProgress(long value, long total) {
    std::cerr << "\rImporting: step " << value << " of " << total << std::flush;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << usage;
        return 2;
    }
    const std::string generation = argv[1];
    if (generation != "2010" && generation != "2013") {
        std::cerr << usage;
        return 2;
    }
    const std::string database = argv[2];
    const std::string queryProgram = argc == 4 ? argv[3] : KOVA_QUERY_PROGRAM;

    SceneryProjectManagerRet result;
    try {
        result = generation == "2010" ? BrenmoorProjectLoader::load2010(queryProgram, database, showProgress)
                                      : BrenmoorProjectLoader::load2013(queryProgram, database, showProgress);
    } catch (const std::exception& e) {
        std::cerr << "\nimport-project: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "\n";

    Json summary;
    summary["code"] = result.code;
    summary["message"] = result.message;
    summary["scenario"] = result.scenario ? scenarioSummary(*result.scenario) : Json(nullptr);
    // Legacy names are UTF-8; a stray byte is replaced rather than failing the whole summary.
    std::cout << summary.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return 0;
}
