#pragma once

// Drives the modal dialogs a window test opens: one scripted step per dialog, in the order they
// are shown, each run once the dialog's own event loop is running.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace plaxon::test {

using ModalStep = std::function<void(QDialog&)>;

// A dialog beyond the script is rejected and named, so a test fails instead of waiting for a
// user. Progress dialogs are no question and are left alone.
class ModalScript : public QObject {
public:
    explicit ModalScript(std::vector<ModalStep> steps) : steps_(std::move(steps)) {
        qApp->installEventFilter(this);
    }
    ~ModalScript() override { qApp->removeEventFilter(this); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    QStringList opened;      // object names (or class names) of the dialogs in the order shown
    QStringList unexpected;  // dialogs no step was left for

    bool finished() const { return next_ == steps_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || dialog == nullptr || !dialog->isModal() ||
            qobject_cast<QProgressDialog*>(dialog) != nullptr)
            return false;
        const QString name = dialog->objectName().isEmpty()
                                 ? QString::fromLatin1(dialog->metaObject()->className())
                                 : dialog->objectName();
        opened << name;
        ModalStep step;
        if (next_ < steps_.size()) {
            step = steps_[next_++];
        } else {
            unexpected << name;
            step = [](QDialog& d) { d.reject(); };
        }
        QPointer<QDialog> target(dialog);
        QMetaObject::invokeMethod(
            this,
            [target, step] {
                if (target)
                    step(*target);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::vector<ModalStep> steps_;
    std::size_t next_ = 0;
};

}  // namespace plaxon::test
