#include "gui/cellpattern/CellPattern.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "core/cellpattern/CellPatternSteps.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/design/Design.h"
#include "core/save/CellPatternSave.h"
#include "core/table/TableModel.h"
#include "gui/table/TablePage.h"
#include "gui/ui/AccessKeys.h"
#include "gui/ui/DialogUnits.h"
#include "gui/ui/FileDialogs.h"
#include "gui/ui/MessageBox.h"

namespace plaxon {

namespace {

// The preview's top-left corner and the room the shape previews need.
constexpr int kPreviewLeft = 153;
constexpr int kPreviewTop = 49;
constexpr int kShapePreviewWidth = 224;
constexpr int kPreviewBottom = 188;

// The picture on white, so transparent parts show as the background of a bitmap would.
QPixmap previewOf(const QString& path) {
    const QImage image(path);
    if (image.isNull())
        return {};
    QImage onWhite(image.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, image);
    painter.end();
    return QPixmap::fromImage(onWhite);
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void reportFailure(QWidget* parent, const Status& status) {
    if (!status)
        showMessage(parent, qs(status.message()));
}

}  // namespace

CellPattern::CellPattern(TablePage& table, GeneratorBase& generator, std::string programDirectory,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      table_(table),
      generator_(generator),
      folder_(std::move(programDirectory)),
      bitmaps_(listPatternFiles(patternFolderIn(folder_))) {
    setObjectName(QStringLiteral("cellPattern"));
    setWindowTitle(QStringLiteral("Table Cell Pattern"));
    createControls();

    list_->addItems({QStringLiteral("No Cell Pattern"), QStringLiteral("Rounded Rectangle..."),
                     QStringLiteral("Rectangle...")});
    for (const PatternFile& bitmap : bitmaps_)
        list_->addItem(qs(bitmap.name));
    list_->setCurrentRow(RoundRectItem);
    showPreview(RoundRectItem);
    saveBox_->setChecked(false);
    // The page keeps its cell layer until it is next written.
    table_.model().setHasCellPattern(false);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        selection_ = row;
        showPreview(row);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

CellPattern::~CellPattern() = default;

void CellPattern::createControls() {
    const DialogUnits du(*this);
    setFixedSize(std::max(du.x(344), du.x(kPreviewLeft + 8) + kShapePreviewWidth), du.y(217));

    saveBox_ = new QCheckBox(QStringLiteral("Save Cell Pattern to a new Gif File"), this);
    saveBox_->setObjectName(QStringLiteral("saveBox"));
    saveBox_->setGeometry(du.rect(103, 14, 150, 10));

    auto* label = new QLabel(QStringLiteral("Select Cell Pattern:"), this);
    label->setGeometry(du.rect(29, 32, 90, 8));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("patternList"));
    list_->setGeometry(du.rect(25, 43, 90, 128));
    label->setBuddy(list_);

    // Right under the list it adds to, so Tab reaches it before the buttons.
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browseButton"));
    browse->setToolTip(QStringLiteral("Adds a black-and-white bitmap of your own to the list"));
    browse->setAutoDefault(false);
    browse->setGeometry(du.rect(25, 174, 60, 14));
    connect(browse, &QPushButton::clicked, this, &CellPattern::browse);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("patternPreview"));
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int left = du.x(kPreviewLeft);
    const int top = du.y(kPreviewTop);
    preview_->setGeometry(left, top, width() - left, du.y(kPreviewBottom) - top);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    ok->setGeometry(du.rect(141, 193, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CellPattern::accept);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(du.rect(203, 193, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CellPattern::reject);
    assignAccessKeys(*this);

    // Tab goes the way the eye reads, and the list, where the choice is made, starts with the
    // focus.
    setTabOrder(saveBox_, list_);
    setTabOrder(list_, browse);
    setTabOrder(browse, ok);
    setTabOrder(ok, cancel);
    list_->setFocus();
}

void CellPattern::showCurrent(const CellPatternSettings& current) {
    int row = RoundRectItem;
    if (current.pattern == kRectanglePattern) {
        row = RectangleItem;
    } else if (current.pattern != kRoundRectPattern) {
        const auto listed =
            std::find_if(bitmaps_.begin(), bitmaps_.end(),
                         [&](const PatternFile& f) { return f.path == current.pattern; });
        if (listed == bitmaps_.end()) {
            row = listBitmap(current.pattern);
        } else {
            row = FirstBitmapItem + static_cast<int>(listed - bitmaps_.begin());
        }
    }
    list_->setCurrentRow(row);
    saveBox_->setChecked(current.separateFile);
}

void CellPattern::browse() {
    const QString chosen =
        askFileToOpen(this, QStringLiteral("Cell Pattern Bitmap"), pictureFilter());
    if (chosen.isEmpty())
        return;
    list_->setCurrentRow(listBitmap(chosen.toStdString()));
}

int CellPattern::listBitmap(const std::string& path) {
    bitmaps_.push_back({QFileInfo(qs(path)).completeBaseName().toStdString(), path});
    list_->addItem(qs(bitmaps_.back().name));
    return list_->count() - 1;
}

void CellPattern::showPreview(int item) {
    QString path;
    if (item == RoundRectItem)
        path = qs(folder_ + "previews/rounded-rectangle.bmp");
    else if (item == RectangleItem)
        path = qs(folder_ + "previews/rectangle.bmp");
    else if (item >= FirstBitmapItem)
        path = qs(bitmaps_[static_cast<std::size_t>(item - FirstBitmapItem)].path);
    // A bitmap that cannot be read leaves the preview empty.
    preview_->setPixmap(path.isEmpty() ? QPixmap() : previewOf(path));
}

void CellPattern::accept() {
    const int item = list_->currentRow();
    if (item == NoPatternItem) {
        dropPattern(table_.model(), generator_);
        table_.refreshPage();
    } else if (item > NoPatternItem) {
        separateFile_ = saveBox_->isChecked();
        choosePatternTarget(table_.model(), generator_, separateFile_);
        // The shapes ask for their measurements next and are built by their own dialogs.
        if (item >= FirstBitmapItem) {
            chosenBitmap_ = bitmaps_[static_cast<std::size_t>(item - FirstBitmapItem)].path;
            applyBitmap(chosenBitmap_);
        }
    }
    QDialog::accept();
}

void CellPattern::applyBitmap(const std::string& path) {
    MaskBuilder builder(generator_);
    // An unreadable bitmap is reported and leaves an empty pattern, whose mask has no
    // pattern pixels; the page then matches the generator again.
    reportFailure(this, builder.loadPatternBitmap(path));
    Status built = builder.buildFromBitmap();
    if (built)
        built = writeCellPatternFile(generator_);
    reportFailure(this, built);
    table_.refreshPage();
}

}  // namespace plaxon
