/*
 * Turns a chosen list row into a picture size, has the view draw at that size, encodes the result
 * as PNG in memory and hands the bytes to replaceFile. Both questions are asked before drawing
 * starts, so cancelling either one costs no rendering and touches no file.
 */
#include "app/picture_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/message.h"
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
    ItemChoiceRequest sizes{ORBYX_TRANSLATABLE("orbyx", "Save Picture"),
                            ORBYX_TRANSLATABLE("orbyx", "Size of the picture in pixels:"),
                            {}};
    for (int scale = 1; scale <= largestPictureScale; ++scale) {
        sizes.items.push_back(
            scale == 1 ? messageText({ORBYX_TRANSLATABLE("orbyx", "%1 (the view's size)"),
                                      {sizeText(own * scale)}})
                       : messageText({ORBYX_TRANSLATABLE("orbyx", "%1 (%2 times the view)"),
                                      {sizeText(own * scale), std::to_string(scale)}}));
    }
    const std::optional<int> chosen = dialogs().chooseItem(sizes);
    // Rows count from 0 while scales count from 1, so with four sizes only 0 to 3 are accepted; no
    // choice and an index outside the list both end the save silently.
    if (!chosen || *chosen < 0 || *chosen >= largestPictureScale) {
        return;
    }
    FileDialogRequest request{ORBYX_TRANSLATABLE("orbyx", "Save Picture"),
                              ORBYX_TRANSLATABLE("orbyx", "PNG Images"), "*.png", "png"};
    request.confirmOverwrite = true;
    const std::optional<std::string> path = dialogs().saveFile(request);
    if (!path) {
        return;
    }
    // Row 2 of a view of 800 x 600 gives 2400 x 1800. The size read before the dialogs is used, so
    // the picture matches the row that was picked.
    const QSize size = own * (*chosen + 1);
    const QImage picture = view.renderPicture(size);
    if (picture.isNull()) {
        show(messageText({ORBYX_TRANSLATABLE("orbyx", "Could not draw the picture at %1 pixels."),
                          {sizeText(size)}}));
        return;
    }
    // The PNG is made in memory and replaces the file whole, or not at all: a full disk
    // leaves the old picture as it was.
    QByteArray png;
    QBuffer buffer(&png);
    // The order matters: encoding needs the open buffer, and replaceFile runs only once the whole
    // PNG has been encoded. A failure of any step ends in the same message.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG") ||
        !replaceFile(*path, png.toStdString())) {
        show(messageText({ORBYX_TRANSLATABLE("orbyx", "Could not create file %1"), {*path}}));
    }
}

}  // namespace orbyx
