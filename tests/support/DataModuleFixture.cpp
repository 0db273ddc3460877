#include "DataModuleFixture.h"

#include "core/uDados.h"

namespace fixture {

bool createDataModuleOn(const QString &file)
{
    if (!copySettingsTemplate(file))
        return false;
    dm = new Tdm;
    dm->dbDIDIDariv->setDatabase(file);
    dm->dbDIDIDariv->connect();
    return true;
}

} // namespace fixture
