#pragma once

#include "importer/gen2010/DemandProjectManager.h"
#include "importer/gen2010/ElementBdIdFactory.h"
#include "importer/gen2010/ElementProjectManagerFactory.h"
#include "importer/gen2010/JunctionProjectManager.h"
#include "importer/gen2010/SceneryProjectManager.h"
#include "importer/gen2013/DemandProjectManager.h"
#include "importer/gen2013/ElementBdIdFactory.h"
#include "importer/gen2013/ElementProjectManagerFactory.h"
#include "importer/gen2013/JunctionProjectManager.h"
#include "importer/gen2013/SceneryProjectManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// The two database generations as data, for typed tests that run one body on both:
// TYPED_TEST_SUITE(SomeTest, kovatest::Generations). Each names the generation's classes and
// writes the rows of its tables, so a test body reads the same for both.
namespace kovatest {
struct Gen2010 {
    static constexpr int generation = 2010;
    using Scenery = Brenmoor2010::SceneryProjectManager;
    using BdIds = Brenmoor2010::ElementBdIdFactory;
    using Loaders = Brenmoor2010::ElementProjectManagerFactory;
    using Junctions = Brenmoor2010::JunctionProjectManager;
    using Demands = Brenmoor2010::DemandProjectManager;

    // Rows of the point tables (Pontos: Tipo 2 reservoir, 3 demand, 1 junction).
    static std::string junctionRow(const std::string& id, const std::string& name, const std::string& x,
                                   const std::string& y) {
        return "INSERT INTO Pontos VALUES (" + id + ", '" + name + "', 1, " + x + ", " + y + ", 'M');";
    }
    static std::string reservoirRow(const std::string& id, const std::string& name, const std::string& x,
                                    const std::string& y) {
        return "INSERT INTO Pontos VALUES (" + id + ", '" + name + "', 2, " + x + ", " + y + ", 'M');";
    }
    static std::string demandRow(const std::string& id, const std::string& name, const std::string& x,
                                 const std::string& y) {
        return "INSERT INTO Pontos VALUES (" + id + ", '" + name + "', 3, " + x + ", " + y + ", 'M');";
    }
    // One natural-flow row; rows of one point come back in insertion order.
    static std::string natFlowRow(const std::string& id, const std::string& value) {
        return "INSERT INTO Vazao VALUES (" + id + ", 2000, 1, " + value + ");";
    }
    // One demand value of a state (month-indexed: a demand's rows of a state come January first)
    // and one priority row.
    static std::string demandSerieRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO DemEH VALUES (" + id + ", " + std::to_string(state) + ", 0, " + value + ");";
    }
    static std::string demandPriorityRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO DemPriorEH VALUES (" + id + ", " + std::to_string(state) + ", " + value + ");";
    }
    static constexpr const char* junctionQuery = "0 select * from Pontos where Tipo = 1";
    static constexpr const char* demandQuery = "0 select * from Pontos where Tipo = 3";
    static constexpr const char* natFlowQuery = "1 select Pto, U from Vazao";
    // The demand loader's queries: per-state priorities only in the default state mode, one
    // demand query per state, and the natural flow only when the node step found demand rows.
    static std::vector<std::string> demandQueries(bool hasDemands, bool defaultMode, int states) {
        std::vector<std::string> queries = {"1 select Dem, Demd from DemEH where EstHidr = 1", demandQuery};
        if (hasDemands) queries.push_back(natFlowQuery);
        queries.push_back("0 select Dem, Demr from DemPriorEH where EstHidr = 1");
        if (defaultMode) queries.push_back("0 select Dem, Demr from DemPriorEH");
        for (int state = 1; state <= states; ++state)
            queries.push_back("0 select Dem, Demd from DemEH where EstHidr = " + std::to_string(state));
        return queries;
    }

    // The general row: a start in startMonth/startYear; statesOn in the generation's own sense.
    static std::string generalRow(int tactical, bool statesOn, int years, int startYear, int startMonth) {
        return "INSERT INTO DefGerais VALUES (" + std::to_string(tactical) + ", " + (statesOn ? "0" : "1") + ", 'P', " +
               std::to_string(years) + ", " + std::to_string(startYear) + ", " + std::to_string(startMonth) +
               ", 'd', '2010-05-20 11:00:00');";
    }
    // A general row of one year from 01/2000 with the two flags as written, in their own columns.
    static std::string flagsRow(const std::string& tactical, const std::string& statesFlag) {
        return "INSERT INTO DefGerais VALUES (" + tactical + ", " + statesFlag + ", 'P', 1, 2000, 1, 'd', NULL);";
    }
    static std::string boundaryRow(int state, const std::string& value) {
        return "INSERT INTO FrontEH VALUES (" + std::to_string(state) + ", " + value + ");";
    }
    // What the driver sends before the legacy ids: general row and, with states on, boundaries.
    static std::vector<std::string> generalQueries(bool statesOn) {
        std::vector<std::string> queries = {"0 select * from DefGerais"};
        if (statesOn) queries.push_back("0 select * from FrontEH");
        return queries;
    }
    static std::vector<std::string> idQueries() {
        return {"1 select NumNo from Pontos where Tipo = 2", "1 select NumNo from Pontos where Tipo = 3",
                "1 select NumNo from Pontos where Tipo = 1", "1 select NumLnk from Links"};
    }

    // The reservoir loader's general query (the natural flow follows only when it has rows), and
    // the queries of its later steps: per-state priorities only in the default state mode, then
    // one target query per state.
    static constexpr const char* reservoirQuery = "0 select * from Pontos where Tipo = 2";
    static std::vector<std::string> reservoirStepQueries(bool statesOn, unsigned int states) {
        std::vector<std::string> queries = {"0 select * from Res", "0 select * from ResSubsist", "1 select * from ResAVN",
                                            "0 select Res, Evap from ResEvap",
                                            "1 select Res, Oprr from ResVmetaEH where EstHidr = 1",
                                            "0 select Res, Oprp from ResPriorEH where EstHidr = 1"};
        if (statesOn) queries.push_back("0 select Res, Oprp from ResPriorEH");
        for (unsigned int state = 1; state <= states; ++state)
            queries.push_back("0 select Res, Oprr from ResVmetaEH where EstHidr = " + std::to_string(state));
        return queries;
    }
    static std::vector<std::string> linkQueries() {
        return {"0 select Lnk, Cmax from LinksCmaxEH where EstHidr = 1", "0 select * from LinksDados",
                "0 select * from Links"};
    }
};

struct Gen2013 {
    static constexpr int generation = 2013;
    using Scenery = Brenmoor2013::SceneryProjectManager;
    using BdIds = Brenmoor2013::ElementBdIdFactory;
    using Loaders = Brenmoor2013::ElementProjectManagerFactory;
    using Junctions = Brenmoor2013::JunctionProjectManager;
    using Demands = Brenmoor2013::DemandProjectManager;

    static std::string junctionRow(const std::string& id, const std::string& name, const std::string& x,
                                   const std::string& y) {
        return "INSERT INTO Tk_Pas_FEA VALUES (" + id + ", '" + name + "', " + x + ", " + y + ");";
    }
    // Volumes 100 / 10 / 50, in the hydrological-state system.
    static std::string reservoirRow(const std::string& id, const std::string& name, const std::string& x,
                                    const std::string& y) {
        return "INSERT INTO Tk_Res_FEA VALUES (" + id + ", '" + name + "', " + x + ", " + y +
               ", 100.0, 10.0, 50.0, 1, 'M', 'R');";
    }
    static std::string demandRow(const std::string& id, const std::string& name, const std::string& x,
                                 const std::string& y) {
        return "INSERT INTO Tk_Dem_FEA VALUES (" + id + ", '" + name + "', " + x + ", " + y + ", 'U');";
    }
    static std::string natFlowRow(const std::string& id, const std::string& value) {
        return "INSERT INTO BrnVazNat VALUES (" + id + ", '2000-01-01', " + value + ");";
    }
    // Rows in time order.
    static std::string demandSerieRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO BrnDemDemSC VALUES (" + id + ", " + std::to_string(state) + ", '2000-01-01', " + value + ");";
    }
    static std::string demandPriorityRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO BrnDemPrior VALUES (" + id + ", " + std::to_string(state) + ", " + value + ");";
    }
    static constexpr const char* junctionQuery = "0 select NumPonto, Nome, Coord_X, Coord_Y from Tk_Pas_FEA";
    static constexpr const char* demandQuery = "0 select NumPonto, Nome, Coord_X, Coord_Y from Tk_Dem_FEA";
    static constexpr const char* natFlowQuery = "1 select NumPto, Valor from BrnVazNat ";
    static std::vector<std::string> demandQueries(bool hasDemands, bool defaultMode, int states) {
        std::vector<std::string> queries = {"1 select NumPto, Valor from BrnDemDemSC where EstHidr = 1", demandQuery};
        if (hasDemands) queries.push_back(natFlowQuery);
        queries.push_back("0 select NumPto, Valor from BrnDemPrior where EstHidr = 1");
        if (defaultMode) queries.push_back("0 select NumPto, Valor from BrnDemPrior");
        for (int state = 1; state <= states; ++state)
            queries.push_back("0 select NumPto, Valor from BrnDemDemSC where EstHidr = " + std::to_string(state));
        return queries;
    }

    // The start date is stored on the 15th with a time of day, as the sample project stores its own.
    static std::string generalRow(int tactical, bool statesOn, int years, int startYear, int startMonth) {
        char start[32];
        std::snprintf(start, sizeof start, "%04d-%02d-15 10:00:00", startYear, startMonth);
        return "INSERT INTO Tk_Gerais VALUES (1, 'P', 'd', 3, 'R', '" + std::string(start) + "', " +
               std::to_string(years) + ", 'Mensal', " + std::to_string(tactical) + ", " + (statesOn ? "1" : "0") +
               ", '2013-06-14 16:05:00');";
    }
    static std::string flagsRow(const std::string& tactical, const std::string& statesFlag) {
        return "INSERT INTO Tk_Gerais VALUES (1, 'P', 'd', 3, 'R', '2000-01-15 10:00:00', 1, 'Mensal', " + tactical +
               ", " + statesFlag + ", NULL);";
    }
    static std::string boundaryRow(int state, const std::string& value) {
        return "INSERT INTO BrnFrontEH VALUES (" + std::to_string(state) + ", " + value + ", 'E');";
    }
    static std::vector<std::string> generalQueries(bool statesOn) {
        std::vector<std::string> queries;
        if (statesOn) queries.push_back("0 select * from BrnFrontEH");
        return queries;
    }
    static std::vector<std::string> idQueries() {
        return {"1 select NumPonto from Tk_Res_FEA", "1 select NumPonto from Tk_Dem_FEA",
                "1 select NumPonto from Tk_Pas_FEA", "1 select UID from Tk_Lnk_FEA"};
    }

    // The natural flow always follows the general query here.
    static constexpr const char* reservoirQuery =
        "0 select NumPonto, Nome, Coord_X, Coord_Y, VolMax, VolMin, VolIni, Subsist from Tk_Res_FEA";
    static std::vector<std::string> reservoirStepQueries(bool statesOn, unsigned int states) {
        std::vector<std::string> queries = {"1 select * from BrnResCAV", "0 select NumPto, Valor from BrnResEvap",
                                            "1 select NumPto, Valor from BrnResVmetaSC where EstHidr = 1",
                                            "0 select NumPto, Valor from BrnResPrior where EstHidr = 1"};
        if (statesOn) queries.push_back("0 select NumPto, Valor from BrnResPrior");
        for (unsigned int state = 1; state <= states; ++state)
            queries.push_back("0 select NumPto, Valor from BrnResVmetaSC where EstHidr = " + std::to_string(state));
        return queries;
    }
    static std::vector<std::string> linkQueries() {
        return {"0 select NumLnk, Valor from BrnLnkCmaxSC where EstHidr = 1",
                "0 select UID, Nome, NoIni, NoFim, Coef, Cmin from Tk_Lnk_FEA"};
    }
};

using Generations = ::testing::Types<Gen2010, Gen2013>;  // an alias: the macro would split on the comma
}  // namespace kovatest
