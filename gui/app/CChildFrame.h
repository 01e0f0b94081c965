#pragma once

#include <QMdiSubWindow>

namespace plaxon {

class CPlaxonView;

// The document window inside the main window: it holds one view and closes with it.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    CChildFrame(CPlaxonView* view, QWidget* parent = nullptr);

    CPlaxonView* view() const { return view_; }

protected:
    // The last window of a modified document asks whether to save it first.
    void closeEvent(QCloseEvent* event) override;

private:
    CPlaxonView* view_;
};

}  // namespace plaxon
