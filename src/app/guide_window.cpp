/*
 * Shows the compiled-in guide in a text browser and handles its links itself. The constructor
 * registers the resources, loads the Markdown and sends link clicks to followLink(), which passes
 * web and mail links to the desktop and hands a fragment to showHeading().
 */
#include "app/guide_window.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "controls/guide_anchors.h"

// The guide's resources live in a static library: they are registered by name.
static void registerGuideResources() {
    Q_INIT_RESOURCE(guide);
}

namespace orbyx {

namespace {

constexpr QSize guideSize(760, 640);

}  // namespace

GuideWindow::GuideWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
    // Must come before setSource(), which finds nothing under qrc:/guide until then.
    registerGuideResources();
    setWindowTitle(QCoreApplication::translate("orbyx", "Orbyx - User Guide"));
    resize(guideSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // The browser would otherwise load a clicked link in place of the guide; anchorClicked is
    // still emitted.
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(12);
    browser_->setSource(QUrl(QStringLiteral("qrc:/guide/guide.md")),
                        QTextDocument::MarkdownResource);
    connect(browser_, &QTextBrowser::anchorClicked, this, &GuideWindow::followLink);
}

bool GuideWindow::showHeading(const QString& anchor) {
    const std::string wanted = anchor.toStdString();
    // Compares anchors made from the heading texts, so the first of two equal headings wins.
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 &&
            guideHeadingAnchor(block.text().toStdString()) == wanted) {
            QTextCursor cursor(block);
            // Moving the cursor scrolls only far enough to make it visible, so the scroll bar is
            // set after it.
            browser_->setTextCursor(cursor);
            // The heading at the top of the window, not just somewhere in it.
            const QRectF place = browser_->document()->documentLayout()->blockBoundingRect(block);
            browser_->verticalScrollBar()->setValue(static_cast<int>(place.top()));
            return true;
        }
    }
    return false;
}

void GuideWindow::followLink(const QUrl& link) {
    if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https") ||
        link.scheme() == QLatin1String("mailto")) {
        QDesktopServices::openUrl(link);
        return;
    }
    // Only the fragment counts: a link without one, or with an unknown heading, leaves the view
    // where it is.
    if (link.hasFragment()) {
        showHeading(link.fragment());
    }
}

}  // namespace orbyx
