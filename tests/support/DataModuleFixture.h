#pragma once
// The data module over a copy of the settings template, for tests of the program's layers.
#include "SettingsFixture.h"

namespace fixture {

// Creates `dm` over a fresh copy of the template at `file`, connected; the caller deletes dm.
bool createDataModuleOn(const QString &file);

} // namespace fixture
