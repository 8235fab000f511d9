#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class QQuickItem;

namespace mirvex::test {

// Loads a QML component into an offscreen window of a given size and saves the window to
// build/screenshots/<name>.png.
class ScreenGrabber
{
public:
    ScreenGrabber();
    ~ScreenGrabber();

    // Loads inline QML (an Item or a Window as root). Returns the root item, or nullptr with errors in lastError().
    QQuickItem* loadInline(const QByteArray& qml, QSize size = {1280, 720}, const QVariantMap& properties = {});
    QQuickItem* loadUrl(const QUrl& url, QSize size = {1280, 720}, const QVariantMap& properties = {});

    [[nodiscard]] QQmlEngine* engine() const;
    [[nodiscard]] QQuickWindow* window() const;
    [[nodiscard]] QString lastError() const { return m_error; }
    // An item anywhere in the window by object name, pop-ups and dialogs included; nullptr when there is none.
    [[nodiscard]] QQuickItem* findInWindow(const QString& name) const;
    // Whether every picture below the window has loaded or failed and no layout is pending.
    [[nodiscard]] bool isSettled() const;
    // Waits until the screen has settled, then renders and saves; returns the PNG's path, or "" when it could not
    // be written. A shown text that reads "NOT FOUND" (a text key without an English text) fails the running test
    // and saves nothing.
    QString grab(const QString& name);
    // Every text, placeholder or title under the item that reads "NOT FOUND", named by item type and property.
    static QStringList untranslatedTexts(QQuickItem* root);

    static QString screenshotDir();

private:
    QQuickItem* place(QObject* root, QSize size);

    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_error;
};

} // namespace mirvex::test
