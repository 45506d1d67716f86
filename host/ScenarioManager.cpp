#include <ScenarioManager.h>

// Defines the shared scenario id counter, which starts at 1.
unsigned int ScenarioManager::instance = 1;
