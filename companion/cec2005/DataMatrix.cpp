#include <cec2005/DataMatrix.h>

#include <cstddef>

DataMatrix::DataMatrix(int rowCount, int columns)
    : columns(columns), values(static_cast<std::size_t>(rowCount) * columns), rows(rowCount) {
    for (int r = 0; r < rowCount; ++r)
        rows[r] = values.data() + static_cast<std::size_t>(r) * columns;
}

void DataMatrix::setIdentity() {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) rows[r][c] = (static_cast<int>(r) == c) ? 1.0 : 0.0;
    }
}
