#pragma once

class Operator;

// The real-coded operators the settings classes build. The operators copy both values when built.
// Each returns a new operator; the caller deletes it.
Operator* newSBXCrossover(double probability, double distributionIndex);
Operator* newPolynomialMutation(double probability, double distributionIndex);
