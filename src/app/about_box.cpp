/*
 * Builds the modal About dialog as a centred column of wrapped text labels above an OK button. The
 * constructor wires that button to accept(), while reject() and closeEvent() are overridden to
 * swallow the other ways out.
 */
#include "app/about_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/program_info.h"
#include "ui/translations.h"

namespace orbyx {

AboutBox::AboutBox(QWidget* owner) : QDialog(owner), ok_(new QPushButton(tr("OK"))) {
    setWindowTitle(tr("About Orbyx"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const QString lines[] = {
        uiText(programTitle),
        tr("Version %1").arg(QString::fromLatin1(programVersion())),
        tr("Written by the Orbyx developers"),
        tr("Released December 2026"),
        tr("Orbyx is free software: you may share and change it under the GNU General Public "
           "License, version 3 or any later version. It comes with no warranty."),
        tr("This is an early release. Help > User Guide (F1) tells how to use it."),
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

// QDialog turns the Escape key into a call of reject(), so an empty body leaves the dialog open.
// accept() does not pass through here, which is why OK still ends it.
void AboutBox::reject() {}

void AboutBox::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace orbyx
