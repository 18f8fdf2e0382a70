#pragma once

#include <QDialog>

class QPushButton;

namespace orbyx {

// Help > About: title, version, credits, release date and notices. Only its OK button closes
// it; Escape and the caption's close box do nothing.
class AboutBox final : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* owner);

    QPushButton* okButton() const { return ok_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* ok_;
};

}  // namespace orbyx
