/*
 * Builds block-explorer links for transactions and exports a history list to a CSV file. The link
 * functions form a chain: explorerEndpoint finds a prefix in a fixed table, and the explorer's
 * name, the full link and the browser launch are derived from it, yielding nothing when the prefix
 * is missing. The export is one coroutine that fetches the bytes, closes the loading indicator,
 * asks for permission, asks for a path and writes, in that order. It uses only the ports handed to
 * it; the registry is read in fromRegistry.
 */
#include "features/history/helpers/history_helpers.h"

#include "core/helpers/url_launcher_helper.h"
#include "core/managers/di/di.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/log/i_log_manager.h"
#include "features/history/helpers/history_export_ports.h"
#include "features/history/view_model/history_view_model.h"
#include "packages/permission_manager/permission_manager.h"

#include <QUrl>

#include <array>
#include <utility>

namespace mirvex {

namespace {

// Keys must be lower case, because the lookup lowers the code before comparing. The id is appended
// directly, so each prefix has to keep its trailing slash. The count is part of the type and must
// be changed together with the entries.
constexpr std::array<std::pair<const char*, const char*>, 18> kExplorers{{
    {"eth", "https://etherscan.io/tx/"},
    {"btc", "https://live.blockcypher.com/btc/tx/"},
    {"xrp", "https://bithomp.com/explorer/"},
    {"bch", "https://explorer.bitcoin.com/bch/tx/"},
    {"xmr", "https://xmrchain.net/tx/"},
    {"xlm", "https://stellarchain.io/tx/"},
    {"eos", "https://bloks.io/transaction/"},
    {"trx", "https://tronscan.org/#/transaction/"},
    {"doge", "https://blockchair.com/dogecoin/transaction/"},
    {"ltc", "https://blockchair.com/litecoin/transaction/"},
    {"ada", "https://blockchair.com/cardano/transaction/"},
    {"bnb", "https://bscscan.com/tx/"},
    {"sol", "https://solscan.io/tx/"},
    {"ton", "https://tonscan.org/tx/"},
    {"arb", "https://arbiscan.io/tx/"},
    {"matic", "https://polygonscan.com/tx/"},
    {"etc", "https://etc.blockscout.com/tx/"},
    {"ftm", "https://ftmscan.com/tx/"},
}};

void showText(const std::shared_ptr<IDialogBuilder>& dialogs, const char* text)
{
    if (!dialogs)
        return;
    TextDialogOptions options;
    options.text = QString::fromLatin1(text);
    options.translated = false;
    dialogs->textDialog(std::move(options));
}

} // namespace

HistoryExportPorts HistoryExportPorts::fromRegistry()
{
    HistoryExportPorts ports;
    ports.dialogs = DI::safeGetI<IDialogBuilder>();
    ports.permissions = DI::safeGetI<IPermissionManager>();
    ports.saveDialog = DI::safeGetI<ISaveFileDialog>();
    ports.writer = DI::safeGetI<IHistoryFileWriter>();
    ports.log = DI::safeGetI<ILogManager>();
    // The callback captures its own copy of the pointer, so it still works after the struct is
    // moved. It closes whichever dialog is on top, so nothing else may be opened over the
    // indicator before it runs.
    ports.closeIndicator = [dialogs = ports.dialogs] {
        if (dialogs)
            dialogs->closeTopDialog();
    };
    return ports;
}

namespace HistoryHelpers {

std::optional<QString> ownPicture(const std::optional<QString>& path)
{
    if (!path || path->isEmpty() || *path == QLatin1String("null"))
        return std::nullopt;
    return path;
}

std::optional<QString> explorerEndpoint(const std::optional<QString>& code)
{
    if (!code)
        return std::nullopt;
    const QString lower = code->toLower();
    for (const auto& [key, prefix] : kExplorers) {
        if (lower == QLatin1String(key))
            return QString::fromLatin1(prefix);
    }
    return std::nullopt;
}

std::optional<QString> extractExplorerName(const std::optional<QString>& code)
{
    const std::optional<QString> prefix = explorerEndpoint(code);
    if (!prefix || prefix->isEmpty())
        return std::nullopt;
    // The last label but one is taken: "live", "blockcypher", "com" gives "blockcypher", and a
    // host of two labels gives the first.
    const QStringList labels = QUrl(*prefix).host().split(QLatin1Char('.'));
    if (labels.size() < 2)
        return std::nullopt;
    return labels.at(labels.size() - 2);
}

std::optional<QString> explorerUrl(const std::optional<QString>& code, const std::optional<QString>& transactionId)
{
    const std::optional<QString> prefix = explorerEndpoint(code);
    if (!prefix || !transactionId || transactionId->isEmpty())
        return std::nullopt;
    // The id comes from the server: it stays one path segment of our explorer and cannot steer the link.
    return *prefix + QString::fromLatin1(QUrl::toPercentEncoding(*transactionId));
}

void openExplorer(const std::optional<QString>& code, const std::optional<QString>& transactionId)
{
    if (const std::optional<QString> url = explorerUrl(code, transactionId))
        UrlLauncherHelper::launch(url);
}

QCoro::Task<> downloadHistory(QPointer<HistoryViewModel> viewModel, HistoryListType type, HistoryExportPorts ports)
{
    if (!viewModel)
        co_return;
    const QString csv = QStringLiteral("csv");
    // Exactly one of the two queries is passed, the other being none. Trades, orders and referrals
    // take the trade query; the remaining types take their own list query.
    QCoro::Task<CsvBytes> request = (HistoryListHelpers::isDepositWithdraw(type) || type == HistoryListType::sessions ||
                                     type == HistoryListType::logins)
                                        ? viewModel->getTrades(std::nullopt, viewModel->listQuery(type).copyWith(csv))
                                        : viewModel->getTrades(viewModel->query().copyWith(csv), std::nullopt);
    const CsvBytes bytes = co_await std::move(request);
    // Closed before the bytes are checked, so that a failed fetch does not leave the indicator on
    // screen. From the await on, the view model is not touched, since it may be gone by then.
    if (ports.closeIndicator)
        ports.closeIndicator();
    if (!bytes)
        co_return;
    // Only an explicit denial stops the export; without a permission manager the step is skipped.
    if (ports.permissions) {
        auto asking = ports.permissions->requestPermission(PermissionTypes::storage);
        if (co_await std::move(asking) == PermissionStatusTypes::denied)
            co_return;
    }
    std::optional<QString> path;
    if (ports.saveDialog) {
        auto choosing = ports.saveDialog->saveFilePath(QString::fromLatin1(exportDialogTitle),
                                                       HistoryListHelpers::filename(type) + QStringLiteral(".csv"));
        path = co_await std::move(choosing);
    }
    // A cancelled dialog and an absent dialog port both end here, without a message.
    if (!path)
        co_return;
    QString error;
    // The order matters: the path and the writer are checked before the call. If either check
    // fails, the user sees the failure text and the logged reason is empty.
    if (path->isEmpty() || !ports.writer || !ports.writer->write(*path, *bytes, &error)) {
        if (ports.log)
            ports.log->lDebug(QStringLiteral("History export failed: ") + error);
        showText(ports.dialogs, downloadFailedText);
        co_return;
    }
    showText(ports.dialogs, downloadedText);
}

} // namespace HistoryHelpers

} // namespace mirvex
