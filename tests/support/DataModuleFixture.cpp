/*
 * Copies the settings template to `file`, then starts the process state and connects its settings
 * database to that copy.
 */
#include "DataModuleFixture.h"

#include "core/ProcessState.h"
#include "core/DataModule.h"

namespace fixture {

bool createDataModuleOn(const QString &file)
{
    if (!copySettingsTemplate(file))
        return false;
    ProcessState::start();
    dataModule->settingsDatabase->setDatabase(file);
    dataModule->settingsDatabase->connect();
    return true;
}

} // namespace fixture
