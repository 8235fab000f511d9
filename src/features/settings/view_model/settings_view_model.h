#pragma once

#include "core/base/base_view_model.h"
#include "core/managers/audio/audio_cues_item.h"
#include "core/providers/provider_list.h"
#include "features/home/model/user_record.h"

#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

class ISettingsService;

// The user's settings as the exchange keeps them: the saved copy and the working copy that the settings page
// edits, the username, the selected tab and the account-deletion card. A save sends the working copy; what
// follows a save (the held user, the app's language and theme) goes through the dependencies' hooks.
class SettingsViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(SettingsViewModel)
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool themeUpdated READ themeUpdated NOTIFY changed FINAL)
    Q_PROPERTY(bool showDangerZone READ showDangerZone WRITE setShowDangerZone NOTIFY changed FINAL)
    Q_PROPERTY(int mobileOptionIndex READ mobileOptionIndex WRITE setMobileOptionIndex NOTIFY changed FINAL)
    Q_PROPERTY(QString editedUsername READ editedUsername NOTIFY changed FINAL)
    // The username may still be chosen (the working copy's set_username is false).
    Q_PROPERTY(bool usernameEditable READ usernameEditable NOTIFY changed FINAL)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed FINAL)
    // Pop-up switches: confirmation, completed, partially filled (off when missing).
    Q_PROPERTY(QVariantList notificationSwitches READ notificationSwitches NOTIFY changed FINAL)
    // One switch a cue in the cues' order (on when missing).
    Q_PROPERTY(QVariantList audioSwitches READ audioSwitches NOTIFY changed FINAL)
    Q_PROPERTY(bool allAudioOn READ allAudioOn NOTIFY changed FINAL)
    Q_PROPERTY(QString theme READ theme NOTIFY changed FINAL)
    Q_PROPERTY(QString orderBookLevel READ orderBookLevel NOTIFY changed FINAL)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString languageFlag READ languageFlag NOTIFY changed FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)

public:
    struct Dependencies
    {
        std::shared_ptr<ISettingsService> service; // the registry's when empty
        // The languages the kit offers (its "valid_languages"); none without a kit.
        std::function<std::optional<QString>()> validLanguages;
        // After a save: the held user, the app's language (only a language of the app) and theme.
        std::function<void(const GetUserResponse&)> applyUser;
        std::function<void(const QString& code)> applyLanguage;
        std::function<void(const QString& theme)> applyTheme;
        // Whether a user is signed in; the page shows the sign-in invitation otherwise.
        std::function<bool()> signedIn;
        // Opens the account-deletion confirmation.
        std::function<void()> confirmAccountDelete;
        int themeFlagMs = 1000;
    };

    struct LanguageRow
    {
        QString value;
        QString label;
        QString icon;
    };

    SettingsViewModel(Dependencies dependencies, Settings settings, QString username, GetUserResponse user,
                      QObject* parent = nullptr);

    // The settings a user record stands for: its own, else a default without the PIN lock.
    [[nodiscard]] static Settings settingsOf(const std::optional<GetUserResponse>& user);
    // The code of the table row with this label, ignoring case, over the whole table.
    [[nodiscard]] static std::optional<QString> languageCode(const QString& label);
    // The rows whose code the kit's list names (split at ",", exact), in table order.
    [[nodiscard]] static QList<LanguageRow> offeredLanguages(const std::optional<QString>& validLanguages);
    [[nodiscard]] QList<LanguageRow> languages() const { return offeredLanguages(m_deps.validLanguages()); }
    Q_INVOKABLE QStringList languageLabels() const;
    Q_INVOKABLE QStringList languageIcons() const;
    // Label and flag of the offered row with this code (ignoring case); empty when it is not offered.
    [[nodiscard]] QString languageLabelOf(const QString& value) const;
    [[nodiscard]] QString languageIconOf(const QString& value) const;

    [[nodiscard]] const Settings& savedSettings() const { return m_saved; }
    [[nodiscard]] const Settings& editedSettings() const { return m_edited; }
    [[nodiscard]] const GetUserResponse& user() const { return m_user; }
    [[nodiscard]] QString savedUsername() const { return m_savedUsername; }
    [[nodiscard]] QString editedUsername() const { return m_editedUsername; }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] bool themeUpdated() const { return m_themeUpdated; }
    [[nodiscard]] bool showDangerZone() const { return m_showDangerZone; }
    void setShowDangerZone(bool show);
    [[nodiscard]] int mobileOptionIndex() const { return m_mobileOptionIndex; }
    void setMobileOptionIndex(int index) { m_mobileOptionIndex = index; }
    [[nodiscard]] bool usernameEditable() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] QVariantList notificationSwitches() const;
    [[nodiscard]] QVariantList audioSwitches() const;
    [[nodiscard]] bool allAudioOn() const;
    [[nodiscard]] QString theme() const;
    [[nodiscard]] QString orderBookLevel() const;
    [[nodiscard]] QString languageLabel() const { return languageLabelOf(m_edited.language.value_or(QString())); }
    [[nodiscard]] QString languageFlag() const { return languageIconOf(m_edited.language.value_or(QString())); }
    // The kit's palette names, in the kit's order; none without a kit.
    Q_INVOKABLE QStringList palettes() const;

    [[nodiscard]] bool signedIn() const { return m_deps.signedIn && m_deps.signedIn(); }
    // The username field's message; empty when the text is a valid username.
    Q_INVOKABLE static QString usernameError(const QString& text);
    Q_INVOKABLE void confirmAccountDelete();
    // The help dialog over the page.
    Q_INVOKABLE static void openHelp();
    // The sign-in state changed outside.
    void notifySignedIn() { Q_EMIT changed(); }

    void updateData(const Settings& settings, const std::optional<QString>& username, const GetUserResponse& user);

    Q_INVOKABLE void setUsername(const QString& text);
    Q_INVOKABLE void setLanguage(const QString& label);
    Q_INVOKABLE void updateTheme(const QString& theme, bool notify = true);
    Q_INVOKABLE void updateOrderbookValue(const QString& text);
    Q_INVOKABLE void confirmToggle(bool on);
    Q_INVOKABLE void completedToggle(bool on);
    Q_INVOKABLE void partialToggle(bool on);
    // The cue's switch (an AudioCuesItem), as the view models' per-cue toggles do.
    Q_INVOKABLE void audioToggle(int cue, bool on);
    // A press on a cue's switch: a cue other than "all" reacts only while "all" is on. False when ignored.
    Q_INVOKABLE bool audioCuePressed(int cue, bool on);
    Q_INVOKABLE void setTabBar(int index);
    Q_INVOKABLE void setDefault(bool keepTab);
    void setDefault() override { setDefault(false); }
    // Forgets the held user, settings and username (sign-out, another user).
    void resetAccount();
    Q_INVOKABLE void setUpdatedTheme();

    // The error text, or none on success (also when cancelled by a newer request).
    QCoro::Task<std::optional<QString>> updateSettingsRequest();
    QCoro::Task<std::optional<QString>> setUsernameRequest();
    // The save button of a section: the username first for the account section (its error stops the save),
    // then the settings; a success updates the held user and applies the saved language and theme.
    QCoro::Task<std::optional<QString>> save(int option);
    Q_INVOKABLE void saveSection(int option);

Q_SIGNALS:
    // A save started by saveSection ended; `error` is empty on success.
    void saveFinished(const QString& error);

private:
    void edit(const Settings::Changes& changes);
    QCoro::Task<> runSave(int option);
    [[nodiscard]] std::shared_ptr<ISettingsService> service();

    Dependencies m_deps;
    GetUserResponse m_user;
    Settings m_saved;
    Settings m_edited;
    QString m_savedUsername;
    QString m_editedUsername;
    int m_tabIndex = 0;
    bool m_themeUpdated = false;
    bool m_showDangerZone = false;
    int m_mobileOptionIndex = 0;
    QTimer m_themeTimer;
};

} // namespace mirvex
