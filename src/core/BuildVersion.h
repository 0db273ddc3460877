#pragma once
// The program's version as the build set it (the project version of CMake), in four numbers
// "major.minor.patch.build", or "No build information available" when the build gave none.
//
//   ui->versionLabel->setText(languageTexts->value("versao") + " " + fileVersionText());
#include <QString>

QString fileVersionText();
