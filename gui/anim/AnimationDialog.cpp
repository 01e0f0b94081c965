#include "gui/anim/AnimationDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSize>
#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "core/anim/GeneratorBase.h"
#include "core/base/Motion.h"
#include "core/base/NumberText.h"
#include "core/design/DesignSettings.h"
#include "core/save/AnimationSave.h"
#include "gui/anim/AngleDial.h"
#include "gui/anim/AnimationHost.h"
#include "gui/anim/CellPatternCommand.h"
#include "gui/anim/ExpectedSizeLabel.h"
#include "gui/anim/LargeSaveQuestion.h"
#include "gui/ui/AccessKeys.h"
#include "gui/ui/CColorBox.h"
#include "gui/ui/DialogUnits.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/SettingTip.h"

namespace plaxon {

namespace {

// The space around the controls, and between a label and its field.
constexpr int kMargin = 7;
constexpr int kLabelGap = 4;
constexpr int kLabelHeight = 8;
// The format line, where the dialog places its buttons; they go one line lower. The labels'
// room leaves space for their text at any font.
constexpr int kFormatLine = 18;
constexpr int kFormatLabelRoom = 32;
constexpr int kQualityLabelRoom = 56;
constexpr int kFormatListWidth = 40;
constexpr int kQualityWidth = 24;
constexpr int kMotionListWidth = 52;
constexpr int kTimingLabelRoom = 32;
constexpr int kTimingListWidth = 40;

// The setting each field edits, by the field's name: its tooltip comes from there.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kFieldSettings{{
    {"widthEdit", "width"},
    {"heightEdit", "height"},
    {"angleEdit", "angle"},
    {"angleDial", "angle"},
    {"speedEdit", "speed"},
    {"stripeCountList", "stripes"},
    {"stripeWidthEdit", "stripeWidth"},
    {"stripeDistanceEdit", "stripeDistance"},
    {"backgroundColorBox", "backgroundColor"},
    {"stripeColor1Box", "stripeColor1"},
    {"stripeColor2Box", "stripeColor2"},
    {"stripeColor3Box", "stripeColor3"},
    {"stripeColor4Box", "stripeColor4"},
    {"stripeColor5Box", "stripeColor5"},
    {"colorCountList", "colorCount"},
    {"cloudSizeEdit", "cloudSize"},
    {"cloudBumpsEdit", "cloudBumps"},
    {"cloudSqueezeEdit", "cloudSqueeze"},
    {"cloudGradientEdit", "cloudGradient"},
    {"cloudDistanceEdit", "cloudDistance"},
    {"cloudsPerSecondEdit", "cloudsPerSecond"},
    {"colorShiftEdit", "colorShift"},
    {"lengthEdit", "length"},
    {"cloudColor1Box", "cloudColor1"},
    {"cloudColor2Box", "cloudColor2"},
    {"cloudColor3Box", "cloudColor3"},
    {"cloudColor4Box", "cloudColor4"},
    {"cloudColor5Box", "cloudColor5"},
    {"fileNameEdit", "picture"},
    {"formatList", "format"},
    {"qualityEdit", "quality"},
    {"motionList", "motion"},
    {"timingList", "motionTiming"},
}};

// Whether the page can move `kind`'s animation as one picture: the settings table knows.
bool movesOnePicture(AnimationKind kind) {
    const DesignSetting* motion = findSetting(SettingSection::Animation, "motion");
    return motion != nullptr && motion->appliesTo(kind);
}

QString pictureFormatName(std::string_view extension) {
    return QString::fromLatin1(extension.data() + 1, static_cast<qsizetype>(extension.size()) - 1)
        .toUpper();
}

QRect unite(const QList<QWidget*>& widgets) {
    QRect all;
    for (const QWidget* widget : widgets)
        all |= widget->geometry();
    return all;
}

void moveAll(const QList<QWidget*>& widgets, QPoint by) {
    for (QWidget* widget : widgets)
        widget->move(widget->pos() + by);
}

}  // namespace

AnimationDialog::AnimationDialog(AnimationHost& host, AnimationKind kind, const QString& caption,
                                 const char* name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      host_(host),
      kind_(kind),
      reopened_(host.generator(kind) != nullptr),
      tell_(showMessage),
      inform_(showInformation) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(false);
}

AnimationDialog::~AnimationDialog() = default;

void AnimationDialog::changed() {
    if (!settled_)
        return;
    host_.designChanged();
    expectedSize_->request(generator());
}

QRect AnimationDialog::pixels(QRect units) const {
    return DialogUnits(*this).rect(units.x(), units.y(), units.width(), units.height());
}

QLabel* AnimationDialog::addLabelLeftOf(const char* text, QWidget& field) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setBuddy(&field);
    const DialogUnits du(*this);
    const QRect at = field.geometry();
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int width = label->sizeHint().width();
    label->setGeometry(at.left() - du.x(kLabelGap) - width, at.top(), width, at.height());
    return label;
}

QLabel* AnimationDialog::addLabelAbove(const char* text, QWidget& field) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setBuddy(&field);
    const DialogUnits du(*this);
    const QRect at = field.geometry();
    const QSize size(label->sizeHint().width(), du.y(kLabelHeight));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(at.center().x() - size.width() / 2,
                       at.top() - du.y(kLabelGap / 2) - size.height(), size.width(), size.height());
    return label;
}

QLineEdit* AnimationDialog::addTextField(const char* name, QRect units,
                                         std::function<void(const QString&)> apply) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(pixels(units));
    // textChanged, not textEdited: what the program writes into a field applies as well.
    connect(field, &QLineEdit::textChanged, this,
            [this, apply = std::move(apply)](const QString& text) {
                apply(text);
                changed();
            });
    return field;
}

QLineEdit* AnimationDialog::addNumberField(const char* name, QRect units,
                                           std::function<void(int)> apply) {
    return addTextField(name, units, [apply = std::move(apply)](const QString& text) {
        apply(parseNumber(text.toStdString()));
    });
}

QLineEdit* AnimationDialog::addWidthField(QRect units) {
    widthEdit_ =
        addNumberField("widthEdit", units, [this](int width) { generator().setWidth(width); });
    return widthEdit_;
}

QLineEdit* AnimationDialog::addHeightField(QRect units) {
    heightEdit_ =
        addNumberField("heightEdit", units, [this](int height) { generator().setHeight(height); });
    return heightEdit_;
}

QComboBox* AnimationDialog::addCountList(const char* name, QRect units, int first, int last,
                                         std::function<void(int)> apply) {
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    QStringList numbers;
    for (int number = first; number <= last; ++number)
        numbers << QString::number(number);
    list->addItems(numbers);
    const QRect at = pixels(units);
    list->setGeometry(at.x(), at.y(), at.width(), list->sizeHint().height());
    // Only the list's numbers can be typed, so what shows is what applies.
    list->setValidator(
        new QRegularExpressionValidator(QRegularExpression(numbers.join(QLatin1Char('|'))), list));
    // The program selects the first entry without applying it; the user's choices apply, picked
    // from the list or typed.
    list->setCurrentIndex(0);
    connect(list, &QComboBox::activated, this, [this, list, apply](int index) {
        apply(parseNumber(list->itemText(index).toStdString()));
        changed();
    });
    // Typing is the user's too; the program's selection rewrites the text without applying.
    connect(list->lineEdit(), &QLineEdit::textEdited, this,
            [this, list, apply](const QString& text) {
                QString typed = text;
                int position = 0;
                if (list->validator()->validate(typed, position) == QValidator::Acceptable) {
                    apply(parseNumber(typed.toStdString()));
                    changed();
                }
            });
    return list;
}

CColorBox* AnimationDialog::addColorBox(const char* name, QRect units, Rgb current,
                                        std::function<void(Rgb)> apply) {
    auto* box = new CColorBox(this);
    box->setObjectName(QLatin1String(name));
    box->fill(current, ColorList::Animation);
    const QRect at = pixels(units);
    box->setGeometry(at.x(), at.y(), at.width(), box->sizeHint().height());
    connect(box, &QComboBox::activated, this, [this, box, apply = std::move(apply)](int index) {
        if (const std::optional<Rgb> color = box->chooseColor(index, ColorList::Animation)) {
            apply(*color);
            changed();
        }
        // Focus passes through the dialog and back, so the box shows its new face at once.
        setFocus();
        box->setFocus();
    });
    return box;
}

void AnimationDialog::addNumberedColorBoxes(const char* namePrefix, const char* labelPrefix,
                                            std::span<const QRect> units,
                                            const std::function<Rgb(int)>& current,
                                            const std::function<void(int, Rgb)>& apply) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string name = namePrefix + std::to_string(number) + "Box";
        const std::string label = labelPrefix + (" " + std::to_string(number) + ":");
        CColorBox* box = addColorBox(name.c_str(), units[i], current(number),
                                     [apply, number](Rgb color) { apply(number, color); });
        addLabelLeftOf(label.c_str(), *box);
    }
}

QCheckBox* AnimationDialog::addCheckBox(const char* name, const char* text, QRect units,
                                        std::function<void(bool)> apply) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setObjectName(QLatin1String(name));
    const QRect at = pixels(units);
    box->setGeometry(at.x(), at.y(), std::max(at.width(), box->sizeHint().width()),
                     std::max(at.height(), box->sizeHint().height()));
    connect(box, &QCheckBox::clicked, this, [this, apply = std::move(apply)](bool checked) {
        apply(checked);
        changed();
    });
    return box;
}

QCheckBox* AnimationDialog::addDitherBox(QRect units) {
    ditherBox_ = addCheckBox("ditherBox", "Dither Colors", units, [this](bool checked) {
        changeOutput(&OutputSettings::dither, checked);
    });
    ditherBox_->setChecked(true);
    return ditherBox_;
}

AngleDial* AnimationDialog::addAngleDial(QRect units, QLineEdit& angleField) {
    auto* dial = new AngleDial(this);
    dial->setObjectName(QStringLiteral("angleDial"));
    dial->setGeometry(pixels(units));
    // The field's own change handling passes the angle on; the hand follows a typed angle
    // without writing it back, so the text stays as the user types it.
    connect(dial, &AngleDial::angleChosen, this,
            [&angleField](qint16 degrees) { retype(angleField, QString::number(degrees)); });
    // As the generators take it: a negative angle counts as 0.
    const auto follow = [dial](const QString& text) {
        dial->showAngle(std::max(0, parseNumber(text.toStdString())));
    };
    connect(&angleField, &QLineEdit::textChanged, dial, follow);
    follow(angleField.text());
    // A setting shown quietly (a design opened) does not pass through textChanged.
    angleFollower_ = {&angleField, follow};
    return dial;
}

QPushButton* AnimationDialog::addButton(const char* name, const char* text, QRect units) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    button->setObjectName(QLatin1String(name));
    // Enter in a field presses nothing: every field applies as it is typed.
    button->setAutoDefault(false);
    button->setGeometry(pixels(units));
    return button;
}

void AnimationDialog::addCommandButtons(QRect save, QRect close, QRect cellPattern) {
    // The buttons a dialog placed in line with these go as many lines lower with them.
    const bool motion = movesOnePicture(kind_);
    const int lines = motion ? 2 : 1;
    const QRect row = pixels(save);
    QPoint formatAt = row.topLeft();
    const int lower = DialogUnits(*this).y(kFormatLine * lines);
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->y() == row.y()) {
            formatAt.setX(std::min(formatAt.x(), button->x()));
            button->move(button->pos() + QPoint(0, lower));
        }
    }
    addFormatControls(formatAt);
    if (motion)
        addMotionControls(formatAt + QPoint(0, DialogUnits(*this).y(kFormatLine)));
    const QPoint below(0, kFormatLine * lines);
    connect(addButton("saveButton", "Save Animated Gif", save.translated(below)),
            &QPushButton::clicked, this, &AnimationDialog::saveAnimatedGif);
    connect(addButton("closeButton", "Close", close.translated(below)), &QPushButton::clicked, this,
            &AnimationDialog::reject);
    connect(addButton("cellPatternButton", "Cell Pattern", cellPattern.translated(below)),
            &QPushButton::clicked, this, &AnimationDialog::cellPattern);
}

QComboBox* AnimationDialog::addChoiceList(const char* name, const QStringList& items, QPoint at,
                                          int width) {
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setGeometry(at.x(), at.y(), width, list->sizeHint().height());
    return list;
}

void AnimationDialog::addFormatControls(QPoint at) {
    const DialogUnits du(*this);
    formatList_ =
        addChoiceList("formatList", {QStringLiteral("GIF"), QStringLiteral("WebP")},
                      QPoint(at.x() + du.x(kFormatLabelRoom), at.y()), du.x(kFormatListWidth));
    const QLabel* formatLabel = addLabelLeftOf("Format:", *formatList_);
    // The room left of the format, up to its label, tells what the file will take.
    expectedSize_ = new ExpectedSizeLabel(this);
    const int left = du.x(kMargin);
    expectedSize_->setGeometry(left, at.y(), formatLabel->x() - du.x(kLabelGap) - left,
                               formatList_->height());
    connect(formatList_, &QComboBox::activated, this, [this](int index) {
        changeOutput(&OutputSettings::format,
                     index == 1 ? AnimationFormat::WebP : AnimationFormat::Gif);
        showFormat();
        changed();
    });
    // Empty is lossless; a number is a lossy quality, beyond 100 taken as 100.
    qualityEdit_ = addTextField("qualityEdit", {}, [this](const QString& text) {
        std::optional<int> quality;
        if (!text.trimmed().isEmpty())
            quality = std::clamp(parseNumber(text.toStdString()), 0, kMaxWebPQuality);
        changeOutput(&OutputSettings::quality, quality);
    });
    qualityEdit_->setGeometry(formatList_->geometry().right() + 1 + du.x(kQualityLabelRoom), at.y(),
                              du.x(kQualityWidth), formatList_->height());
    qualityEdit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,3}")), qualityEdit_));
    qualityEdit_->setPlaceholderText(QStringLiteral("lossless"));
    qualityEdit_->setEnabled(false);
    addLabelLeftOf("WebP Quality:", *qualityEdit_);
}

void AnimationDialog::addMotionControls(QPoint at) {
    const DialogUnits du(*this);
    motionList_ =
        addChoiceList("motionList", {QStringLiteral("Frames"), QStringLiteral("CSS motion")},
                      QPoint(at.x() + du.x(kFormatLabelRoom), at.y()), du.x(kMotionListWidth));
    addLabelLeftOf("Motion:", *motionList_);
    connect(motionList_, &QComboBox::activated, this, [this](int index) {
        changeOutput(&OutputSettings::motion, index == 1 ? Motion::Css : Motion::Frames);
        showFormat();
        changed();
    });
    timingList_ =
        addChoiceList("timingList", {QStringLiteral("Steps"), QStringLiteral("Smooth")},
                      QPoint(motionList_->geometry().right() + 1 + du.x(kTimingLabelRoom), at.y()),
                      du.x(kTimingListWidth));
    timingList_->setEnabled(false);
    // "Timing" has no letter left in the busiest dialogs unless it takes the M of "Motion".
    addLabelLeftOf("Ti&ming:", *timingList_);
    connect(timingList_, &QComboBox::activated, this, [this](int index) {
        changeOutput(&OutputSettings::timing,
                     index == 1 ? MotionTiming::Smooth : MotionTiming::Steps);
        changed();
    });
}

void AnimationDialog::orderTabs(std::initializer_list<const char*> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        auto* next = findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (next == nullptr)
            continue;
        if (previous != nullptr)
            setTabOrder(previous, next);
        previous = next;
    }
}

void AnimationDialog::settle() {
    fitToContent();
    addTooltips();
    // The save button is keyed under the word all its names share, so each name it takes for
    // what it writes has that letter.
    findChild<QPushButton*>(QStringLiteral("saveButton"))->setText(QStringLiteral("Save"));
    assignAccessKeys(*this);
    settled_ = true;
    showFormat();
    expectedSize_->request(generator());
}

void AnimationDialog::fitToContent() {
    const DialogUnits du(*this);
    const QPoint margin(du.x(kMargin), du.y(kMargin));
    // The buttons in line with "Save Animated Gif" form the row at the bottom.
    const auto* save = findChild<QPushButton*>(QStringLiteral("saveButton"));
    QList<QWidget*> fields;
    QList<QWidget*> buttons;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        const bool inRow = qobject_cast<QPushButton*>(child) != nullptr && save != nullptr &&
                           child->y() == save->y();
        (inRow ? buttons : fields).append(child);
    }
    const QRect content = unite(fields);
    const QRect row = unite(buttons);
    const int inner = std::max(content.width(), row.width());
    moveAll(fields, margin - content.topLeft());
    // The row keeps its distance below the fields, and at least a margin.
    const int rowGap = std::max(row.top() - content.bottom() - 1, margin.y());
    const QPoint rowAt(margin.x() + (inner - row.width()) / 2,
                       margin.y() + content.height() + rowGap);
    moveAll(buttons, rowAt - row.topLeft());
    setFixedSize(inner + 2 * margin.x(), rowAt.y() + row.height() + margin.y());
}

void AnimationDialog::addTooltips() {
    for (const auto& [name, key] : kFieldSettings) {
        auto* field =
            findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                                Qt::FindDirectChildrenOnly);
        if (field != nullptr)
            field->setToolTip(settingTip(SettingSection::Animation, key));
    }
}

void AnimationDialog::retype(QLineEdit& field, const QString& text) {
    if (field.text() == text) {
        emit field.textChanged(text);
    } else {
        field.setText(text);
    }
}

void AnimationDialog::showNumber(const char* name, int value) {
    showText(name, QString::number(value));
}

void AnimationDialog::showText(const char* name, const QString& text) {
    if (auto* field = findChild<QLineEdit*>(QLatin1String(name))) {
        const QSignalBlocker quiet(field);
        field->setText(text);
        if (field == angleFollower_.field)
            angleFollower_.follow(text);
    }
}

void AnimationDialog::showCount(const char* name, int value) {
    if (auto* list = findChild<QComboBox*>(QLatin1String(name)))
        list->setCurrentIndex(list->findText(QString::number(value)));
}

void AnimationDialog::showColor(const char* name, Rgb color) {
    if (auto* box = findChild<CColorBox*>(QLatin1String(name)))
        box->showColor(color, ColorList::Animation);
}

void AnimationDialog::showChecked(const char* name, bool checked) {
    if (auto* box = findChild<QCheckBox*>(QLatin1String(name)))
        box->setChecked(checked);
}

void AnimationDialog::showSizeAndDither() {
    showNumber("widthEdit", generator().width());
    showNumber("heightEdit", generator().height());
    const OutputSettings& output = generator().output();
    showChecked("ditherBox", output.dither);
    formatList_->setCurrentIndex(output.format == AnimationFormat::WebP ? 1 : 0);
    if (motionList_ != nullptr) {
        motionList_->setCurrentIndex(output.motion == Motion::Css ? 1 : 0);
        timingList_->setCurrentIndex(output.timing == MotionTiming::Smooth ? 1 : 0);
    }
    showFormat();
    const std::optional<int> quality = output.quality;
    showText("qualityEdit", quality ? QString::number(*quality) : QString());
}

void AnimationDialog::showFormat() {
    const OutputSettings& output = generator().output();
    const bool webp = output.format == AnimationFormat::WebP;
    const bool css = output.motion == Motion::Css;
    // A picture the page moves is exact whatever the quality.
    qualityEdit_->setEnabled(webp && !css);
    if (timingList_ != nullptr)
        timingList_->setEnabled(css);
    // The button names what it writes: with CSS motion one still picture. It keeps its key.
    if (!settled_)
        return;
    auto* save = findChild<QPushButton*>(QStringLiteral("saveButton"));
    const QString name = css    ? QStringLiteral("Save Moved Picture")
                         : webp ? QStringLiteral("Save Animated WebP")
                                : QStringLiteral("Save Animated Gif");
    save->setText(withAccessKeyOf(save->text(), name));
}

void AnimationDialog::tell(const QString& text) {
    tell_(this, text);
}

void AnimationDialog::inform(const QString& text) {
    inform_(this, text);
}

void AnimationDialog::reject() {
    host_.releaseAnimationDialog(kind_);
}

void AnimationDialog::cellPattern() {
    const QSize before(generator().width(), generator().height());
    runCellPatternCommand(host_, kind_, generator(), widthEdit_, heightEdit_, this);
    // The size fields change under the user's eyes; say why, as the file may grow a lot.
    const QSize after(generator().width(), generator().height());
    if (after != before) {
        inform(QStringLiteral("The animation took the table's size, %1 × %2, so that its frames "
                              "lie under the whole table.")
                   .arg(after.width())
                   .arg(after.height()));
    }
}

void AnimationDialog::saveAnimatedGif() {
    if (!readyToSave())
        return;
    bool cancelled = false;
    host_.aboutToRender(kind_);
    const Result<SaveSummary> saved = saveWithProgress(cancelled);
    if (saved) {
        inform(savedMessage(saved.value()));
    } else if (!cancelled) {
        tell(QString::fromStdString(saved.message()));
    }
    afterSave();
    host_.rendered(kind_, saved);
    host_.reloadPreview();
    // The working animation is new; with clouds its random seed may be too.
    host_.designChanged();
    expectedSize_->request(generator());
}

QString AnimationDialog::savedMessage(const SaveSummary& saved) {
    // The file is a working one until the table is saved; the user needs no path for it.
    if (!saved.motion) {
        const bool webp = generator().output().format == AnimationFormat::WebP;
        return QStringLiteral(
                   "Animated %1 saved to disk\nThe preview shows it; File > Save keeps "
                   "it with the page.")
            .arg(webp ? QStringLiteral("WebP") : QStringLiteral("gif"));
    }
    QString text = QStringLiteral(
                       "The picture the page moves saved to disk as %1\nThe preview "
                       "shows it moving; File > Save keeps it with the page.")
                       .arg(pictureFormatName(saved.motion->extension));
    // A pattern cut into this generator's frames is laid over the table instead.
    const std::optional<CellPatternSettings> pattern = host_.cellPattern();
    if (pattern && !pattern->separateFile && generator().maskSource() != nullptr) {
        text += QStringLiteral(
            "\nThe cell pattern cannot be cut into a picture the page moves; "
            "it is laid over the table as a cell pattern file of its own, "
            "which looks the same.");
    }
    return text;
}

Result<SaveSummary> AnimationDialog::saveWithProgress(bool& cancelled) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> progress;
    SaveOptions options;
    options.progress = [&](int done, int total) {
        if (!progress && clock.elapsed() >= progressDelay_) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Saving the animation..."),
                                                         QStringLiteral("Cancel"), 0, total, this);
            progress->setObjectName(QStringLiteral("saveProgress"));
            progress->setWindowTitle(QStringLiteral("Plaxon"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
            progress->show();
        }
        if (!progress)
            return true;
        progress->setMaximum(total);
        progress->setValue(done);
        // Cancel is a click like any other: it arrives only while events are handled.
        QCoreApplication::processEvents();
        cancelled = progress->wasCanceled();
        return !cancelled;
    };
    // A "No" to a very large animation is a cancel: nothing was written, nothing to tell.
    options.checkPlan = askBeforeLargeSave(this, cancelled);
    return saveAnimation(generator(), options);
}

}  // namespace plaxon
