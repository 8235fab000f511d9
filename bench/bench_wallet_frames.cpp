// Frames of the wallet's asset card (500 coins, half held, the card the overview shows, with its title rows, on a
// 1280x1000 window) while 20 balance updates a second arrive, as the "wallet" messages bring them, against the floor of
// the same card with no updates, measured in the same run: the frame interval, the frames a 60 Hz display would have
// missed, and the frame's own sync and render time. Each update moves a few balances, so the list tells only those
// rows; the card makes only the rows in view.
//
// The rows draw as the client draws them: the kit's theme and texts are applied as the splash applies them (the
// built-in palettes of an empty kit, dark theme), and each coin has a bundled logo.
//
// MIRVEX_BENCH_SECONDS sets each measured time (default 30); MIRVEX_BENCH_GRAB names a folder for a PNG of each
// list's last frame; the window renders offscreen with the software scene graph unless QT_QPA_PLATFORM /
// QT_QUICK_BACKEND say otherwise.
#include "../tests/support/memory_settings.h"
#include "bench_frames.h"
#include "qml_plugins.h"

#include "core/managers/di/di.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "features/home/service/i_home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/splash/view_model/splash_view_model.h"
#include "features/wallet/view/wallet_asset_row.h"
#include "features/wallet/view_model/wallet_asset_list_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "product/theme/kit/kits_response.h"
#include "product/theme/theme.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace mirvex;

namespace {

constexpr int kCoins = 500;
constexpr int kMessagesPerSecond = 20;

// Bundled coin pictures, one per coin in turn.
const char* const kLogos[] = {"coin-icons/ape-logo-01.svg",
                              "coin-icons/cosmos-atom-logo-01.svg",
                              "coin-icons/decentraland-mana-logo-01.svg",
                              "coin-icons/pancakeswap-cake-01.svg",
                              "coin-icons/paxos-standard-usdp-logo.svg",
                              "coin-icons/sandbox-sand-logo.svg"};

// The catalogue, made once as the app keeps it: each message brings balances only.
const QList<ConstantCoin>& catalogue()
{
    static const QList<ConstantCoin> coins = [] {
        QList<ConstantCoin> out;
        for (int i = 0; i < kCoins; ++i) {
            ConstantCoin coin;
            coin.code = QStringLiteral("c%1").arg(i);
            coin.fullnameField = QStringLiteral("Coin %1").arg(i);
            coin.allowDeposit = true;
            coin.allowWithdrawal = true;
            coin.logo = QString::fromLatin1(kLogos[i % std::size(kLogos)]);
            out << coin;
        }
        return out;
    }();
    return coins;
}

AssetListInputs inputs(int round)
{
    AssetListInputs in;
    in.coins = catalogue();
    QList<SinglePriceResponse> prices;
    for (int i = 0; i < kCoins; i += 2) {
        const QString code = QStringLiteral("c%1").arg(i);
        const double amount = 10.0 + i + ((i + round) % 11 == 0 ? 0.125 * round : 0.0);
        in.balances << WalletData{code, amount, amount};
        prices << SinglePriceResponse{code, 1.5 + i % 37};
    }
    in.prices = prices;
    return in;
}

// Answers the home's loads at once and empty, so the rows leave their placeholders.
class ReadyHome : public IHomeService
{
public:
    QCoro::Task<ResponseModel<GetConstantsResponse>> getConstants() override
    {
        co_return ResponseModel<GetConstantsResponse>::success({});
    }
    QCoro::Task<ResponseModel<GetUserResponse>> getUser(CancelTokenPtr) override
    {
        co_return ResponseModel<GetUserResponse>::success({});
    }
    QCoro::Task<ResponseModel<GetTiersResponse>> getTiers(CancelTokenPtr) override
    {
        co_return ResponseModel<GetTiersResponse>::success({});
    }
    QCoro::Task<ResponseModel<GetTickersResponse>> getTickers(CancelTokenPtr) override
    {
        co_return ResponseModel<GetTickersResponse>::success({});
    }
    QCoro::Task<ResponseModel<GetUserAffiliationResponse>> getUserAffiliation() override
    {
        co_return ResponseModel<GetUserAffiliationResponse>::success({});
    }
    QCoro::Task<ResponseModel<MessageResponse>> logout() override
    {
        co_return ResponseModel<MessageResponse>::success({});
    }
};

bench::FrameRun listFrames(QQmlEngine& engine, bool updates, int seconds, const QString& grabAs)
{
    QQuickWindow window;
    window.resize(1280, 1000);
    // The page's background, as the client's screens lie on it.
    window.setColor(Theme::instance()->scaffoldBackground());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Mirvex.Wallet
        Item {
            id: page
            anchors.fill: parent
            readonly property var rows: card.rows
            // Something keeps moving, so the window draws every frame and a slow update shows as a long interval.
            Rectangle {
                z: 1
                width: 8
                height: 8
                color: "#ef5350"
                NumberAnimation on x {
                    from: 0
                    to: 100
                    duration: 1000
                    loops: Animation.Infinite
                }
            }
            WalletAssetsCard {
                id: card
                anchors.fill: parent
            }
        })",
                      QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/WalletListFrames.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* item = qobject_cast<QQuickItem*>(root.get());
    auto* model = item ? item->property("rows").value<WalletAssetListModel*>() : nullptr;
    if (!item || !model) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    model->setInputs(inputs(0));
    item->setParentItem(window.contentItem());
    QTimer feed;
    int round = 0;
    // The time each update takes to reach the rows, the bench's making of the message left out.
    std::vector<double> applied;
    QObject::connect(&feed, &QTimer::timeout, &feed, [&] {
        AssetListInputs next = inputs(++round);
        QElapsedTimer took;
        took.start();
        model->setInputs(std::move(next));
        applied.push_back(static_cast<double>(took.nsecsElapsed()) / 1e6);
    });
    if (updates)
        feed.start(1000 / kMessagesPerSecond);
    const auto* list = item->findChild<QQuickItem*>(QStringLiteral("assetList"));
    const auto rowsAlive = [list] {
        const auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? static_cast<int>(content->childItems().size()) : 0;
    };
    const int aliveBefore = rowsAlive();
    // Every list item made while the frames are timed: an update should make none. And each time a row is handed
    // another coin (an item passed on by the list, or a row's first coin).
    int made = 0;
    int handedOn = 0;
    QSet<QObject*> known;
    QObject counting; // goes before `known`, and its connections with it
    auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
    if (content) {
        for (QQuickItem* child : content->childItems())
            known.insert(child);
        QObject::connect(content, &QQuickItem::childrenChanged, &counting, [&] {
            for (QQuickItem* child : content->childItems()) {
                if (known.contains(child))
                    continue;
                known.insert(child);
                ++made;
                if (auto* row = qobject_cast<WalletAssetRowBase*>(child))
                    QObject::connect(row, &WalletAssetRowBase::codeChanged, &counting, [&handedOn] { ++handedOn; });
                QObject::connect(child, &QObject::destroyed, &counting, [&known, child] { known.remove(child); });
            }
        });
    }
    bench::FrameRun run = bench::timeFrames(window, seconds);
    feed.stop();
    QObject::disconnect(content, nullptr, &counting, nullptr);
    std::printf("%s: %d list items alive (rows, header, footer) of %d coins at the start, %d at the end, %d made "
                "while timed, rows handed a coin %d times; %d updates applied, each p50 %.2f ms, p99 %.2f ms, max %.2f "
                "ms\n",
                qPrintable(grabAs), aliveBefore, model->count(), rowsAlive(), made, handedOn, round,
                bench::percentile(applied, 0.5), bench::percentile(applied, 0.99), bench::percentile(applied, 1.0));
    // No update may be lost: the rows end as a fresh listing of the last update shows them.
    const QList<AssetRow> expected = WalletAssetListing::rows(updates ? inputs(round) : inputs(0));
    bool latest = expected.size() == model->rows().size();
    for (qsizetype i = 0; latest && i < expected.size(); ++i)
        latest = expected[i].data == model->rows()[i].data && expected[i].value == model->rows()[i].value;
    std::printf("%s: the rows %s the last update\n", qPrintable(grabAs), latest ? "show" : "DO NOT show");
    const QString grabDir = qEnvironmentVariable("MIRVEX_BENCH_GRAB");
    if (!grabDir.isEmpty())
        window.grabWindow().save(grabDir + QLatin1Char('/') + grabAs + QStringLiteral(".png"));
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const int seconds =
        qEnvironmentVariableIsSet("MIRVEX_BENCH_SECONDS") ? qEnvironmentVariableIntValue("MIRVEX_BENCH_SECONDS") : 30;

    // The kit's theme and texts, applied as the splash applies them; the texts' files live in a scratch folder.
    QTemporaryDir files;
    LocalFileManager::instance().setAppDirectory(files.path());
    LanguageFileManager::instance().setPath(files.path());
    auto settings = std::make_shared<test::MemorySettings>();
    ThemeProvider theme(settings);
    LanguageProvider language(settings);
    Theme::instance()->attach(&theme);
    Translations::instance()->attach(&language);
    QCoro::waitFor(SplashViewModel::saveKits(
        &theme, &language, ResponseModel<KitsResponse>::success(KitsResponse::fromJson({})), settings));
    Responsive::instance()->setWindowSize(QSizeF(1280, 1000));

    // The rows show their values once the home data is in; the card shows its list to a signed-in user.
    auto account = std::make_shared<AccountStore>();
    account->setLoggedIn(true);
    auto catalogue = std::make_shared<CatalogueStore>();
    DI::locator().registerLazySingleton<IHomeService>([] { return std::make_shared<ReadyHome>(); });
    ProviderList::instance().declare<HomeViewModel>(
        [account, catalogue] { return new HomeViewModel(account, catalogue); });
    if (QCoro::waitFor(ProviderList::instance().get<HomeViewModel>()->getInitialData(false))) {
        std::fprintf(stderr, "the home data did not load\n");
        return 1;
    }

    // The card's title rows read the wallet's flags.
    ProviderList::instance().declare<WalletViewModel>([settings] {
        WalletViewModel::Dependencies deps;
        deps.settings = settings;
        deps.nativeCurrency = QStringLiteral("USDT");
        return new WalletViewModel(GetUserResponse{}, deps);
    });

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const bench::FrameRun floor = listFrames(engine, false, seconds, QStringLiteral("wallet_frames_floor"));
    const bench::FrameRun fed = listFrames(engine, true, seconds, QStringLiteral("wallet_frames_updates"));
    std::printf("wallet asset card, %d s each, 1280x1000, %d coins (half held), %d balance updates a second\n", seconds,
                kCoins, kMessagesPerSecond);
    bench::printFrames("floor (no updates)", floor);
    bench::printFrames("with updates", fed);
    const double floorP50 = bench::percentile(floor.intervals, 0.5);
    if (floorP50 > 0)
        std::printf("ratio of the p50 frame interval: %.2f\n", bench::percentile(fed.intervals, 0.5) / floorP50);
    Theme::instance()->attach(nullptr);
    Translations::instance()->attach(nullptr);
    return 0;
}
