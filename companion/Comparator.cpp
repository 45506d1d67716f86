/*
 * Defines the virtual destructor out of line, so any comparator can be deleted through a
 * Comparator pointer.
 */
#include <Comparator.h>

Comparator::~Comparator() = default;
