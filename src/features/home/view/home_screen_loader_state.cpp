/*
 * Runs the home route's loads and turns each outcome into the error state that QML reads. The
 * mixin decides when to load and calls loadData, which awaits m_load, has HomeLoadError::describe
 * sort the result or the caught exception, and passes it to setError. The error screen's address
 * and properties are computed from m_error at each read.
 */
#include "features/home/view/home_screen_loader_state.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/network/http_exception.h"
#include "core/providers/provider_list.h"
#include "features/home/view_model/home_view_model.h"

#include <QPointer>

#include <exception>

namespace mirvex {

HomeScreenLoaderState::HomeScreenLoaderState(QObject* parent)
    : HomeScreenLoaderState(DI::safeGetI<IConnectivityManager>(), &HomeScreenLoaderState::homeLoad, parent)
{}

HomeScreenLoaderState::HomeScreenLoaderState(std::shared_ptr<IConnectivityManager> connectivity, Load load,
                                             QObject* parent)
    : QObject(parent), m_load(std::move(load))
{
    m_mixin = std::make_unique<ConnectivityFutureMixin>(std::move(connectivity), [this] { return loadData(); });
    connect(m_mixin.get(), &ConnectivityFutureMixin::loadingChanged, this, &HomeScreenLoaderState::loadsStartedChanged);
}

HomeScreenLoaderState::~HomeScreenLoaderState() = default;

void HomeScreenLoaderState::start()
{
    m_mixin->initState();
}

void HomeScreenLoaderState::dispose()
{
    m_mixin->dispose();
}

int HomeScreenLoaderState::loadsStarted() const
{
    return m_mixin->loadsStarted();
}

QCoro::Task<std::optional<ErrorModel>> HomeScreenLoaderState::homeLoad()
{
    QPointer<HomeViewModel> home = ProviderList::instance().get<HomeViewModel>();
    // An empty record rather than none: none would count as a successful load and show the home
    // screen.
    if (!home)
        co_return ErrorModel{};
    auto pending = home->getInitialData(home->isLoggedIn());
    co_return co_await std::move(pending);
}

QCoro::Task<> HomeScreenLoaderState::loadData()
{
    // The object may be destroyed while the load is awaited; the pointer then reads null and
    // m_error is not touched.
    QPointer<HomeScreenLoaderState> self(this);
    HomeLoadError result;
    try {
        auto pending = m_load();
        const std::optional<ErrorModel> error = co_await std::move(pending);
        result = HomeLoadError::describe(error);
    } catch (const HttpException& e) {
        // The copy goes into the record as its transport error, which lets describe read the HTTP
        // status from it.
        auto transport = std::make_shared<HttpException>(e);
        result = HomeLoadError::describe(ErrorModel(transport, e.message().value_or(QString())));
    } catch (const std::exception& e) {
        // Without a transport error, describe takes the status to be 500.
        result = HomeLoadError::describe(ErrorModel({}, QString::fromUtf8(e.what())));
    }
    if (!self)
        co_return;
    setError(std::move(result));
}

void HomeScreenLoaderState::setError(HomeLoadError error)
{
    // A reload that ends just as the last one did sends no signal, so bindings on the error are
    // not evaluated again.
    const bool same = error.page == m_error.page && error.status == m_error.status && error.text == m_error.text;
    m_error = std::move(error);
    if (!same)
        Q_EMIT errorChanged();
}

QUrl HomeScreenLoaderState::errorScreenUrl() const
{
    // Every page but maintenance maps to the server type, home and text included, so showsHome and
    // page must be consulted before this address is used.
    const ErrorScreenType type =
        m_error.page == HomeLoadError::Page::maintenance ? ErrorScreenType::maintenance : ErrorScreenType::server;
    return RouteTable::screenFor(ScreenConfig::errorScreen(m_error.status, type)).url;
}

QVariantMap HomeScreenLoaderState::errorScreenProperties() const
{
    const bool maintenance = m_error.page == HomeLoadError::Page::maintenance;
    QVariantMap properties{{QStringLiteral("type"),
                            errorScreenTypeName(maintenance ? ErrorScreenType::maintenance : ErrorScreenType::server)}};
    if (m_error.status)
        properties.insert(QStringLiteral("code"), *m_error.status);
    return properties;
}

} // namespace mirvex
