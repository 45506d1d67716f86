#pragma once

#include "importer/gen2010/ElementBdIdFactory.h"
#include "importer/gen2010/ElementProjectManagerFactory.h"
#include "importer/gen2010/JunctionProjectManager.h"
#include "importer/gen2010/SceneryProjectManager.h"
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
    static constexpr const char* junctionQuery = "0 select * from Pontos where Tipo = 1";
    static constexpr const char* natFlowQuery = "1 select Pto, U from Vazao";

    // The general row: a start in startMonth/startYear; statesOn in the generation's own sense.
    static std::string generalRow(int tactical, bool statesOn, int years, int startYear, int startMonth) {
        return "INSERT INTO DefGerais VALUES (" + std::to_string(tactical) + ", " + (statesOn ? "0" : "1") + ", 'P', " +
               std::to_string(years) + ", " + std::to_string(startYear) + ", " + std::to_string(startMonth) +
               ", 'd', '2010-05-20 11:00:00');";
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
};

struct Gen2013 {
    static constexpr int generation = 2013;
    using Scenery = Brenmoor2013::SceneryProjectManager;
    using BdIds = Brenmoor2013::ElementBdIdFactory;
    using Loaders = Brenmoor2013::ElementProjectManagerFactory;
    using Junctions = Brenmoor2013::JunctionProjectManager;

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
    static constexpr const char* junctionQuery = "0 select NumPonto, Nome, Coord_X, Coord_Y from Tk_Pas_FEA";
    static constexpr const char* natFlowQuery = "1 select NumPto, Valor from BrnVazNat ";

    // The start date is stored on the 15th with a time of day, as the sample project stores its own.
    static std::string generalRow(int tactical, bool statesOn, int years, int startYear, int startMonth) {
        char start[32];
        std::snprintf(start, sizeof start, "%04d-%02d-15 10:00:00", startYear, startMonth);
        return "INSERT INTO Tk_Gerais VALUES (1, 'P', 'd', 3, 'R', '" + std::string(start) + "', " +
               std::to_string(years) + ", 'Mensal', " + std::to_string(tactical) + ", " + (statesOn ? "1" : "0") +
               ", '2013-06-14 16:05:00');";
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
};

using Generations = ::testing::Types<Gen2010, Gen2013>;  // an alias: the macro would split on the comma
}  // namespace kovatest
