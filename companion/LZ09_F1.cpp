/*
 * Fixes two objectives and Pareto-set, distance and front types 21, 1, 21.
 */
#include <LZ09_F1.h>

LZ09_F1::LZ09_F1(int numberOfVariables) : LZ09Problem("LZ09_F1", numberOfVariables, 2, 21, 1, 21) {}
