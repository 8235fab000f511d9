/*
 * Loads a backend's shared library by its base name and returns the address of one symbol. The
 * folder of this code's own binary is tried before the build-time one, and the first file that
 * exists decides: if it fails to load or lacks the symbol, the search ends there.
 */
#include "core/base/backend_library.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <dlfcn.h>

namespace mirvex::BackendLibrary {

namespace {

// The folder of the binary this code was linked into.
QString ownFolder()
{
    Dl_info info{};
    // The address of resolve() serves as a marker: dladdr() reports the loaded file that contains
    // it.
    if (dladdr(reinterpret_cast<const void*>(&resolve), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QStringList folders()
{
    QStringList out;
    if (const QString own = ownFolder(); !own.isEmpty())
        out << own;
#ifdef MIRVEX_BACKEND_DIR
    if (const QString built = QStringLiteral(MIRVEX_BACKEND_DIR); !out.contains(built))
        out << built;
#endif
    return out;
}

} // namespace

// The failure pointer must not be null; it is written on each path that returns null and left
// alone on success.
QFunctionPointer resolve(const char* name, const char* symbol, QString* failure)
{
    const QString file = QStringLiteral("lib") + QLatin1String(name) + QStringLiteral(".so");
    QStringList tried;
    for (const QString& folder : folders()) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path)) {
            tried << path;
            continue;
        }
        QLibrary library(path);
        // The returned pointer leads into the library, which must stay loaded after this local
        // object is gone.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            *failure = library.errorString();
            return nullptr;
        }
        if (const QFunctionPointer found = library.resolve(symbol))
            return found;
        *failure = library.errorString();
        return nullptr;
    }
    *failure = QStringLiteral("Not found: ") + tried.join(QStringLiteral(", "));
    return nullptr;
}

} // namespace mirvex::BackendLibrary
