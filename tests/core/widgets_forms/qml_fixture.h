/*
 * Lets a test load a QML snippet, look objects up by objectName and drive them with simulated
 * clicks and keys. A successful load has to come first: clicks and keys go to the grabber's
 * window, and a lookup returns null while there is no root.
 */
#pragma once

#include "core/responsiveness/responsive.h"
#include "screen_grabber.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace mirvex::test {

// Loads a QML snippet that imports the widgets into an offscreen window whose size the responsive units follow.
struct QmlFixture
{
    std::unique_ptr<ScreenGrabber> grabber = std::make_unique<ScreenGrabber>();
    QQuickItem* root = nullptr;

    bool load(const QByteArray& body, QSize size = {1280, 720})
    {
        // Set before loading, so that the snippet's bindings see this size from their first
        // evaluation.
        Responsive::instance()->setWindowSize(QSizeF(size));
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Layouts\n"
                               "import Mirvex.Core\nimport Mirvex.Widgets\n" +
                               body;
        root = grabber->loadInline(qml, size);
        if (!root)
            qWarning().noquote() << grabber->lastError();
        return root != nullptr;
    }

    // Searches the whole window: items made by repeaters and popups in the overlay are not QObject children.
    template <class T = QQuickItem> T* find(const char* name) const
    {
        if (!root)
            return nullptr;
        if (auto* found = root->findChild<T*>(QString::fromLatin1(name)))
            return found;
        QQuickItem* top = window() ? window()->contentItem() : root;
        while (top->parentItem())
            top = top->parentItem();
        return search<T>(top, QString::fromLatin1(name));
    }

    // Walks the visual tree depth first. The direct QObject children of each item are checked too,
    // which also finds objects that are not items, such as a pop-up.
    template <class T> static T* search(QQuickItem* item, const QString& name)
    {
        if (item->objectName() == name) {
            if (auto* t = qobject_cast<T*>(item))
                return t;
        }
        if (auto* t = item->findChild<T*>(name, Qt::FindDirectChildrenOnly))
            return t;
        const auto children = item->childItems();
        for (QQuickItem* child : children) {
            if (auto* t = search<T>(child, name))
                return t;
        }
        return nullptr;
    }

    [[nodiscard]] QQuickWindow* window() const { return grabber->window(); }

    void click(QQuickItem* item, QPointF local = {-1, -1}) const
    {
        // A negative x alone selects the centre; y is not looked at.
        const QPointF at = local.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : local;
        QTest::mouseClick(window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }

    void type(const QString& text) const
    {
        // toLatin1() gives 0 for a character outside Latin-1, so the text has to stay within it.
        for (const QChar ch : text)
            QTest::keyClick(window(), ch.toLatin1());
    }
};

} // namespace mirvex::test
