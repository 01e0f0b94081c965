#pragma once

#include <QDialog>
#include <QRect>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

#include "core/anim/AnimationKind.h"
#include "core/anim/GeneratorBase.h"
#include "core/base/Color.h"
#include "core/base/OutputSettings.h"
#include "core/save/SaveOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plaxon {

class ExpectedSizeLabel;

class AngleDial;
class AnimationHost;
class CColorBox;

// What the five animation settings dialogs share: fields that write straight into the
// generator on every change of their text, colour boxes, the size fields, "Dither Colors", and
// the "Save Animated Gif", "Close" and "Cell Pattern" buttons. Each dialog lays out its own
// controls, in dialog units, with the helpers below; the dialog then takes the size of its
// controls.
class AnimationDialog : public QDialog {
    Q_OBJECT

public:
    ~AnimationDialog() override;

    AnimationKind kind() const { return kind_; }

    // How the dialog tells the user something; a message box unless a test replaces it.
    using MessageSink = std::function<void(QWidget* parent, const QString& text)>;
    // Both the problems and the confirmations go to `sink`.
    void setMessageSink(const MessageSink& sink) {
        tell_ = sink;
        inform_ = sink;
    }
    // How long a save runs before its progress shows (about half a second).
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

public slots:
    // "Close", Escape and the window's close button: the dialog goes; its generator and the
    // active kind stay with the document, so its settings stay in the design.
    void reject() override;

protected:
    AnimationDialog(AnimationHost& host, AnimationKind kind, const QString& caption,
                    const char* name, QWidget* parent);

    AnimationHost& host() const { return host_; }
    // Whether the table already kept a generator of this kind when the dialog opened: the
    // dialog then shows its settings instead of typing in the defaults.
    bool reopened() const { return reopened_; }
    // Ends the set-up: the dialog takes the size of its controls, the fields get their
    // tooltips, and from here on every change of a field marks the document changed.
    void settle();
    virtual GeneratorBase& generator() = 0;

    // "Save Animated Gif": saves (with progress and Cancel when it takes a while), tells the
    // outcome, then the preview reloads.
    virtual void saveAnimatedGif();
    // Whether to save at all; a dialog may refuse and tell why.
    virtual bool readyToSave() { return true; }
    virtual void afterSave() {}

    // Layout helpers; rectangles and points are in dialog units.
    // A label right-aligned on the line of `field`, ending just left of it, as wide as its text.
    QLabel* addLabelLeftOf(const char* text, QWidget& field);
    // A label centred over `field`, just above it.
    QLabel* addLabelAbove(const char* text, QWidget& field);
    // A field that passes its text to `apply` on every change, typed or set by the program.
    QLineEdit* addTextField(const char* name, QRect units,
                            std::function<void(const QString&)> apply);
    // A field that reads its text as a number on every change and passes it to `apply`.
    QLineEdit* addNumberField(const char* name, QRect units, std::function<void(int)> apply);
    // The "Width:" and "Height:" fields, into the generator's size.
    QLineEdit* addWidthField(QRect units);
    QLineEdit* addHeightField(QRect units);
    // An editable, sorted drop-down of the numbers `first` to `last`; a choice from its list or
    // one of its numbers typed passes the number to `apply`.
    QComboBox* addCountList(const char* name, QRect units, int first, int last,
                            std::function<void(int)> apply);
    // A colour box with the animation colours, showing `current`, the generator's colour.
    CColorBox* addColorBox(const char* name, QRect units, Rgb current,
                           std::function<void(Rgb)> apply);
    // Numbered colour boxes, labelled on their left: box n (from 1) is "<namePrefix>nBox",
    // labelled "<labelPrefix> n:", placed at units[n - 1], shows current(n) and passes its
    // colour to apply(n, ...).
    void addNumberedColorBoxes(const char* namePrefix, const char* labelPrefix,
                               std::span<const QRect> units, const std::function<Rgb(int)>& current,
                               const std::function<void(int, Rgb)>& apply);
    QCheckBox* addCheckBox(const char* name, const char* text, QRect units,
                           std::function<void(bool)> apply);
    // "Dither Colors", checked, into the generator's dither flag.
    QCheckBox* addDitherBox(QRect units);
    // The dial writes each angle the user turns it to into `angleField`, and points where the
    // field's angle does.
    AngleDial* addAngleDial(QRect units, QLineEdit& angleField);
    QPushButton* addButton(const char* name, const char* text, QRect units);
    // "Save Animated Gif", "Close" and "Cell Pattern", and above them the format and the WebP
    // quality, and for the kinds whose frames are one picture moved the motion and its timing
    // under those: the buttons go a line below the rectangles given for each.
    void addCommandButtons(QRect save, QRect close, QRect cellPattern);
    // Tab visits the named controls in this order: the order the eye reads them.
    void orderTabs(std::initializer_list<const char*> names);

    // Sets a field's text and runs its change handling even when the text stays the same.
    static void retype(QLineEdit& field, const QString& text);
    void tell(const QString& text);
    // Tells that something went as asked, with the information icon.
    void inform(const QString& text);

    // Show a value the generator already holds in the named control, applying nothing.
    void showNumber(const char* name, int value);
    void showText(const char* name, const QString& text);
    void showCount(const char* name, int value);
    void showColor(const char* name, Rgb color);
    void showChecked(const char* name, bool checked);
    // The size fields, "Dither Colors", the format, the WebP quality, the motion and its timing.
    void showSizeAndDither();

    // One output setting of the generator changed, the others kept.
    template <class Value>
    void changeOutput(Value OutputSettings::*field, Value value) {
        OutputSettings output = generator().output();
        output.*field = std::move(value);
        generator().setOutput(output);
    }

    QLineEdit* widthEdit() const { return widthEdit_; }
    QLineEdit* heightEdit() const { return heightEdit_; }
    QCheckBox* ditherBox() const { return ditherBox_; }

private slots:
    // The Cell Pattern command on this dialog's generator and size fields.
    void cellPattern();

private:
    // The angle field a dial follows, and how it follows it.
    struct AngleFollower {
        const QLineEdit* field = nullptr;
        std::function<void(const QString&)> follow;
    };
    AngleFollower angleFollower_;

    QRect pixels(QRect units) const;
    // Moves the controls to the dialog's margins, the button row centred under the rest, and
    // fixes the dialog's size around them.
    void fitToContent();
    void addTooltips();
    // A fixed list of `items` named `name`, `width` pixels wide from `at`, its own height high.
    QComboBox* addChoiceList(const char* name, const QStringList& items, QPoint at, int width);
    // The format list (GIF or WebP) and the WebP quality field, on the line from `at` (pixels).
    void addFormatControls(QPoint at);
    // The motion list (frames or CSS motion) and its timing (steps or smooth), on the line from
    // `at` (pixels), under the format's.
    void addMotionControls(QPoint at);
    // The WebP quality field, the timing and the save button's name follow the format and the
    // motion chosen.
    void showFormat();
    // What a save that went well tells.
    QString savedMessage(const SaveSummary& saved);
    void changed();
    Result<SaveSummary> saveWithProgress(bool& cancelled);

    AnimationHost& host_;
    const AnimationKind kind_;
    const bool reopened_;
    bool settled_ = false;
    MessageSink tell_;
    MessageSink inform_;
    int progressDelay_ = 500;
    QLineEdit* widthEdit_ = nullptr;
    QLineEdit* heightEdit_ = nullptr;
    QCheckBox* ditherBox_ = nullptr;
    QComboBox* formatList_ = nullptr;
    QLineEdit* qualityEdit_ = nullptr;
    // Only for the kinds whose frames are one picture moved.
    QComboBox* motionList_ = nullptr;
    QComboBox* timingList_ = nullptr;
    ExpectedSizeLabel* expectedSize_ = nullptr;
};

}  // namespace plaxon
