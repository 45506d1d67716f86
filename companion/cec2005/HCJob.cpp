/*
 * Carves every job array out of a few flat vectors: five per-component scalars, three vector rows
 * per component and one dimension-by-dimension matrix per component, each reached through pointer
 * tables.
 */
#include <cec2005/HCJob.h>

#include <cstddef>

HCJob::HCJob(int functionCount, int dimension)
    : functionCount(functionCount),
      dimension(dimension),
      perComponent(5 * static_cast<std::size_t>(functionCount)),
      vectorValues(3 * static_cast<std::size_t>(functionCount) * dimension),
      vectorRows(3 * static_cast<std::size_t>(functionCount)),
      matrixValues(static_cast<std::size_t>(functionCount) * dimension * dimension),
      matrixRows(static_cast<std::size_t>(functionCount) * dimension),
      matrices(functionCount) {
    const std::size_t m = functionCount;
    const std::size_t d = dimension;
    // Five consecutive blocks of m doubles: with m = 10, componentBiases starts at offset 10 and
    // componentWeights at 40.
    sigmas = perComponent.data();
    componentBiases = sigmas + m;
    lambdas = componentBiases + m;
    maxValues = lambdas + m;
    componentWeights = maxValues + m;
    for (std::size_t v = 0; v < vectorRows.size(); ++v) vectorRows[v] = vectorValues.data() + v * d;
    // Rows 0 to m-1 are shifts, m to 2m-1 shifted, 2m to 3m-1 rotated.
    shifts = vectorRows.data();
    shifted = shifts + m;
    rotated = shifted + m;
    for (std::size_t r = 0; r < matrixRows.size(); ++r) matrixRows[r] = matrixValues.data() + r * d;
    for (std::size_t i = 0; i < m; ++i) matrices[i] = matrixRows.data() + i * d;
    rotations = matrices.data();
}

HCJob::~HCJob() = default;
