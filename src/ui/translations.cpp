/*
 * Serves translations to two kinds of caller: tr() and Qt's dialogs through installed translators,
 * and Qt-free code through the function given to setTextTranslator. Loading needs no application
 * object; installing comes later, once one exists. Both steps share the two static translators.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <filesystem>
#include <system_error>

#include "platform/message.h"

namespace orbyx {

namespace {

// Process-wide, like the application's own translators: loaded before the application
// exists and alive until the process ends.
QTranslator& programTranslator() {
    static QTranslator translator;
    return translator;
}

QTranslator& toolkitTranslator() {
    static QTranslator translator;
    return translator;
}

// An empty result means no translation was found, so the source text is returned.
std::string translateWithProgramTranslation(const char* text) {
    const QString found = programTranslator().translate(textContext, text);
    return found.isEmpty() ? std::string(text) : found.toStdString();
}

}  // namespace

QString programTranslationsFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the folder is an empty string.
    if (error) {
        return {};
    }
    // lexically_normal folds ".." parts as text, without consulting the disk.
    const std::filesystem::path folder = program.parent_path() / ORBYX_TRANSLATIONS_FROM_PROGRAM;
    return QString::fromStdString(folder.lexically_normal().string());
}

bool loadProgramTranslation(const QLocale& locale, const QString& folder) {
    (void)toolkitTranslator().load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // On failure Qt's own translation may still be loaded, but the text hook stays unset.
    if (!programTranslator().load(locale, QStringLiteral("orbyx"), QStringLiteral("_"), folder)) {
        return false;
    }
    setTextTranslator(&translateWithProgramTranslation);
    return true;
}

void installProgramTranslation() {
    if (!toolkitTranslator().isEmpty()) {
        QCoreApplication::installTranslator(&toolkitTranslator());
    }
    // Installed last, so Qt searches it first.
    if (!programTranslator().isEmpty()) {
        QCoreApplication::installTranslator(&programTranslator());
    }
}

QString uiText(const char* text) {
    return QString::fromStdString(translated(text));
}

}  // namespace orbyx
