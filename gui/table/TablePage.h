#pragma once

#include <QString>

namespace plaxon {

class TableModel;

// The open table as the dialogs that work on it see it: its model, which holds the table's
// geometry, and its page, written from the model.
class TablePage {
public:
    virtual ~TablePage() = default;

    virtual TableModel& model() = 0;
    // Writes the page and reloads the preview; a page that cannot be written is reported.
    virtual void refreshPage() = 0;
    // The table's size as typed into the panel, which the animation size fields copy.
    virtual QString widthText() const = 0;
    virtual QString heightText() const = 0;
};

}  // namespace plaxon
