#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QString>

#include "editor/typing_keys.h"

namespace qb::test {

// A key pressed and released as the keyboard sends it. Text is what the key types.
inline void SendKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&target, &release);
}

// What a key of the typing-key table types.
inline QString TextOfTypingKey(const TypingKey& key) {
    if (key.modifiers.testFlag(Qt::ControlModifier) && key.qtKey >= Qt::Key_A && key.qtKey <= Qt::Key_Z)
        return QString(QChar(key.qtKey - Qt::Key_A + 1));
    switch (key.qtKey) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_QuoteDbl:
        return QStringLiteral("\"");
    default:
        return {};
    }
}

// Types a script into a story part: "{Name}" presses the key of that name in kTypingKeys, or
// one of {Shift}, {Ctrl+Alt}, {Ctrl+Shift+F1}, {Home}; every other character is typed with its
// own key (Qt numbers the keys of Latin-1 characters by their capital).
inline void TypeScript(QWidget& target, const QString& script) {
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (c == u'{') {
            const qsizetype close = script.indexOf(u'}', i);
            const QString name = script.mid(i + 1, close - i - 1);
            i = close;
            if (name == u"Shift") {
                SendKey(target, Qt::Key_Shift, Qt::ShiftModifier, {});
            } else if (name == u"Ctrl+Alt") {
                SendKey(target, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, {});
            } else if (name == u"Ctrl+Shift+F1") {
                SendKey(target, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, {});
            } else if (name == u"Home") {
                SendKey(target, Qt::Key_Home, Qt::NoModifier, {});
            } else {
                bool known = false;
                for (const TypingKey& key : kTypingKeys) {
                    if (name == QLatin1String(key.name)) {
                        SendKey(target, key.qtKey, key.modifiers, TextOfTypingKey(key));
                        known = true;
                    }
                }
                if (!known)
                    ADD_FAILURE() << "no key named " << name.toStdString();
            }
            continue;
        }
        const Qt::Key key = c == u' ' ? Qt::Key_Space
                            : c.unicode() < 0x100 ? static_cast<Qt::Key>(c.toUpper().unicode())
                                                  : Qt::Key_unknown;
        SendKey(target, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

}  // namespace qb::test
