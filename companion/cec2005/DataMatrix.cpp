/*
 * Builds a matrix as one contiguous block of values plus a pointer to the start of each row.
 */
#include <cec2005/DataMatrix.h>

#include <cstddef>

DataMatrix::DataMatrix(int rowCount, int columns)
    : values(static_cast<std::size_t>(rowCount) * columns), rows(rowCount) {
    for (int r = 0; r < rowCount; ++r)
        rows[r] = values.data() + static_cast<std::size_t>(r) * columns;
}
