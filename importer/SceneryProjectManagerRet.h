#pragma once

#include <Scenario.h>

#include <memory>
#include <string>

// The result of one import: the new scenario (only for code 3), the code and its message.
// Codes: 0 cancelled, 1 tactical-planning project refused, 2 invalid project, 3 success.
struct SceneryProjectManagerRet {
    std::shared_ptr<Scenario> scenario;
    int code;
    std::string message;
};

// The result of code with its fixed message; the scenario is kept for code 3 only.
SceneryProjectManagerRet importResult(int code, std::shared_ptr<Scenario> scenario = nullptr);
