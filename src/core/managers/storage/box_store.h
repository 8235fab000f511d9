#pragma once

#include "box.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

// The store root and its open boxes, one file per box. Box names never come from outside text unchecked.
class BoxStore
{
public:
    static BoxStore& instance();

    // Roots the store in a folder (created when missing). Open boxes stay open.
    void init(const QString& rootPath);
    [[nodiscard]] const QString& rootPath() const { return m_root; }

    // The open box of that name, opening its file first when needed. Throws StoreOpenError (also before init)
    // and std::invalid_argument for a name holding "/", "\" or "..".
    std::shared_ptr<Box> openBox(const QString& name, std::shared_ptr<IBoxCipher> cipher = nullptr);
    // As openBox, with the file opened and read on a pool thread while the caller's thread goes on.
    QCoro::Task<std::shared_ptr<Box>> openBoxInBackground(QString name, std::shared_ptr<IBoxCipher> cipher = nullptr);
    // A box kept only in memory for this run (not written to the root).
    std::shared_ptr<Box> openInMemoryBox(const QString& name);
    [[nodiscard]] bool isBoxOpen(const QString& name) const { return m_open.contains(name); }
    // Closes the box when open and removes its files; nothing when it was never written.
    void deleteBoxFromDisk(const QString& name);
    [[nodiscard]] QString boxFilePath(const QString& name) const;

    // How many box files were opened since start (tests).
    [[nodiscard]] int fileOpenCount() const { return m_fileOpens; }
    // Closes every box (tests, shutdown).
    void closeAll();

    [[nodiscard]] static bool isSafeName(const QString& name);
    // The root folder of a run: the application directory, "/", and the app name, or the UTC start time as ISO text
    // when there is no name (":" replaced on Windows). Throws std::invalid_argument for an unsafe name.
    [[nodiscard]] static QString rootFolderFor(const QString& appDirectory, const std::optional<QString>& appName,
                                               const QDateTime& nowUtc);

private:
    // The file of a box about to be opened, its folder made. Throws as openBox.
    QString pathToOpen(const QString& name) const;
    // Records a box just opened, unless one of that name was opened meanwhile (which is kept).
    std::shared_ptr<Box> adopt(const QString& name, std::shared_ptr<Box> box);

    QString m_root;
    QHash<QString, std::shared_ptr<Box>> m_open;
    int m_fileOpens = 0;
};

} // namespace mirvex
