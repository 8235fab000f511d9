#pragma once

#include "features/history/helpers/history_export_ports.h"

#include <QObject>

namespace mirvex {

// The system's save dialog, opened over the app's window. No window: as if cancelled.
class QmlSaveFileDialog : public ISaveFileDialog
{
public:
    QCoro::Task<std::optional<QString>> saveFilePath(QString title, QString suggestedName) override;
};

// Turns the dialog's accepted and rejected signals into one ending.
class SaveFileDialogWatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool accepted = false;

public Q_SLOTS:
    void onAccepted()
    {
        accepted = true;
        Q_EMIT finished();
    }
    void onRejected() { Q_EMIT finished(); }

Q_SIGNALS:
    void finished();
};

} // namespace mirvex
