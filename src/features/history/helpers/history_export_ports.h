#pragma once

#include "core/managers/di/di.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

// The system's save-file dialog: the chosen path, or none when the user cancelled.
class ISaveFileDialog
{
public:
    virtual ~ISaveFileDialog() = default;
    virtual QCoro::Task<std::optional<QString>> saveFilePath(QString title, QString suggestedName) = 0;
};

// Writes a whole file in place of what it held; false with the reason when it could not.
class IHistoryFileWriter
{
public:
    virtual ~IHistoryFileWriter() = default;
    virtual bool write(const QString& path, const QByteArray& content, QString* error) = 0;
};

// Through QSaveFile: the file changes only when every byte was written and committed.
class SaveFileWriter : public IHistoryFileWriter
{
public:
    bool write(const QString& path, const QByteArray& content, QString* error) override;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISaveFileDialog)
MIRVEX_DI_NAME(mirvex::IHistoryFileWriter)
