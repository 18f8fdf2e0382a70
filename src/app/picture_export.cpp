#include "app/picture_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "scenario/file_replace.h"
#include "view3d/render_window.h"

namespace orbyx {

namespace {

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

void show(const std::string& text) {
    dialogs().messageBox(text, "", MessageButtons::Ok);
}

}  // namespace

void savePicture(RenderWindow& view) {
    const QSize own = view.pictureSize();
    ItemChoiceRequest sizes{"Save Picture", "Size of the picture in pixels:", {}};
    for (int scale = 1; scale <= largestPictureScale; ++scale) {
        sizes.items.push_back(sizeText(own * scale) +
                              (scale == 1 ? " (the view's size)"
                                          : " (" + std::to_string(scale) + " times the view)"));
    }
    const std::optional<int> chosen = dialogs().chooseItem(sizes);
    if (!chosen || *chosen < 0 || *chosen >= largestPictureScale) {
        return;
    }
    FileDialogRequest request{"Save Picture", "PNG Images (*.png)", "*.png", "png"};
    request.confirmOverwrite = true;
    const std::optional<std::string> path = dialogs().saveFile(request);
    if (!path) {
        return;
    }
    const QSize size = own * (*chosen + 1);
    const QImage picture = view.renderPicture(size);
    if (picture.isNull()) {
        show("Could not draw the picture at " + sizeText(size) + " pixels.");
        return;
    }
    // The PNG is made in memory and replaces the file whole, or not at all: a full disk
    // leaves the old picture as it was.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG") ||
        !replaceFile(*path, png.toStdString())) {
        show("Could not create file " + *path);
    }
}

}  // namespace orbyx
