/*
 * Computes the eigenvalues and eigenvectors of a symmetric matrix in two steps that must run in
 * order on the same arrays. tred2 turns V into an orthogonal transform and leaves the tridiagonal
 * form in d and e. tql2 then diagonalises that form with QL rotations and folds each rotation into
 * V. checkEigenSystem tests the result against the original matrix, and minFastSort orders values
 * while carrying an index array along.
 */
#include "optimisation/util/UtilsCMAES.h"

#include <algorithm>
#include <cmath>
#include <iostream>

void UtilsCMAES::tred2(int n, double** V, double* d, double* e) {
    if (n < 1) {
        return;
    }
    // d starts as the last row; each pass below reduces the row held in d and then loads row i - 1
    // into d for the next pass.
    for (int j = 0; j < n; ++j) {
        d[j] = V[n - 1][j];
    }

    // Householder reduction, from the last row up.
    for (int i = n - 1; i > 0; --i) {
        double scale = 0.0;
        double h = 0.0;
        for (int k = 0; k < i; ++k) {
            scale += std::fabs(d[k]);
        }
        // A row that is all zero left of the diagonal needs no reflection; h stays 0, which later
        // skips accumulating this step.
        if (scale == 0.0) {
            e[i] = d[i - 1];
            for (int j = 0; j < i; ++j) {
                d[j] = V[i - 1][j];
                V[i][j] = 0.0;
                V[j][i] = 0.0;
            }
        } else {
            for (int k = 0; k < i; ++k) {
                d[k] /= scale;
                h += d[k] * d[k];
            }
            double f = d[i - 1];
            double g = std::sqrt(h);
            // g gets the sign opposite to f so that f - g adds magnitudes instead of cancelling;
            // e.g. f = 3 and sqrt(h) = 5 give d[i - 1] = 8 rather than -2.
            if (f > 0) {
                g = -g;
            }
            e[i] = scale * g;
            h = h - f * g;
            d[i - 1] = f - g;
            for (int j = 0; j < i; ++j) {
                e[j] = 0.0;
            }

            // Apply the similarity transformation to the remaining columns.
            for (int j = 0; j < i; ++j) {
                f = d[j];
                V[j][i] = f;
                g = e[j] + V[j][j] * f;
                for (int k = j + 1; k <= i - 1; ++k) {
                    g += V[k][j] * d[k];
                    e[k] += V[k][j] * f;
                }
                e[j] = g;
            }
            f = 0.0;
            for (int j = 0; j < i; ++j) {
                e[j] /= h;
                f += e[j] * d[j];
            }
            const double hh = f / (h + h);
            for (int j = 0; j < i; ++j) {
                e[j] -= hh * d[j];
            }
            for (int j = 0; j < i; ++j) {
                f = d[j];
                g = e[j];
                for (int k = j; k <= i - 1; ++k) {
                    V[k][j] -= (f * e[k] + g * d[k]);
                }
                d[j] = V[i - 1][j];
                V[i][j] = 0.0;
            }
        }
        // d[i] holds h for now; the accumulation loop reads it back as d[i + 1] before d is
        // overwritten with the diagonal.
        d[i] = h;
    }

    // Accumulate the transformations.
    for (int i = 0; i < n - 1; ++i) {
        // The diagonal element is parked in the last row while column i is rebuilt as the
        // identity; the final loop reads the last row back into d.
        V[n - 1][i] = V[i][i];
        V[i][i] = 1.0;
        const double h = d[i + 1];
        if (h != 0.0) {
            for (int k = 0; k <= i; ++k) {
                d[k] = V[k][i + 1] / h;
            }
            for (int j = 0; j <= i; ++j) {
                double g = 0.0;
                for (int k = 0; k <= i; ++k) {
                    g += V[k][i + 1] * V[k][j];
                }
                for (int k = 0; k <= i; ++k) {
                    V[k][j] -= g * d[k];
                }
            }
        }
        for (int k = 0; k <= i; ++k) {
            V[k][i + 1] = 0.0;
        }
    }
    for (int j = 0; j < n; ++j) {
        d[j] = V[n - 1][j];
        V[n - 1][j] = 0.0;
    }
    V[n - 1][n - 1] = 1.0;
    e[0] = 0.0;
}

void UtilsCMAES::tql2(int n, double* d, double* e, double** V) {
    if (n < 1) {
        return;
    }
    // Shifting e down makes e[i] the element between rows i and i + 1, the pairing that the
    // rotations below use.
    for (int i = 1; i < n; ++i) {
        e[i - 1] = e[i];
    }
    e[n - 1] = 0.0;

    double f = 0.0;
    double tst1 = 0.0;
    // eps is the spacing of doubles at 1. tst1 keeps the largest |d| + |e| seen so far, so an
    // element is negligible relative to the matrix up to row l, not just to its neighbours.
    const double eps = std::pow(2.0, -52.0);
    for (int l = 0; l < n; ++l) {
        // Find a small subdiagonal element; the last one (zero for finite input) ends the search.
        tst1 = std::max(tst1, std::fabs(d[l]) + std::fabs(e[l]));
        int m = l;
        while (m < n - 1 && !(std::fabs(e[m]) <= eps * tst1)) {
            ++m;
        }

        // If m == l, d[l] is already an eigenvalue; otherwise iterate.
        if (m > l) {
            do {
                // Compute the implicit shift.
                double g = d[l];
                double p = (d[l + 1] - g) / (2.0 * e[l]);
                // r takes the sign of p so that p + r adds magnitudes; e.g. p = -0.75 gives r =
                // -1.25 and p + r = -2, not 0.5.
                double r = hypot(p, 1.0);
                if (p < 0) {
                    r = -r;
                }
                d[l] = e[l] / (p + r);
                d[l + 1] = e[l] * (p + r);
                const double dl1 = d[l + 1];
                double h = g - d[l];
                for (int i = l + 2; i < n; ++i) {
                    d[i] -= h;
                }
                // f sums the shifts taken from rows l and beyond; each eigenvalue gets f back once
                // it has converged.
                f = f + h;

                // Implicit QL transformation.
                p = d[m];
                double c = 1.0;
                double c2 = c;
                double c3 = c;
                const double el1 = e[l + 1];
                double s = 0.0;
                double s2 = 0.0;
                // The rotations run from m - 1 back to l, and each one also rotates columns i and
                // i + 1 of V, so V stays the product of every transform.
                for (int i = m - 1; i >= l; --i) {
                    c3 = c2;
                    c2 = c;
                    s2 = s;
                    g = c * e[i];
                    h = c * p;
                    r = hypot(p, e[i]);
                    e[i + 1] = s * r;
                    s = e[i] / r;
                    c = p / r;
                    p = c * d[i] - s * g;
                    d[i + 1] = h + s * (c * g + s * d[i]);

                    // Accumulate the transformation.
                    for (int k = 0; k < n; ++k) {
                        h = V[k][i + 1];
                        V[k][i + 1] = s * V[k][i] + c * h;
                        V[k][i] = c * V[k][i] - s * h;
                    }
                }
                // c3, s2 and el1 keep values from earlier rotations that this last correction of
                // e[l] and d[l] needs.
                p = -s * s2 * c3 * el1 * e[l] / dl1;
                e[l] = s * p;
                d[l] = c * p;
            } while (std::fabs(e[l]) > eps * tst1);
        }
        d[l] = d[l] + f;
        e[l] = 0.0;
    }

    // Sort the eigenvalues and their vectors ascending.
    for (int i = 0; i < n - 1; ++i) {
        int k = i;
        double p = d[i];
        for (int j = i + 1; j < n; ++j) {
            if (d[j] < p) {
                k = j;
                p = d[j];
            }
        }
        if (k != i) {
            d[k] = d[i];
            d[i] = p;
            for (int j = 0; j < n; ++j) {
                p = V[j][i];
                V[j][i] = V[j][k];
                V[j][k] = p;
            }
        }
    }
}

// Dividing by the larger magnitude keeps 1 + r * r at most 2; e.g. a = 3, b = 4 takes the second
// branch, r = 0.75 and 4 * sqrt(1.5625) = 5. Two zeros return 0 without dividing.
double UtilsCMAES::hypot(double a, double b) {
    if (std::fabs(a) > std::fabs(b)) {
        const double r = b / a;
        return std::fabs(a) * std::sqrt(1 + r * r);
    }
    if (b != 0) {
        const double r = a / b;
        return std::fabs(b) * std::sqrt(1 + r * r);
    }
    return 0.0;
}

// Exchange sort with O(n^2) comparisons; e.g. x = {2, 1, 1}, idx = {0, 1, 2} ends as x = {1, 1,
// 2}, idx = {1, 2, 0}.
void UtilsCMAES::minFastSort(double* x, int* idx, int n) {
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (x[i] > x[j] || (x[i] == x[j] && idx[j] < idx[i])) {
                std::swap(x[i], x[j]);
                std::swap(idx[i], idx[j]);
            }
        }
    }
}

// cc is element (i, j) of Q diag Q^T and dd is element (i, j) of Q Q^T; C is read only in its
// lower triangle through max and min.
int UtilsCMAES::checkEigenSystem(int n, double** C, double* diag, double** Q) {
    int warnings = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double cc = 0.0;
            double dd = 0.0;
            for (int k = 0; k < n; ++k) {
                cc += diag[k] * Q[i][k] * Q[j][k];
                dd += Q[i][k] * Q[j][k];
            }
            const double c = C[std::max(i, j)][std::min(i, j)];
            const double deviation = std::fabs(cc - c);
            // A deviation warns only if it fails both the relative test against the diagonal scale
            // and the absolute 1e-9 test. Both tests are symmetric in i and j, so a bad
            // off-diagonal element is counted twice.
            if (deviation / std::sqrt(C[i][i] * C[j][j]) > 1e-10 && deviation > 1e-9) {
                std::cerr << "UtilsCMAES::checkEigenSystem(): WARNING - imprecise result detected "
                          << " " << i << " " << j << " " << cc << " " << c << " " << cc - c << std::endl;
                ++warnings;
            }
            if (std::fabs(dd - (i == j ? 1.0 : 0.0)) > 1e-10) {
                std::cerr << "UtilsCMAES::checkEigenSystem(): WARNING - imprecise result detected (Q not orthog.) "
                          << i << " " << j << " " << dd << std::endl
                          << std::endl;
                ++warnings;
            }
        }
    }
    return warnings;
}
