#include <QMenuBar>
#include <QTabWidget>

#include "control_window_fixture.h"
#include "controls/interact_commands.h"
#include "ui/translations.h"

namespace orbyx {
namespace {

// A translation loaded as the entry point loads it reaches every road a text takes: the
// marked texts of menus and views, tr() in the windows, and messages with values built in
// the Qt-free layers, with the values in place.
TEST_F(ControlWindowTest, ALoadedTranslationReachesMenusPagesStatusAndMessagesWithValues) {
    ASSERT_TRUE(loadProgramTranslation(QLocale(QLocale::German), ORBYX_TRANSLATIONS_FIXTURE));
    installProgramTranslation();
    const std::string missing = (folder_.path() / "missing.orx").string();
    ControlWindow& window = start(missing);

    EXPECT_EQ(window.menuBar()->actions().front()->text(), "&Datei");
    EXPECT_TRUE(window.windowTitle().startsWith("Orbyx Gravitationssimulation"));
    auto* tabs = window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), "Ansicht");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Die Datei " + missing + " ließ sich nicht öffnen");

    window.executeCommand(cmdFileNew);
    InteractWindow* interact = window.views().interactWindow();
    ASSERT_NE(interact, nullptr);
    interact->executeCommand(cmdStop);
    EXPECT_EQ(interact->statusText(), "Simulation angehalten");
}

}  // namespace
}  // namespace orbyx
