/*
 * Stores one settings object per element id in a map; setting an id again replaces its settings,
 * and removing an absent id does nothing.
 */
#include <SettingsManager.h>

std::shared_ptr<Settings> SettingsManager::getSettings(unsigned int id) const {
    const auto found = settingsById.find(id);
    return found == settingsById.end() ? nullptr : found->second;
}

void SettingsManager::setSettings(unsigned int id, std::shared_ptr<Settings> settings) {
    settingsById[id] = std::move(settings);
}

void SettingsManager::removeSettings(unsigned int id) {
    settingsById.erase(id);
}
