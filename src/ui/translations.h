#pragma once

#include <QLocale>
#include <QString>

namespace orbyx {

// The folder the program's translations are installed in, found from the program's own path.
QString programTranslationsFolder();

// Loads orbyx_<language>.qm for locale from folder, and Qt's own qtbase translation, and makes
// the program's translation the one that translated() uses for the Qt-free texts. Called once
// by the entry point before any other thread exists and before any QApplication (--help is
// translated too). Returns true when the program's translation was found.
bool loadProgramTranslation(const QLocale& locale, const QString& folder);

// Installs what loadProgramTranslation loaded into the application, for tr() and Qt's own
// dialogs. Called once the QApplication exists.
void installProgramTranslation();

// A text marked with ORBYX_TRANSLATABLE, in the user's language, for a widget.
QString uiText(const char* text);

}  // namespace orbyx
