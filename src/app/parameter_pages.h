#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <span>

#include "app/page_host.h"
#include "controls/page_fields.h"
#include "platform/message.h"

class QGridLayout;

namespace orbyx {

inline constexpr const char* starsLightConfirmation =
    ORBYX_TRANSLATABLE("orbyx", "This change will kill a running simulation");
inline constexpr const char* starsLightConfirmationCaption = ORBYX_TRANSLATABLE("orbyx", "Confirm");

// A page of Settings edits with Apply and Defaults. It shows the fields when built and on
// refresh(), and stores the edits only on Apply; Defaults stores and shows the defaults.
class ParameterPage : public QWidget {
    Q_OBJECT

public:
    // Shows the current Settings again.
    virtual void refresh();

    QLineEdit* edit(int id) const;
    QComboBox* choice(int id) const;
    QCheckBox* check(int id) const;
    QPushButton* button(int id) const;

protected:
    ParameterPage(std::span<const PageEdit> edits, std::span<const PageChoice> choices,
                  PageHost& host, QWidget* parent);

    std::span<const PageEdit> edits() const { return edits_; }
    // Adds a label and edit row for each of edits below the grid's rows.
    void addEditRows(QGridLayout* grid, std::span<const PageEdit> edits);
    // Adds Apply and Defaults below everything else; Enter in an edit applies as Apply does.
    void finishLayout(QGridLayout* grid);
    // Adds a label and list row for each of the page's choices below the grid's rows.
    void addChoiceRows(QGridLayout* grid);
    // Gives the page check boxes carried by fields (before it is laid out), shown and stored
    // with its edits and choices.
    void addChecks(std::span<const PageCheck> checks);
    // Lays out every edit, then every choice, then every check box, in one column of rows, with
    // Apply and Defaults below.
    void layOutEditRows();

    // Stores every non-empty edit, in the page's order, then every choice and check box; a value
    // above an edit's maximum is stored as the maximum. Refused values are named in one message and
    // leave their fields as they were. Every edit then shows its field.
    void storeEdits();
    // Stores every edit's, choice's and check box's default and shows it.
    void storeDefaults();
    // Shows the current value of one edit's field in that edit.
    void showField(int id);

    virtual void apply() = 0;
    virtual void restoreDefaults() = 0;

    PageHost& host_;

private:
    std::span<const PageEdit> edits_;
    std::span<const PageChoice> choices_;
    std::map<int, QLineEdit*> editById_;
    std::map<int, QComboBox*> choiceById_;
    std::span<const PageCheck> checks_;
    std::map<int, QCheckBox*> checkById_;
    std::map<int, QPushButton*> buttonById_;
};

// The numerical page ("Orbyx" tab): time step, accuracy, softening, ring count, threads and
// the integrator.
class NumericalPage final : public ParameterPage {
    Q_OBJECT

public:
    NumericalPage(PageHost& host, QWidget* parent = nullptr);

protected:
    void apply() override;
    void restoreDefaults() override;
};

// The viewing page: camera, projection and frame rate limit; tells the 3D view after Apply
// and Defaults. It keeps the camera it last stored or showed from Settings (at creation, on
// Apply, Defaults and refresh), which the 3D view's mouse camera goes back to.
class ViewingPage final : public ParameterPage {
    Q_OBJECT

public:
    ViewingPage(PageHost& host, QWidget* parent = nullptr);

    void refresh() override;
    // Shows the camera of Settings in its two edits, as if typed.
    void showCamera();
    // Stores the kept camera back into Settings and shows it.
    void restoreAppliedCamera();

protected:
    void apply() override;
    void restoreDefaults() override;

private:
    void keepAppliedCamera();

    float appliedTranslate_ = 0.0f;
    float appliedRotate_ = 0.0f;
};

// The rendering page: spheres and how they are drawn, shading, star lighting and fog; tells
// both views after Apply and Defaults. Where the display cannot draw the Fast spheres, the
// drawing shows Classic and cannot be changed, and a note says why. Changing the star
// lighting starts the run again, after a confirmation.
class RenderingPage final : public ParameterPage {
    Q_OBJECT

public:
    RenderingPage(PageHost& host, QWidget* parent = nullptr);

    void refresh() override;
    QCheckBox* checkBox(int id) const;

protected:
    void apply() override;
    void restoreDefaults() override;

private:
    // Asks before the star lighting changes; on OK the host stores the new value (a run starts
    // again from its placed bodies). Returns whether the change was made.
    bool changeStarsLight(int wanted);
    void showCheckBoxes();

    QCheckBox* smoothShading_;
    QCheckBox* starsLight_;
    QCheckBox* fogExponential_;
};

}  // namespace orbyx
