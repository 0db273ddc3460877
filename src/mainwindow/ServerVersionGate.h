#pragma once
#include <QString>

// True for the server versions without events (5.0 and 5.1 up to 5.1.5). The version text is
// `serverVersionText` ("version_comment - version"); the test is a plain substring search, so
// " 5.1.1" also stands for 5.1.10 to 5.1.19.
bool serverLacksEvents(const QString &versionText);
