#pragma once
// The data module over a copy of the settings template, for tests of the program's layers.
#include "SettingsFixture.h"

namespace fixture {

// Starts the process state (ProcessState::start) with `dataModule` over a fresh copy of the template at
// `file`, connected; the caller ends it with ProcessState::finish().
bool createDataModuleOn(const QString &file);

} // namespace fixture
