#pragma once

#include <QLabel>
#include <QString>

namespace orbyx {

// A one-line label that shows as much of its text as fits and ends it with "..." where the
// rest is cut, so that it never runs into the widgets beside it; it yields its width to them.
class ElidedLabel final : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent);

    void setFullText(const QString& text);
    QString fullText() const { return fullText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitting();

    QString fullText_;
};

}  // namespace orbyx
