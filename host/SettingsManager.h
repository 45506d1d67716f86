#pragma once

#include <Settings.h>

#include <map>
#include <memory>

// The settings of a scenario's elements, by element id. PriorityScenario::addNode creates them.
class SettingsManager {
public:
    // The settings kept under id, or an empty pointer.
    std::shared_ptr<Settings> getSettings(unsigned int id) const;

    // Keeps settings under id, replacing any held there.
    void setSettings(unsigned int id, std::shared_ptr<Settings> settings);
    void removeSettings(unsigned int id);

private:
    std::map<unsigned int, std::shared_ptr<Settings>> settingsById;
};
