#include "core/providers/theme_provider.h"

#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTheme, "mirvex.theme")

namespace mirvex {

namespace {

ThemeProvider*& currentThemeRef()
{
    static ThemeProvider* provider = nullptr;
    return provider;
}

// The kit write is started and not waited for; its failure is only logged.
QCoro::Task<void> storeKitText(std::shared_ptr<IProviderSettings> settings, QString text)
{
    try {
        co_await settings->put(SettingsStorageKeys::kits, std::move(text));
    } catch (const std::exception& e) {
        qCWarning(lcTheme) << "Storing the kit failed:" << e.what();
    }
}

} // namespace

ThemeProvider::ThemeProvider(std::shared_ptr<IProviderSettings> settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings))
{
    currentThemeRef() = this;
    Theme::instance()->attach(this);
}

ThemeProvider::~ThemeProvider()
{
    if (currentThemeRef() == this)
        currentThemeRef() = nullptr;
}

ThemeProvider* ThemeProvider::current()
{
    return currentThemeRef();
}

std::shared_ptr<const KitsResponse>& ThemeProvider::kitsRef()
{
    static std::shared_ptr<const KitsResponse> kit;
    return kit;
}

std::shared_ptr<const KitsResponse> ThemeProvider::kits()
{
    return kitsRef();
}

void ThemeProvider::resetKits()
{
    kitsRef().reset();
}

QCoro::Task<void> ThemeProvider::setTheme(std::optional<KitsResponse> kits, QString themeType)
{
    const QPointer<ThemeProvider> self(this);
    const std::shared_ptr<IProviderSettings> settings = m_settings;
    if (kits) {
        kitsRef() = std::make_shared<const KitsResponse>(std::move(*kits));
        const auto stored = settings->get(SettingsStorageKeys::appTheme);
        if (stored && !stored->isEmpty())
            m_themeName = *stored;
        else if (kitsRef()->defaults.theme && !kitsRef()->defaults.theme->isEmpty())
            m_themeName = *kitsRef()->defaults.theme;
        storeKitText(settings, kitsRef()->toStringJson());
    } else {
        m_themeName = themeType;
    }
    assignTheme();
    co_await settings->put(SettingsStorageKeys::appTheme, m_themeName);
    if (!self)
        co_return;
    Q_EMIT themeChanged();
}

void ThemeProvider::getStoredTheme()
{
    const auto stored = m_settings->get(SettingsStorageKeys::appTheme);
    if (stored && !stored->isEmpty())
        m_themeName = *stored;
    assignTheme();
}

const ThemeRecord& ThemeProvider::currentTheme()
{
    if (!m_theme)
        getStoredTheme();
    return *m_theme;
}

void ThemeProvider::assignTheme()
{
    if (const auto kit = kitsRef()) {
        // As with the palettes, a theme name the kit lacks takes the kit's icons of the same brightness: the light
        // page must not keep the dark theme's logo.
        QStringList names{m_themeName};
        names << (isThemeDark() ? QStringList{QStringLiteral("dark")}
                                : QStringList{QStringLiteral("light"), QStringLiteral("white")});
        for (const QString& name : names) {
            const json::value* icons = kit->icons.if_contains(name.toStdString());
            if (icons && icons->is_object()) {
                IconKeys::setIcons(icons->get_object());
                break;
            }
        }
    } else if (const auto stored = m_settings->get(SettingsStorageKeys::kits)) {
        // A damaged entry counts as no kit; the next kit that loads replaces it.
        try {
            kitsRef() = std::make_shared<const KitsResponse>(KitsResponse::fromStringJson(*stored));
        } catch (const std::exception& e) {
            qCDebug(lcTheme) << "Stored kit is unreadable, ignored:" << e.what();
        }
    }
    if (kitsRef()) {
        createTheme();
        return;
    }
    // Without a kit the theme is the toolkit's plain one.
    ThemeRecord plain = ThemeCreator::plain(isThemeDark());
    plain.name = m_themeName;
    m_theme = std::move(plain);
}

void ThemeProvider::createTheme()
{
    // The previous record is the base, so colours the new palette lacks carry over.
    const ColorsResponse* palette = colors();
    const std::optional<ThemeRecord> previous = m_theme;
    m_theme = ThemeCreator(palette ? std::optional<ColorsResponse>(*palette) : std::nullopt, m_themeName,
                           previous ? &*previous : nullptr)
                  .theme();
}

bool ThemeProvider::isThemeDark() const
{
    const QString name = m_themeName.toLower();
    return name != QLatin1String("white") && name != QLatin1String("light");
}

const ColorsResponse* ThemeProvider::colors() const
{
    const auto kit = kitsRef();
    if (!kit)
        return nullptr;
    if (const ColorsResponse* exact = kit->palette(m_themeName))
        return exact;
    // The switch names the light theme "white" while a kit may call its light palette "light" (and a saved name may
    // differ in case): a missing name takes the kit's palette of the same brightness, never none, so no screen falls
    // back to colours meant for the other brightness.
    if (isThemeDark())
        return kit->palette(QStringLiteral("dark"));
    if (const ColorsResponse* light = kit->palette(QStringLiteral("light")))
        return light;
    return kit->palette(QStringLiteral("white"));
}

std::optional<QColor> ThemeProvider::textColor() const
{
    const ColorsResponse* palette = colors();
    return palette ? palette->labelsImportantActiveLabelsTextGraphicsColor() : std::nullopt;
}

std::optional<QColor> ThemeProvider::highlightColor() const
{
    const ColorsResponse* palette = colors();
    return palette ? palette->specialsButtonsLinksAndHighlightsColor() : std::nullopt;
}

QString ThemeProvider::formattedNativeCur()
{
    const auto kit = kitsRef();
    return kit ? kit->nativeCurrency.toUpper() : QStringLiteral("USDT");
}

std::optional<QString> ThemeProvider::baseCoinCode()
{
    const auto kit = kitsRef();
    if (!kit || !kit->dust.quote)
        return std::nullopt;
    return kit->dust.quote->toUpper();
}

bool ThemeProvider::isBalanceActive()
{
    const auto kit = kitsRef();
    return kit && kit->balanceHistoryConfig.active;
}

} // namespace mirvex
