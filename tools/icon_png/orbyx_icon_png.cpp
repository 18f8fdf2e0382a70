// Writes the program icon as icon-theme PNG files: `orbyx_icon_png THEME_DIR` writes, for
// every icon size N, THEME_DIR/NxN/apps/orbyx.png and the same picture as the icon of the
// scenario file type, THEME_DIR/NxN/mimetypes/application-x-orbyx-scenario.png.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "ui/drawn_images.h"

namespace {

bool saveIcon(const QDir& theme, const QImage& image, const QString& folder, const QString& name) {
    const QString path = theme.filePath(folder + u'/' + name);
    if (theme.mkpath(folder) && image.save(path, "PNG")) {
        return true;
    }
    std::fprintf(stderr, "orbyx_icon_png: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbyx_icon_png THEME_DIR\n");
        return 64;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    for (int size : orbyx::orbyxIconSizes) {
        const QImage image = orbyx::orbyxIconImage(size);
        const QString sizeFolder = QStringLiteral("%1x%1/").arg(size);
        if (!saveIcon(theme, image, sizeFolder + QStringLiteral("apps"),
                      QStringLiteral("orbyx.png")) ||
            !saveIcon(theme, image, sizeFolder + QStringLiteral("mimetypes"),
                      QStringLiteral("application-x-orbyx-scenario.png"))) {
            return 1;
        }
    }
    return 0;
}
