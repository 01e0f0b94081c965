#include "gui/ui/AccessKeys.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

namespace plaxon {

namespace {

// The key of a text's single '&' (a doubled one is a plain ampersand), if any.
std::optional<QChar> accessKeyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return std::nullopt;
}

// Where the key goes in `text`: a word's initial first, then any letter or digit.
qsizetype freeKeyPosition(const QString& text, const QSet<QChar>& used) {
    const auto freeAt = [&](qsizetype i) {
        return text[i].isLetterOrNumber() && !used.contains(text[i].toLower());
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((i == 0 || text[i - 1].isSpace()) && freeAt(i))
            return i;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (freeAt(i))
            return i;
    }
    return -1;
}

// The texts that can carry a key, in the order the controls were made: buttons, and labels
// that lead to a field.
struct Caption {
    QString text;
    std::function<void(const QString&)> set;
};

QList<Caption> captionsOf(QWidget& window) {
    QList<Caption> captions;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->window() != &window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            captions.append({button->text(), [button](const QString& t) { button->setText(t); }});
        } else if (auto* label = qobject_cast<QLabel*>(child); label && label->buddy()) {
            captions.append({label->text(), [label](const QString& t) { label->setText(t); }});
        }
    }
    return captions;
}

// Where `key` goes in `text`: a word's initial first, then any such letter; -1 without one.
qsizetype keyPosition(const QString& text, QChar key) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((i == 0 || text[i - 1].isSpace()) && text[i].toLower() == key)
            return i;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].toLower() == key)
            return i;
    }
    return -1;
}

}  // namespace

QString withAccessKeyOf(const QString& keyed, const QString& text) {
    const std::optional<QChar> key = accessKeyOf(keyed);
    const qsizetype at = key ? keyPosition(text, *key) : -1;
    return at < 0 ? text : QString(text).insert(at, QLatin1Char('&'));
}

void assignAccessKeys(QWidget& window) {
    const QList<Caption> captions = captionsOf(window);
    QSet<QChar> used;
    for (const Caption& caption : captions) {
        if (const std::optional<QChar> key = accessKeyOf(caption.text))
            used.insert(*key);
    }
    for (const Caption& caption : captions) {
        if (caption.text.contains(QLatin1Char('&')))
            continue;
        const qsizetype at = freeKeyPosition(caption.text, used);
        if (at < 0)
            continue;
        used.insert(caption.text[at].toLower());
        caption.set(QString(caption.text).insert(at, QLatin1Char('&')));
    }
}

}  // namespace plaxon
