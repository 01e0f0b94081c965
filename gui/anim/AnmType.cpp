/*
 * Builds a fixed-size chooser whose list and preview follow each other. A row change runs through
 * selectionChanged, which stores the row plus 1 as the chosen type, and then playClipOf, which
 * opens that type's clip. The list is filled from kPreviewClips in table order, so a row number
 * also serves as the index of its clip.
 */
#include "gui/anim/AnmType.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/clips/PreviewClips.h"
#include "gui/anim/ClipPlayer.h"
#include "gui/ui/AccessKeys.h"
#include "gui/ui/DialogUnits.h"

namespace plaxon {

namespace {

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

AnmType::AnmType(std::string programDirectory, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      clipFolder_(std::move(programDirectory) + std::string(kPreviewClipFolder) + "/") {
    setObjectName(QStringLiteral("anmType"));
    setWindowTitle(QStringLiteral("Animation Type"));
    const DialogUnits du(*this);
    setFixedSize(du.x(323), du.y(218));

    auto* label = new QLabel(QStringLiteral("Animation Type:"), this);
    label->move(du.x(35), du.y(27));
    label->resize(label->sizeHint().width(), du.y(8));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("typeList"));
    list_->setGeometry(du.rect(27, 41, 108, 106));
    label->setBuddy(list_);
    for (const PreviewClip& clip : kPreviewClips)
        list_->addItem(qstring(clip.title));

    // The clip keeps its own size, centred in the control's rectangle.
    player_ = new ClipPlayer(this);
    player_->setObjectName(QStringLiteral("preview"));
    player_->setGeometry(du.rect(151, 42, 155, 126));

    auto* next = new QPushButton(QStringLiteral("Next"), this);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setDefault(true);
    next->setGeometry(du.rect(183, 182, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Without auto-default, Cancel does not become the default button when it has the focus, so
    // Enter still means Next.
    cancel->setAutoDefault(false);
    cancel->setGeometry(du.rect(251, 182, 50, 14));

    assignAccessKeys(*this);

    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click before a double-click has already chosen the item.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Connected before the first row is selected below, so that this selection already starts a
    // clip; the handler also needs player_ to exist.
    connect(list_, &QListWidget::currentRowChanged, this, &AnmType::selectionChanged);

    list_->setCurrentRow(0);
    list_->setFocus();
}

// Type 3 selects row 2, while 0 or a number beyond the list changes nothing. The stored type and
// the clip follow through the row-change signal, so neither is set here.
void AnmType::preselect(int type) {
    if (type >= 1 && type <= list_->count())
        list_->setCurrentRow(type - 1);
}

// Qt reports row -1 when no item is current; that gives type 0, and the last valid choice stays in
// chosenType_.
void AnmType::selectionChanged(int row) {
    const int type = row + 1;
    if (type < 1 || type > static_cast<int>(kPreviewClips.size())) {
        // No type under the selection: the clip that was playing goes on.
        return;
    }
    chosenType_ = type;
    playClipOf(type);
}

void AnmType::playClipOf(int type) {
    // The caller has checked that `type` lies between 1 and the table's size, so the index cannot
    // leave the table.
    const PreviewClip& clip = kPreviewClips[static_cast<std::size_t>(type - 1)];
    // A missing or damaged clip shows nothing; the choice works without it.
    player_->open(QString::fromStdString(clipFolder_) + qstring(clip.fileName));
}

}  // namespace plaxon
