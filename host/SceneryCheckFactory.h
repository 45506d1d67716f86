#pragma once

#include <SceneryCheck.h>

#include <memory>

class Scenario;

class SceneryCheckFactory {
public:
    // A new checker for the scenario.
    static std::shared_ptr<SceneryCheck> make(const std::weak_ptr<Scenario>& scenario);
};
