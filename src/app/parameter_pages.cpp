/*
 * Builds the parameter pages from tables whose rows name a control and point to the setting it
 * edits. The base class makes the widgets, copies their contents into the settings on Apply, fills
 * in the defaults on Defaults, and shows the settings again after either. The viewing page also
 * remembers the camera last applied, and the rendering page has three check boxes outside the
 * tables. Both tell the host after a change, and star lighting changes only if the user and the
 * host agree.
 */
#include "app/parameter_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/sphere_drawings.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "platform/message.h"
#include "ui/fast_drawing_probe.h"
#include "ui/translations.h"

namespace orbyx {

namespace {

constexpr int editWidth = 100;

QPushButton* makeButton(const char* text, int id, QWidget* parent) {
    auto* button = new QPushButton(uiText(text), parent);
    button->setProperty("controlId", id);
    return button;
}

// Ticks are stored as 1 or 0, while any nonzero setting is shown as ticked.
int checkState(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

}  // namespace

// Only makes the widgets and fills them from their fields; the derived constructor must lay them
// out. The tables are kept as spans, not copied, so they must outlive the page.
ParameterPage::ParameterPage(std::span<const PageEdit> edits, std::span<const PageChoice> choices,
                             PageHost& host, QWidget* parent)
    : QWidget(parent), host_(host), edits_(edits), choices_(choices) {
    for (const PageEdit& pageEdit : edits_) {
        auto* edit = new QLineEdit(this);
        edit->setProperty("controlId", pageEdit.id);
        edit->setFixedWidth(editWidth);
        edit->setText(QString::fromStdString(fieldText(pageEdit.field)));
        editById_[pageEdit.id] = edit;
    }
    for (const PageChoice& pageChoice : choices_) {
        auto* list = new QComboBox(this);
        list->setProperty("controlId", pageChoice.id);
        list->setFixedWidth(editWidth);
        for (const std::string& option : pageChoice.options()) {
            list->addItem(QString::fromStdString(option));
        }
        list->setCurrentIndex(shownRow(pageChoice));
        choiceById_[pageChoice.id] = list;
    }
}

void ParameterPage::addEditRows(QGridLayout* grid, std::span<const PageEdit> edits) {
    // An empty QGridLayout already reports one row, so a fresh grid is filled from row 1. An edit
    // with a maximum takes two rows: the edit in row 1, its note in row 2, the next edit in row 3.
    int row = grid->rowCount();
    for (const PageEdit& pageEdit : edits) {
        auto* label = new QLabel(uiText(pageEdit.label), this);
        label->setBuddy(edit(pageEdit.id));
        grid->addWidget(label, row, 0);
        grid->addWidget(edit(pageEdit.id), row, 1);
        ++row;
        if (pageEdit.maximum) {
            const QString note = QString::fromStdString(maximumNote(*pageEdit.maximum));
            edit(pageEdit.id)->setToolTip(note);
            grid->addWidget(new QLabel(note, this), row, 0, 1, 2);
            ++row;
        }
    }
}

void ParameterPage::addChoiceRows(QGridLayout* grid) {
    int row = grid->rowCount();
    for (const PageChoice& pageChoice : choices_) {
        auto* label = new QLabel(uiText(pageChoice.label), this);
        label->setBuddy(choice(pageChoice.id));
        grid->addWidget(label, row, 0);
        grid->addWidget(choice(pageChoice.id), row, 1);
        ++row;
    }
}

// Call before layOutEditRows(), which places the boxes listed in checks_; boxes made later would
// be in no layout.
void ParameterPage::addChecks(std::span<const PageCheck> checks) {
    checks_ = checks;
    for (const PageCheck& pageCheck : checks_) {
        auto* box = new QCheckBox(uiText(pageCheck.label), this);
        box->setProperty("controlId", pageCheck.id);
        box->setChecked(*pageCheck.field != 0);
        checkById_[pageCheck.id] = box;
    }
}

// Call last, once the other rows are in: with 8 rows in the grid, the empty row 8 takes the spare
// height and the buttons go to row 9, at the bottom of the page.
void ParameterPage::finishLayout(QGridLayout* grid) {
    const int row = grid->rowCount();
    grid->setRowStretch(row, 1);
    auto* buttons = new QHBoxLayout;
    for (auto [text, id] : {std::pair{ORBYX_TRANSLATABLE("orbyx", "Apply"), controlApply},
                            {ORBYX_TRANSLATABLE("orbyx", "Defaults"), controlDefaults}}) {
        QPushButton* button = makeButton(text, id, this);
        buttonById_[id] = button;
        buttons->addWidget(button);
    }
    // apply() is called at the click, not here, so it reaches the derived page's version although
    // the base class connects it.
    connect(button(controlApply), &QPushButton::clicked, this, [this] { apply(); });
    // Enter in any edit of the page is its Apply.
    for (const PageEdit& pageEdit : edits_) {
        connect(edit(pageEdit.id), &QLineEdit::returnPressed, this, [this] { apply(); });
    }
    connect(button(controlDefaults), &QPushButton::clicked, this, [this] { restoreDefaults(); });
    grid->addLayout(buttons, row + 1, 0, 1, 2);
}

// The layout for pages made only of table rows: edits, then choices, then check boxes across both
// columns. RenderingPage builds its own grid instead.
void ParameterPage::layOutEditRows() {
    auto* grid = new QGridLayout(this);
    addEditRows(grid, edits_);
    addChoiceRows(grid);
    for (const PageCheck& pageCheck : checks_) {
        grid->addWidget(check(pageCheck.id), grid->rowCount(), 0, 1, 2);
    }
    finishLayout(grid);
}

// Copies the settings into the table's widgets, so text typed but not applied is lost.
void ParameterPage::refresh() {
    for (const PageEdit& pageEdit : edits_) {
        edit(pageEdit.id)->setText(QString::fromStdString(fieldText(pageEdit.field)));
    }
    for (const PageChoice& pageChoice : choices_) {
        choice(pageChoice.id)->setCurrentIndex(shownRow(pageChoice));
    }
    for (const PageCheck& pageCheck : checks_) {
        check(pageCheck.id)->setChecked(*pageCheck.field != 0);
    }
}

// Null for an id that is not in the page's table, as in the three lookups below. The base class
// passes ids from its own tables and uses the result unchecked.
QLineEdit* ParameterPage::edit(int id) const {
    const auto found = editById_.find(id);
    return found == editById_.end() ? nullptr : found->second;
}

QComboBox* ParameterPage::choice(int id) const {
    const auto found = choiceById_.find(id);
    return found == choiceById_.end() ? nullptr : found->second;
}

QCheckBox* ParameterPage::check(int id) const {
    const auto found = checkById_.find(id);
    return found == checkById_.end() ? nullptr : found->second;
}

QPushButton* ParameterPage::button(int id) const {
    const auto found = buttonById_.find(id);
    return found == buttonById_.end() ? nullptr : found->second;
}

// A refused edit does not stop the others: its field keeps the old value, and the refusals are
// gathered into one message, a line for each. The refresh in here is the base class's by name. A
// derived one would reset RenderingPage's own check boxes from the settings before its apply() has
// read them.
void ParameterPage::storeEdits() {
    std::string refusals;
    for (const PageEdit& pageEdit : edits_) {
        const std::string text = edit(pageEdit.id)->text().toStdString();
        if (applyEditText(pageEdit, text) == EditApplied::Refused) {
            // Built now because it quotes what was typed, which the refresh below replaces.
            refusals += (refusals.empty() ? "" : "\n") + refusalText(pageEdit, text);
        }
    }
    // A choice's setting is the row number in its list, stored as it is.
    for (const PageChoice& pageChoice : choices_) {
        *pageChoice.field = choice(pageChoice.id)->currentIndex();
    }
    for (const PageCheck& pageCheck : checks_) {
        *pageCheck.field = checkState(check(pageCheck.id));
    }
    // Every edit shows what its field holds now: the value stored, the maximum in place of a
    // larger one, the old value in place of a refused one.
    ParameterPage::refresh();
    if (!refusals.empty()) {
        dialogs().messageBox(refusals, "", MessageButtons::Ok);
    }
}

// Changes the settings and the table's widgets only; telling the host is left to the derived
// restoreDefaults().
void ParameterPage::storeDefaults() {
    for (const PageEdit& pageEdit : edits_) {
        storeDefault(pageEdit);
    }
    for (const PageChoice& pageChoice : choices_) {
        *pageChoice.field = pageChoice.defaultRow;
    }
    for (const PageCheck& pageCheck : checks_) {
        *pageCheck.field = pageCheck.defaultValue;
    }
    ParameterPage::refresh();
}

// Refreshes a single edit, so that text being typed in the others is kept. An id outside the table
// does nothing.
void ParameterPage::showField(int id) {
    for (const PageEdit& pageEdit : edits_) {
        if (pageEdit.id == id) {
            edit(id)->setText(QString::fromStdString(fieldText(pageEdit.field)));
        }
    }
}

NumericalPage::NumericalPage(PageHost& host, QWidget* parent)
    : ParameterPage(numericalPageEdits(), numericalPageChoices(), host, parent) {
    addChecks(numericalPageChecks());
    layOutEditRows();
}

// Storing is all this page does: unlike the other two, it tells the host nothing.
void NumericalPage::apply() {
    storeEdits();
}

void NumericalPage::restoreDefaults() {
    storeDefaults();
}

ViewingPage::ViewingPage(PageHost& host, QWidget* parent)
    : ParameterPage(viewingPageEdits(), {}, host, parent) {
    layOutEditRows();
    // The camera settings found at the start count as applied, so restoreAppliedCamera() has
    // values to go back to before the first Apply.
    keepAppliedCamera();
}

void ViewingPage::refresh() {
    ParameterPage::refresh();
    keepAppliedCamera();
}

// For camera settings changed other than by this page's edits. It does not mark them as applied.
void ViewingPage::showCamera() {
    showField(controlTranslateCameraEdit);
    showField(controlRotateCameraEdit);
}

// Goes back to the camera of the last Apply, Defaults or refresh(). With 10 applied and
// settings.cameraTranslate since moved to 12, the setting and its edit return to 10. The host is
// not told, so that is up to the caller.
void ViewingPage::restoreAppliedCamera() {
    settings.cameraTranslate = appliedTranslate_;
    settings.cameraRotate = appliedRotate_;
    showCamera();
}

void ViewingPage::apply() {
    storeEdits();
    // Copies the settings, not the edits' text, so it must follow storeEdits(); after a refused
    // entry the old value stays the applied one.
    keepAppliedCamera();
    host_.notifyProjectionChanged();
}

void ViewingPage::restoreDefaults() {
    storeDefaults();
    keepAppliedCamera();
    host_.notifyProjectionChanged();
}

void ViewingPage::keepAppliedCamera() {
    appliedTranslate_ = settings.cameraTranslate;
    appliedRotate_ = settings.cameraRotate;
}

RenderingPage::RenderingPage(PageHost& host, QWidget* parent)
    : ParameterPage(renderingPageEdits(), renderingPageChoices(), host, parent),
      smoothShading_(new QCheckBox(tr("Smooth Shading"), this)),
      starsLight_(new QCheckBox(tr("Stars provide the lighting"), this)),
      fogExponential_(new QCheckBox(tr("Exponential"), this)) {
    // These three boxes are in no table, so the base class neither stores nor refreshes them:
    // apply(), restoreDefaults() and showCheckBoxes() do, and checkBox() finds them where check()
    // would not.
    smoothShading_->setProperty("controlId", controlSmoothShading);
    starsLight_->setProperty("controlId", controlStarsLight);
    fogExponential_->setProperty("controlId", controlFogExponential);

    // Edits are picked by position: the first three, then the last, with the density edit between
    // them placed by hand. Another edit added to the middle of the table would be in no layout
    // until it is placed here too.
    auto* grid = new QGridLayout(this);
    // Max radius, slices and stacks, then how the spheres are drawn; the density edit goes
    // into the fog group.
    addEditRows(grid, edits().first(3));
    addChoiceRows(grid);
    if (const std::string& problem = fastDrawingProblem(); !problem.empty()) {
        // The disabled state is also the mark by which showCheckBoxes() knows to show Classic.
        choice(controlSphereDrawing)->setEnabled(false);
        choice(controlSphereDrawing)->setToolTip(QString::fromStdString(problem));
        auto* note = new QLabel(QString::fromStdString(problem), this);
        note->setWordWrap(true);
        grid->addWidget(note, grid->rowCount(), 0, 1, 2);
    }
    grid->addWidget(smoothShading_, grid->rowCount(), 0, 1, 2);
    grid->addWidget(starsLight_, grid->rowCount(), 0, 1, 2);

    auto* fog = new QGroupBox(tr("Fogging effects"), this);
    auto* fogGrid = new QGridLayout(fog);
    auto* density = new QLabel(tr("Density"), fog);
    density->setBuddy(edit(controlDensityEdit));
    // The base class made this edit a child of the page; it moves into the group box with its
    // label.
    edit(controlDensityEdit)->setParent(fog);
    // Two thirds of the usual width in whole pixels: 100 * 2 / 3 is 66. Multiplying first matters,
    // as 2 / 3 alone is 0.
    edit(controlDensityEdit)->setFixedWidth(editWidth * 2 / 3);
    fogGrid->addWidget(fogExponential_, 0, 0);
    fogGrid->addWidget(density, 0, 1, Qt::AlignRight);
    fogGrid->addWidget(edit(controlDensityEdit), 0, 2);
    grid->addWidget(fog, grid->rowCount(), 0, 1, 2);
    // The trail length, last in the table, below the fog group.
    addEditRows(grid, edits().last(1));
    finishLayout(grid);
    // Tab goes down the page as it is laid out.
    setTabOrder(edit(controlStacksEdit), choice(controlSphereDrawing));
    setTabOrder(choice(controlSphereDrawing), smoothShading_);
    setTabOrder(smoothShading_, starsLight_);
    setTabOrder(starsLight_, fogExponential_);
    setTabOrder(fogExponential_, edit(controlDensityEdit));
    setTabOrder(edit(controlDensityEdit), edit(controlTrailLengthEdit));
    // The Apply button is made by finishLayout(), so this link can be set only after it.
    setTabOrder(edit(controlTrailLengthEdit), button(controlApply));
    showCheckBoxes();
}

// In this order, since the base refresh sets the sphere drawing list from its field and
// showCheckBoxes() may then put it on Classic.
void RenderingPage::refresh() {
    ParameterPage::refresh();
    showCheckBoxes();
}

QCheckBox* RenderingPage::checkBox(int id) const {
    switch (id) {
        case controlSmoothShading:
            return smoothShading_;
        case controlStarsLight:
            return starsLight_;
        case controlFogExponential:
            return fogExponential_;
        default:
            return nullptr;
    }
}

// Everything but the star lighting is stored before the question about it is asked, so a Cancel
// there loses none of the other changes.
void RenderingPage::apply() {
    storeEdits();
    settings.smoothShading = checkState(smoothShading_);
    const int wantedStarsLight = checkState(starsLight_);
    settings.fogExponential = checkState(fogExponential_);
    // Asks only when the tick differs from the setting. On a refusal the box goes back to the
    // setting, which is unchanged.
    if (wantedStarsLight != settings.starsLight && !changeStarsLight(wantedStarsLight)) {
        starsLight_->setChecked(settings.starsLight != 0);
    }
    host_.notifyRenderSettingsChanged();
}

void RenderingPage::restoreDefaults() {
    storeDefaults();
    settings.smoothShading = defaultSmoothShading;
    // The answer is not needed: showCheckBoxes() below shows whatever the setting holds
    // afterwards, the default or the old value.
    if (settings.starsLight != defaultStarsLight) {
        changeStarsLight(defaultStarsLight);
    }
    settings.fogExponential = defaultFogExponential;
    showCheckBoxes();
    host_.notifyRenderSettingsChanged();
}

// The host is asked only after the user's Ok, and it does the storing. False means that either of
// them declined and settings.starsLight is as before.
bool RenderingPage::changeStarsLight(int wanted) {
    return dialogs().messageBox(starsLightConfirmation, starsLightConfirmationCaption,
                                MessageButtons::OkCancel) == MessageAnswer::Ok &&
           host_.changeStarsLight(wanted);
}

void RenderingPage::showCheckBoxes() {
    smoothShading_->setChecked(settings.smoothShading != 0);
    starsLight_->setChecked(settings.starsLight != 0);
    fogExponential_->setChecked(settings.fogExponential != 0);
    // Where Fast cannot be drawn the views draw Classic, whatever the field holds.
    if (!choice(controlSphereDrawing)->isEnabled()) {
        // Changes the list only, not its field. The base refresh must have run before this, or it
        // would put the field's row back.
        choice(controlSphereDrawing)->setCurrentIndex(classicDrawingRow());
    }
}

}  // namespace orbyx
