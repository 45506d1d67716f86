/*
 * Defines the out-of-line destructor of the abstract decision-variable interface.
 */
#include <Variable.h>

Variable::~Variable() = default;
