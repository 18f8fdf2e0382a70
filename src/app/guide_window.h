#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace orbyx {

// The user guide in a window of its own: the guide's Markdown with its pictures, both compiled
// into the program, so that it shows the same from a build tree and installed, with no viewer
// of the desktop's. A link to a heading of the guide scrolls to it; a web link opens in the
// desktop's browser.
class GuideWindow final : public QWidget {
public:
    explicit GuideWindow(QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

    // Scrolls to the heading with this anchor ("headless-mode"); false when none has it.
    bool showHeading(const QString& anchor);

private:
    void followLink(const QUrl& link);

    QTextBrowser* browser_;
};

}  // namespace orbyx
