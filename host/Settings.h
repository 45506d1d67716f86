#pragma once

// Base of the settings the host keeps per element of a scenario (SettingsManager).
class Settings {
public:
    virtual ~Settings() = default;
};
