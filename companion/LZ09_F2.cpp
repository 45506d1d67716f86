/*
 * Fixes two objectives and Pareto-set, distance and front types 22, 1, 21.
 */
#include <LZ09_F2.h>

LZ09_F2::LZ09_F2(int numberOfVariables) : LZ09Problem("LZ09_F2", numberOfVariables, 2, 22, 1, 21) {}
