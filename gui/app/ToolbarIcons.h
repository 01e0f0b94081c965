#pragma once

#include <QIcon>

namespace plaxon {

enum class ToolbarIcon {
    New,
    Open,
    Save,
    Cut,
    Copy,
    Paste,
    Print,
    AnimateTable,
    CopyAnimationFile,
    CopyTableTag,
    CopyCellPattern,
    CopyAll,
};

// The toolbar's pictures, drawn by the program so they look the same on every desktop.
QIcon toolbarIcon(ToolbarIcon which);

// The program's icon: a table with diagonal stripes.
QIcon applicationIcon();

}  // namespace plaxon
