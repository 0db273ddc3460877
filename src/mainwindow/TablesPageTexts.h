#pragma once
// The language texts of the tables page: widget (or pop-up item) -> language key, applied by
// TablesPage::retranslate.
#include "core/InterfaceTexts.h"

#include <span>

std::span<const InterfaceText> tablesPageTexts();
