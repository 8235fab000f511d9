#pragma once

#include "features/home/model/user_record.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

class INetworkManager;

// The language menu and the theme control of the home app bar. A choice applies at once on this device; for a
// signed-in user it is then sent to the exchange as one settings update, whose answer becomes the held user. A
// failed update leaves the local choice in place.
class AppBarSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {value, label, flag} of the languages the kit offers, in table order.
    Q_PROPERTY(QVariantList languages READ languages NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString currentLanguage READ currentLanguage NOTIFY changed FINAL)
    // The row of the current language among the offered ones; -1 when it is not offered.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed FINAL)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString currentFlag READ currentFlag NOTIFY changed FINAL)
    // The kit's palette names; more than two make the theme control a menu.
    Q_PROPERTY(QStringList palettes READ palettes NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString storedTheme READ storedTheme NOTIFY changed FINAL)
    Q_PROPERTY(bool darkOn READ darkOn NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
public:
    struct Row
    {
        const char* value;
        const char* label;
        const char* flag;
    };
    // Every language the exchange knows, in the menu's order.
    [[nodiscard]] static const QList<Row>& table();
    // The code of a label (ignoring case) in the whole table; none for an unknown label.
    [[nodiscard]] static std::optional<QString> languageCode(const QString& label);
    // The rows whose code the kit's list names ("," separated, exact).
    [[nodiscard]] static QList<Row> offered(const QString& validLanguages);

    explicit AppBarSettings(QObject* parent = nullptr);

    [[nodiscard]] QVariantList languages() const { return m_languages; }
    [[nodiscard]] QString currentLanguage() const;
    [[nodiscard]] QString currentLabel() const;
    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] QString currentFlag() const;
    [[nodiscard]] QStringList palettes() const { return m_palettes; }
    [[nodiscard]] QString storedTheme() const;
    // The theme on screen is dark; a light theme counts as light under either of its names.
    [[nodiscard]] bool darkOn() const;
    [[nodiscard]] bool busy() const { return m_busy; }

    // False when the label names no language or the current one: nothing is applied or sent.
    Q_INVOKABLE bool chooseLanguage(const QString& label);
    Q_INVOKABLE void chooseTheme(const QString& name);
    QCoro::Task<> setLanguage(QString code);
    QCoro::Task<> setTheme(QString name);

Q_SIGNALS:
    void changed();
    // The offered languages or palettes changed (a new kit), not merely the choice among them.
    void offerChanged();
    void busyChanged();
    // A settings update ended; `ok` when the exchange took it.
    void settingsSent(bool ok);

private:
    QCoro::Task<> sendSettings(Settings settings);
    void readOffer();
    void setBusy(bool busy);

    std::optional<QString> m_pendingLanguage;
    bool m_busy = false;
    // Kept, not rebuilt on every read: the menus' lists must not be swapped while only the choice changes.
    QVariantList m_languages;
    QStringList m_palettes;
};

} // namespace mirvex
