#pragma once

#include "features/history/model/history_records.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class HistoryViewModel;
class IDialogBuilder;
class IPermissionManager;
class ISaveFileDialog;
class IHistoryFileWriter;
class ILogManager;

// What an export needs besides the view model.
struct HistoryExportPorts
{
    std::shared_ptr<IDialogBuilder> dialogs;
    std::shared_ptr<IPermissionManager> permissions;
    std::shared_ptr<ISaveFileDialog> saveDialog;
    std::shared_ptr<IHistoryFileWriter> writer;
    std::shared_ptr<ILogManager> log;
    // Closes the loading indicator the caller opened before the export.
    std::function<void()> closeIndicator;

    // The registered ones; the indicator is closed through the dialog builder.
    static HistoryExportPorts fromRegistry();
};

namespace HistoryHelpers {

inline constexpr const char* exportDialogTitle = "Please select an output file path:";
inline constexpr const char* downloadedText = "Successfully Downloaded";
inline constexpr const char* downloadFailedText = "Couldn't download the file!";

// A coin's or tier's own picture; none when the record has none (its text form of an absent one is "null").
[[nodiscard]] std::optional<QString> ownPicture(const std::optional<QString>& path);

// The transaction page prefix of the code's block explorer ("https://…/tx/"), or none.
[[nodiscard]] std::optional<QString> explorerEndpoint(const std::optional<QString>& code);
// The explorer's name: its host without the top-level domain and any sub-domain.
[[nodiscard]] std::optional<QString> extractExplorerName(const std::optional<QString>& code);
// The page of the transaction: the prefix and the id as one percent-encoded path segment.
[[nodiscard]] std::optional<QString> explorerUrl(const std::optional<QString>& code,
                                                 const std::optional<QString>& transactionId);
// Opens the transaction's page in the system browser; nothing without a code, an explorer or an id.
void openExplorer(const std::optional<QString>& code, const std::optional<QString>& transactionId);

// Exports the list as the server's CSV text into a file the user picks, and says how it went.
QCoro::Task<> downloadHistory(QPointer<HistoryViewModel> viewModel, HistoryListType type, HistoryExportPorts ports);

} // namespace HistoryHelpers

} // namespace mirvex
