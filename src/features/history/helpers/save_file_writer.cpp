/*
 * Saves an exported file in three chained steps, open, write and commit, where the first failure
 * skips the rest.
 */
#include "features/history/helpers/history_export_ports.h"

#include <QSaveFile>

namespace mirvex {

bool SaveFileWriter::write(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        // Read before cancelling, which sets an error of its own.
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace mirvex
