#include "DataModuleFixture.h"

#include "core/ProcessState.h"
#include "core/DataModule.h"

namespace fixture {

bool createDataModuleOn(const QString &file)
{
    if (!copySettingsTemplate(file))
        return false;
    ProcessState::start();
    dm->dbDIDIDariv->setDatabase(file);
    dm->dbDIDIDariv->connect();
    return true;
}

} // namespace fixture
