#pragma once

#include <memory>

class Scenario;

// The host's consistency checker of a scenario. The stand-in only remembers its scenario, weakly:
// the scenario owns the checker.
class SceneryCheck {
public:
    explicit SceneryCheck(const std::weak_ptr<Scenario>& scenario) : scenario(scenario) {}

    std::weak_ptr<Scenario> scenario;
};
