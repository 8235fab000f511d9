#pragma once

#include "core/base/base_view_model.h"
#include "core/extensions/i_provider_settings.h"
#include "core/managers/network/response_model.h"
#include "core/providers/provider_list.h"
#include "features/splash/model/fiat_meta_bank.h"
#include "product/theme/kit/kits_response.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class ISplashService;
class LanguageProvider;
class ThemeProvider;

// What start-up loads from the exchange: the kit (theme, languages, links), the plug-in list with the
// national-currency plug-in's settings and bank accounts, and the version text. The loads are class-level;
// their results are process-wide.
class SplashViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(bool localAuthAvailable READ localAuthAvailable NOTIFY localAuthAvailableChanged FINAL)
    Q_PROPERTY(QString versionText READ versionTextOrEmpty CONSTANT FINAL)
    Q_PROPERTY(QString appName READ appName CONSTANT FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(SplashViewModel)
public:
    explicit SplashViewModel(QObject* parent);

    // Fetches the kit and applies it. The registry's ISplashService and the settings box are used.
    static QCoro::Task<void> fetchKits(ThemeProvider* theme, LanguageProvider* language);
    // The same, reading the stored language from the given settings.
    static QCoro::Task<void> fetchKits(ThemeProvider* theme, LanguageProvider* language,
                                       std::shared_ptr<IProviderSettings> settings);
    // Applies a fetched kit; an error or a missing kit changes nothing. Writes the settings kits, appTheme and
    // language in this order; the files of the kit's other languages follow in the background.
    static QCoro::Task<void> saveKits(ThemeProvider* theme, LanguageProvider* language,
                                      ResponseModel<KitsResponse> response,
                                      std::shared_ptr<IProviderSettings> settings);
    // Loads the plug-in list; a failure keeps what an earlier load left.
    static QCoro::Task<void> fetchPlugins();
    static void applyPlugins(const ResponseModel<AnyModel>& response);
    static QCoro::Task<ResponseModel<AnyModel>> health();
    // "v" and the product version up to its first "+".
    static void fetchVersionNumber();

    [[nodiscard]] static QString appName();
    [[nodiscard]] static const std::optional<json::object>& pluginList();
    [[nodiscard]] static const std::optional<json::object>& fiatPluginMeta();
    [[nodiscard]] static const QList<FiatMetaBank>& bankMetaList();
    [[nodiscard]] static std::optional<QString> versionText();
    // The national-currency plug-in of the edition: "irt-fiat" for Orun, else "dop-fiat".
    [[nodiscard]] static QString fiatCoin();

    [[nodiscard]] static QString creditCardPluginName();
    [[nodiscard]] static json::object creditCardPluginInfo();
    [[nodiscard]] static std::optional<QString> creditCardPluginLogo();

    // Tests: forget the loaded plug-ins and version.
    static void resetLoadedValues();

    [[nodiscard]] bool localAuthAvailable() const { return m_localAuthAvailable; }
    [[nodiscard]] QString versionTextOrEmpty() const { return versionText().value_or(QString()); }

Q_SIGNALS:
    void localAuthAvailableChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    bool m_localAuthAvailable = false;
};

// The local-authentication facility: none exists on this platform, so it never prompts and never succeeds.
class LocalAuthenticationHelper
{
public:
    static LocalAuthenticationHelper& instance();
    // false on the first call, nothing on every later one.
    std::optional<bool> initLocalAuth();
    [[nodiscard]] bool authenticated() const { return m_authenticated; }
    // Tests.
    void reset();

private:
    LocalAuthenticationHelper() = default;
    bool m_authenticated = false;
    bool m_started = false;
};

} // namespace mirvex
