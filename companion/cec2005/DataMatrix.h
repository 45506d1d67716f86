#pragma once

#include <vector>

// A rows x columns matrix in one block, reachable as double** by the suite's readers and
// operations. Moving keeps the row pointers valid; copying is not offered.
class DataMatrix {
public:
    DataMatrix(int rows, int columns);
    DataMatrix(DataMatrix&&) = default;
    DataMatrix& operator=(DataMatrix&&) = default;

    double** data() { return rows.data(); }
    double* operator[](int row) { return rows[row]; }

private:
    std::vector<double> values;
    std::vector<double*> rows;
};
