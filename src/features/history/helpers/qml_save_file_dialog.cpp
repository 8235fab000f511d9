/*
 * Shows a QML save-file dialog over the app's window and turns its signals into one awaited
 * answer. The coroutine creates the dialog, connects a watcher living in its own frame, opens the
 * dialog and waits for the watcher's single signal. A path comes back only for an accepted local
 * file; the other endings give none.
 */
#include "features/history/helpers/qml_save_file_dialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

#include <QCoro/QCoroSignal>

namespace mirvex {

namespace {

QQuickWindow* appWindow()
{
    // The focused window is preferred; without one, the first visible Quick window serves.
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(w); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

} // namespace

QCoro::Task<std::optional<QString>> QmlSaveFileDialog::saveFilePath(QString title, QString suggestedName)
{
    QQuickWindow* window = appWindow();
    QQmlEngine* engine = window ? qmlEngine(window) : nullptr;
    // The window object itself may have no QML context, so its content item is tried as well.
    if (!engine && window)
        engine = qmlEngine(window->contentItem());
    if (!engine)
        co_return std::nullopt;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/SaveFileDialog.qml")));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QPointer<QObject> dialog = component.createWithInitialProperties(
        {{QStringLiteral("parentWindow"), QVariant::fromValue(static_cast<QWindow*>(window))},
         {QStringLiteral("title"), title},
         {QStringLiteral("currentFolder"), QUrl::fromLocalFile(folder)},
         {QStringLiteral("selectedFile"), QUrl::fromLocalFile(QDir(folder).filePath(suggestedName))}});
    if (!dialog)
        co_return std::nullopt;
    // Goes with the window it was opened over, and its end ends the wait below: a dialog left behind by its window
    // would never answer.
    dialog->setParent(window);
    SaveFileDialogWatcher watcher;
    // Connected by name because these signals belong to a type loaded from QML at run time. All
    // connections are made before the dialog opens, so no ending can be missed.
    QObject::connect(dialog, SIGNAL(accepted()), &watcher, SLOT(onAccepted()));
    QObject::connect(dialog, SIGNAL(rejected()), &watcher, SLOT(onRejected()));
    QObject::connect(dialog, &QObject::destroyed, &watcher, &SaveFileDialogWatcher::onRejected);
    QMetaObject::invokeMethod(dialog, "open");
    co_await qCoro(&watcher, &SaveFileDialogWatcher::finished);
    // Null when the wait ended because the dialog was destroyed.
    if (!dialog)
        co_return std::nullopt;
    const QUrl chosen = dialog->property("selectedFile").toUrl();
    dialog->deleteLater();
    if (!watcher.accepted || !chosen.isLocalFile())
        co_return std::nullopt;
    co_return chosen.toLocalFile();
}

} // namespace mirvex
