/*
 * Defines the out-of-line virtual destructor of the variable-factory interface.
 */
#include <SolutionType.h>

SolutionType::~SolutionType() = default;
