/*
 * Fixes two objectives and Pareto-set, distance and front types 22, 1, 22.
 */
#include <LZ09_F9.h>

LZ09_F9::LZ09_F9(int numberOfVariables) : LZ09Problem("LZ09_F9", numberOfVariables, 2, 22, 1, 22) {}
