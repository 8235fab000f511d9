#pragma once

#include <QString>
#include <QTest>
#include <QWindow>

namespace mirvex::test {

// Types the text into the window's focused item, key by key, as a user does.
inline void typeKeys(QWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace mirvex::test
