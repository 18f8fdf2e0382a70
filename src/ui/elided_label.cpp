/*
 * Keeps the whole text apart from the shown one, so every resize cuts afresh from the whole.
 */
#include "ui/elided_label.h"

#include <QResizeEvent>

namespace orbyx {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // Ignored makes layouts disregard the text's width hint, so long text claims no room.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

void ElidedLabel::setFullText(const QString& text) {
    fullText_ = text;
    setToolTip(text);
    showFitting();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitting();
}

void ElidedLabel::showFitting() {
    setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width()));
}

}  // namespace orbyx
