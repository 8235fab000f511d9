#pragma once

#include "core/extensions/settings_box_provider_settings.h"
#include "product/theme/kit/kits_response.h"
#include "product/theme/theme_creator.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

// The app-wide theme state: the theme name ("dark" by default, "white" or "light"), the theme built from the
// current palette, and, process-wide, the exchange's kit. The name and the kit are kept in the settings box.
class ThemeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString themeName READ themeName NOTIFY themeChanged FINAL)
public:
    explicit ThemeProvider(std::shared_ptr<IProviderSettings> settings = SettingsBoxProviderSettings::shared(),
                           QObject* parent = nullptr);
    ~ThemeProvider() override;

    // The most recently created provider that still lives, if any.
    [[nodiscard]] static ThemeProvider* current();

    // With a kit: keeps it, takes the stored theme (else the kit's default, else the current one) and stores the
    // kit. Without: takes `themeType`. Then builds the theme, stores the name and notifies.
    QCoro::Task<void> setTheme(std::optional<KitsResponse> kits, QString themeType = QStringLiteral("dark"));
    // Takes the stored theme name and builds the theme, without notifying.
    void getStoredTheme();
    [[nodiscard]] const ThemeRecord& currentTheme();

    [[nodiscard]] QString themeName() const { return m_themeName; }
    [[nodiscard]] bool isThemeDark() const;
    [[nodiscard]] bool isLight() const { return !isThemeDark(); }
    // The kit's palette under the current theme name (exact), if any.
    [[nodiscard]] const ColorsResponse* colors() const;
    [[nodiscard]] std::optional<QColor> textColor() const;
    [[nodiscard]] std::optional<QColor> highlightColor() const;

    // The process-wide kit; none until one is set or restored.
    [[nodiscard]] static std::shared_ptr<const KitsResponse> kits();
    // Tests: forget the process-wide kit.
    static void resetKits();
    [[nodiscard]] static QString formattedNativeCur();
    [[nodiscard]] static std::optional<QString> baseCoinCode();
    [[nodiscard]] static bool isBalanceActive();

Q_SIGNALS:
    void themeChanged();

private:
    void assignTheme();
    void createTheme();
    QCoro::Task<void> storeKit(QString text);
    static std::shared_ptr<const KitsResponse>& kitsRef();

    std::shared_ptr<IProviderSettings> m_settings;
    QString m_themeName = QStringLiteral("dark");
    std::optional<ThemeRecord> m_theme;
};

} // namespace mirvex
