/*
 * Shows a modal dialog that closes through accept(), wired to the OK button. The two overrides
 * below block QDialog's other ways out.
 */
#include "app/about_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/program_info.h"

namespace orbyx {

// The button starts without a parent; adding it to the layout makes the dialog its owner.
AboutBox::AboutBox(QWidget* owner) : QDialog(owner), ok_(new QPushButton(QStringLiteral("OK"))) {
    setWindowTitle(QStringLiteral("About Orbyx"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const QString lines[] = {
        QString::fromLatin1(programTitle),
        QStringLiteral("Version %1").arg(QString::fromLatin1(programVersion())),
        QStringLiteral("Written by the Orbyx developers"),
        QStringLiteral("Released December 2026"),
        QStringLiteral("Orbyx is freeware: use and share it freely."),
        QStringLiteral("This is an early release. More information is in the README that comes "
                       "with Orbyx."),
    };
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// QDialog turns Escape into a reject() call, so the empty body keeps the dialog open.
void AboutBox::reject() {}

// Ignoring the event also makes a close() call from code return false.
void AboutBox::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace orbyx
