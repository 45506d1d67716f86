#pragma once

// Numerical routines of the covariance matrix adaptation: the eigen decomposition of a symmetric
// matrix (Householder tridiagonalisation, then QL with implicit shifts), a check of that
// decomposition, and the sort that ranks a population. Static functions only.
// Matrices are arrays of row pointers (element [row][column]) and vectors plain arrays, all owned by
// the caller; every function works in place. A size n below 1 leaves every array untouched.
// The QL search for a negligible off-diagonal element stops at the last one, which is zero by
// construction for finite input: a matrix holding NaN could otherwise send it past the end of
// the arrays. Such a matrix gets eigenvalues that are not numbers.
class UtilsCMAES {
public:
    UtilsCMAES() = delete;

    // Reduces the symmetric n x n matrix in V (only its lower triangle is read) to tridiagonal
    // form: V becomes the accumulated orthogonal transformation, d the diagonal and e the
    // subdiagonal (e[0] = 0, e[i] links rows i - 1 and i).
    static void tred2(int n, double** V, double* d, double* e);
    // Diagonalises the tridiagonal (d, e) that tred2 leaves, accumulating into V: d becomes the
    // eigenvalues in ascending order and column k of V the unit eigenvector of d[k]; e is destroyed.
    static void tql2(int n, double* d, double* e, double** V);
    // sqrt(a^2 + b^2) without overflow of the squares.
    static double hypot(double a, double b);
    // Sorts x ascending (equal values by ascending idx), applying every exchange to idx as well.
    // A comparison with NaN exchanges nothing.
    static void minFastSort(double* x, int* idx, int n);
    // Checks that Q diag(diag) Q^T reproduces C (its lower triangle) and that Q is orthogonal. Each
    // failed check writes a warning on standard error; returns the number of warnings.
    static int checkEigenSystem(int n, double** C, double* diag, double** Q);
};
