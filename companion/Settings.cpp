/*
 * The base constructors and destructor only set up or drop members.
 */
#include <Settings.h>

#include <utility>

Settings::Settings() = default;

Settings::Settings(std::string problemName) : problemName(std::move(problemName)) {}

Settings::~Settings() = default;
