/*
 * Keeps the account settings twice, as last saved and as being edited, with the username held in
 * the same two forms. The setters change the edited copy and canSave() compares the two. save()
 * sends the edits, takes the answer as the new saved state and passes the result to the app
 * through the injected hooks. Changes from outside arrive through updateData(), and setDefault()
 * throws edits away. After each wait the requests check that the view model still exists and that
 * the same account is signed in before they store anything.
 */
#include "features/settings/view_model/settings_view_model.h"

#include "core/helpers/validators.h"
#include "core/managers/localisation/languages.h"
#include "core/managers/network/failure_text.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_ticket.h"
#include "features/home/view/app_bar_settings.h"
#include "features/home/view/i_help_dialog.h"
#include "features/settings/model/settings_options.h"
#include "features/settings/service/i_settings_service.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSettings, "mirvex.settings")

namespace mirvex {

namespace {

// The groups the exchange keeps, compared value by value.
bool sameGroups(const Settings& a, const Settings& b)
{
    // The device's lock fields, such as requiresLocalAuth, are left out: they are not sent, so a
    // difference there must not offer a save.
    return a.chat == b.chat && a.risk == b.risk && a.audio == b.audio && a.language == b.language &&
           a.interfaceSettings == b.interfaceSettings && a.notification == b.notification;
}

} // namespace

// Settings and username are first copied into the saved member and then moved into the edited one.
// Members initialise in declaration order, so each saved member must stay declared before its
// edited partner, or it would copy a value already moved away.
SettingsViewModel::SettingsViewModel(Dependencies dependencies, Settings settings, QString username,
                                     GetUserResponse user, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies)), m_user(std::move(user)), m_saved(settings),
      m_edited(std::move(settings)), m_savedUsername(username), m_editedUsername(std::move(username))
{
    if (!m_deps.validLanguages)
        m_deps.validLanguages = [] { return std::optional<QString>(); };
    m_themeTimer.setSingleShot(true);
    m_themeTimer.setInterval(m_deps.themeFlagMs);
    // Ends the period in which setDefault() keeps the current tab after a theme save.
    connect(&m_themeTimer, &QTimer::timeout, this, [this] {
        m_themeUpdated = false;
        Q_EMIT changed();
    });
}

std::shared_ptr<ISettingsService> SettingsViewModel::service()
{
    // A service passed in with the dependencies wins. Otherwise the registry is asked at the first
    // request and the result is kept.
    if (!m_deps.service)
        m_deps.service = DI::getI<ISettingsService>();
    return m_deps.service;
}

Settings SettingsViewModel::settingsOf(const std::optional<GetUserResponse>& user)
{
    // A user without settings is treated like no user: default values with the local lock
    // explicitly off.
    if (user && user->settings)
        return *user->settings;
    Settings fallback;
    fallback.requiresLocalAuth = false;
    return fallback;
}

std::optional<QString> SettingsViewModel::languageCode(const QString& label)
{
    return AppBarSettings::languageCode(label);
}

QList<SettingsViewModel::LanguageRow> SettingsViewModel::offeredLanguages(const std::optional<QString>& validLanguages)
{
    QList<LanguageRow> rows;
    // No kit list means no rows, so labels, icons and lookups all come back empty.
    if (!validLanguages)
        return rows;
    for (const AppBarSettings::Row& row : AppBarSettings::offered(*validLanguages))
        rows.append({QString::fromLatin1(row.value), QString::fromUtf8(row.label), QString::fromLatin1(row.flag)});
    return rows;
}

QStringList SettingsViewModel::languageLabels() const
{
    QStringList out;
    for (const LanguageRow& row : languages())
        out.append(row.label);
    return out;
}

QStringList SettingsViewModel::languageIcons() const
{
    QStringList out;
    for (const LanguageRow& row : languages())
        out.append(row.icon);
    return out;
}

QString SettingsViewModel::languageLabelOf(const QString& value) const
{
    for (const LanguageRow& row : languages()) {
        // Case is ignored, so a stored "EN" finds the row "en". A value that is not offered gives
        // an empty label.
        if (row.value.compare(value, Qt::CaseInsensitive) == 0)
            return row.label;
    }
    return {};
}

QString SettingsViewModel::languageIconOf(const QString& value) const
{
    for (const LanguageRow& row : languages()) {
        if (row.value.compare(value, Qt::CaseInsensitive) == 0)
            return row.icon;
    }
    return {};
}

QStringList SettingsViewModel::palettes() const
{
    QStringList names;
    if (const auto kit = ThemeProvider::kits()) {
        for (const auto& palette : kit->color)
            names.append(palette.first);
    }
    return names;
}

void SettingsViewModel::setShowDangerZone(bool show)
{
    if (m_showDangerZone == show)
        return;
    m_showDangerZone = show;
    Q_EMIT changed();
}

bool SettingsViewModel::usernameEditable() const
{
    // A missing value counts as set.
    return m_edited.chat && m_edited.chat->setUsername == false;
}

bool SettingsViewModel::canSave() const
{
    // A changed name counts only while it may still be set: with setUsername already true, a
    // differing name alone offers no save.
    return !sameGroups(m_edited, m_saved) || (m_editedUsername != m_savedUsername && usernameEditable());
}

QVariantList SettingsViewModel::notificationSwitches() const
{
    // A missing group or a missing value shows as off.
    const NotificationItem n = m_edited.notification.value_or(NotificationItem{});
    return {n.popupOrderConfirmation.value_or(false), n.popupOrderCompleted.value_or(false),
            n.popupOrderPartiallyFilled.value_or(false)};
}

QVariantList SettingsViewModel::audioSwitches() const
{
    const Audio a = m_edited.audio.value_or(Audio{});
    // The order must follow AudioCuesItem, because audioToggle() uses the same number as an index
    // into this list and as the enum value.
    return {a.all,          a.publicTrade,      a.orderPartiallyCompleted,
            a.orderPlaced,  a.orderCanceled,    a.orderCompleted,
            a.clickAmounts, a.quickTradeSuccess};
}

bool SettingsViewModel::allAudioOn() const
{
    // A missing audio group counts as on, so the single cues are not locked by audioCuePressed().
    return !m_edited.audio || m_edited.audio->all;
}

QString SettingsViewModel::theme() const
{
    return m_edited.interfaceSettings ? m_edited.interfaceSettings->theme.value_or(QString()) : QString();
}

QString SettingsViewModel::orderBookLevel() const
{
    if (!m_edited.interfaceSettings || !m_edited.interfaceSettings->orderBookLevels)
        return {};
    return QString::number(*m_edited.interfaceSettings->orderBookLevels);
}

QString SettingsViewModel::usernameError(const QString& text)
{
    return Validators::username(text).value_or(QString());
}

void SettingsViewModel::confirmAccountDelete()
{
    if (m_deps.confirmAccountDelete)
        m_deps.confirmAccountDelete();
}

void SettingsViewModel::openHelp()
{
    if (const auto help = DI::safeGetI<IHelpDialog>()) {
        auto showing = help->helpDialog();
        Q_UNUSED(showing);
    }
}

void SettingsViewModel::updateData(const Settings& settings, const std::optional<QString>& username,
                                   const GetUserResponse& user)
{
    // A record equal to the held one leaves unsaved edits alone; any difference replaces them
    // below.
    if (settings == m_saved && user == m_user)
        return;
    m_user = user;
    m_saved = settings;
    m_edited = settings;
    // A name being typed survives an update that brings the saved name again. Saved "ann", typed
    // "anna", incoming "ann": "anna" stays. Incoming "bob" replaces both.
    if (username && *username != m_savedUsername) {
        m_savedUsername = *username;
        m_editedUsername = *username;
    }
    Q_EMIT changed();
}

void SettingsViewModel::edit(const Settings::Changes& changes)
{
    // Changes the edited copy only; nothing is sent until a save.
    m_edited = m_edited.copyWith(changes);
    Q_EMIT changed();
}

void SettingsViewModel::setUsername(const QString& text)
{
    if (m_editedUsername == text)
        return;
    m_editedUsername = text;
    Q_EMIT changed();
}

void SettingsViewModel::setLanguage(const QString& label)
{
    // The view passes the label it shows, while the settings store the code. An unknown label
    // changes nothing.
    const std::optional<QString> code = languageCode(label);
    if (!code)
        return;
    Settings::Changes c;
    c.language = code;
    edit(c);
}

void SettingsViewModel::updateTheme(const QString& theme, bool notify)
{
    // A theme that is already chosen causes neither a copy nor a signal.
    if (m_edited.interfaceSettings && m_edited.interfaceSettings->theme == theme)
        return;
    Settings::Changes c;
    c.theme = theme;
    m_edited = m_edited.copyWith(c);
    // Without notify the edited copy still changes, but views hear of it only with the next
    // changed().
    if (notify)
        Q_EMIT changed();
}

void SettingsViewModel::updateOrderbookValue(const QString& text)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 10 " gives 10. Empty text or "10a" fails to
    // parse and leaves the previous level.
    const qint64 levels = text.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    if (m_edited.interfaceSettings && m_edited.interfaceSettings->orderBookLevels == levels)
        return;
    Settings::Changes c;
    c.orderBookLevels = levels;
    edit(c);
}

void SettingsViewModel::confirmToggle(bool on)
{
    // An unset value equals neither true nor false, so even switching to "off" stores an explicit
    // false although the switch already showed off. The two toggles below work the same way.
    if (m_edited.notification && m_edited.notification->popupOrderConfirmation == on)
        return;
    Settings::Changes c;
    c.confirmPopup = on;
    edit(c);
}

void SettingsViewModel::completedToggle(bool on)
{
    if (m_edited.notification && m_edited.notification->popupOrderCompleted == on)
        return;
    Settings::Changes c;
    c.completePopup = on;
    edit(c);
}

void SettingsViewModel::partialToggle(bool on)
{
    if (m_edited.notification && m_edited.notification->popupOrderPartiallyFilled == on)
        return;
    Settings::Changes c;
    c.partialPopup = on;
    edit(c);
}

void SettingsViewModel::audioToggle(int cue, bool on)
{
    const QVariantList switches = audioSwitches();
    // The range is tested before at(), which must not get a bad index. Without an audio group the
    // displayed values are mere defaults, so a choice equal to them is still written.
    if (cue < 0 || cue >= switches.size() || (m_edited.audio && switches.at(cue).toBool() == on))
        return;
    Settings::Changes c;
    switch (static_cast<AudioCuesItem>(cue)) {
    case AudioCuesItem::all:
        c.all = on;
        break;
    case AudioCuesItem::publicTrade:
        c.publicTrade = on;
        break;
    case AudioCuesItem::partialOrder:
        c.orderPartiallyCompleted = on;
        break;
    case AudioCuesItem::placedOrder:
        c.orderPlaced = on;
        break;
    case AudioCuesItem::canceledOrder:
        c.orderCanceled = on;
        break;
    case AudioCuesItem::fullyFilledOrder:
        c.orderCompletedAudio = on;
        break;
    case AudioCuesItem::orderbookClick:
        c.clickAmounts = on;
        break;
    case AudioCuesItem::successfulQuickTrade:
        c.quickTradeSuccess = on;
        break;
    }
    edit(c);
}

bool SettingsViewModel::audioCuePressed(int cue, bool on)
{
    // While the master cue is off, the single cues refuse the press and false tells the caller
    // that nothing changed. The master cue itself is exempt, otherwise it could not be switched on
    // again.
    if (cue != static_cast<int>(AudioCuesItem::all) && !allAudioOn())
        return false;
    audioToggle(cue, on);
    return true;
}

void SettingsViewModel::setTabBar(int index)
{
    if (index == m_tabIndex)
        return;
    m_tabIndex = index;
    // Leaving a tab discards its unsaved edits. Passing true protects the index just set, which
    // setDefault() could otherwise put back to 0.
    setDefault(true);
    // setDefault() sends no signal of its own, so the new tab and the dropped edits are announced
    // here.
    Q_EMIT changed();
}

void SettingsViewModel::resetAccount()
{
    // Both copies are blanked together, so nothing of the old account remains to be edited and
    // canSave() finds no difference.
    m_user = GetUserResponse{};
    m_saved = Settings{};
    m_edited = Settings{};
    m_savedUsername.clear();
    m_editedUsername.clear();
    m_showDangerZone = false;
    Q_EMIT changed();
}

void SettingsViewModel::setDefault(bool keepTab)
{
    m_edited = m_saved;
    m_editedUsername = m_savedUsername;
    m_showDangerZone = false;
    // Shortly after a theme save the flag is still up and the tab stays: on tab 1,
    // setDefault(false) keeps 1 until the timer fires, and later calls go to 0.
    if (!keepTab && !m_themeUpdated)
        m_tabIndex = 0;
}

void SettingsViewModel::setUpdatedTheme()
{
    // A second call while the flag is up does not restart the timer, so the period runs from the
    // first call.
    if (m_themeUpdated)
        return;
    m_themeUpdated = true;
    m_themeTimer.start();
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> SettingsViewModel::updateSettingsRequest()
{
    QPointer<SettingsViewModel> self(this);
    const CancelTokenPtr token = beginOperation();
    // Noted before sending, so that an answer arriving after a change of account is recognised and
    // dropped.
    const AccountTicket ticket = AccountTicket::current();
    auto api = service();
    auto pending = api->updateSettings(m_edited, token);
    const ResponseModel<GetUserResponse> response = co_await std::move(pending);
    // The view model is checked before any member is used. A cancelled request ends without an
    // error text, so the caller has nothing to show.
    if (!self || token->isCancelled())
        co_return std::nullopt;
    finishOperation(token);
    // The record of a signed-out account never comes back into the app.
    if (!ticket.holds())
        co_return std::nullopt;
    if (response.error())
        co_return failureText(response.error());
    if (!response.data())
        co_return std::nullopt;
    const GetUserResponse& answer = *response.data();
    // Starts from the held record, because only the settings and the otpEnabled flag are taken
    // from the answer and the name from the edit field; other fields keep their values.
    GetUserResponse user = m_user;
    user.settings = answer.settings;
    user.username = m_editedUsername;
    user.otpEnabled = answer.otpEnabled;
    m_user = user;
    // If the answer carries no settings, the edited ones that were just sent become the saved
    // ones.
    m_saved = user.settings.value_or(m_edited);
    m_edited = m_saved;
    m_savedUsername = user.username.value_or(m_editedUsername);
    m_editedUsername = m_savedUsername;
    Q_EMIT changed();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SettingsViewModel::setUsernameRequest()
{
    QPointer<SettingsViewModel> self(this);
    const CancelTokenPtr token = beginOperation();
    const AccountTicket ticket = AccountTicket::current();
    auto api = service();
    auto pending = api->updateUsername(m_editedUsername, token);
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self || token->isCancelled())
        co_return std::nullopt;
    finishOperation(token);
    if (!ticket.holds())
        co_return std::nullopt;
    if (response.error())
        co_return failureText(response.error());
    if (!response.data())
        co_return std::nullopt;
    m_savedUsername = m_editedUsername;
    Settings::Changes c;
    // Marks the name as set in the edited copy only, which makes usernameEditable() false. The
    // saved copy follows once updateSettingsRequest() succeeds; if that fails, the difference
    // remains and canSave() still offers another try.
    c.setUsername = true;
    m_edited = m_edited.copyWith(c);
    Q_EMIT changed();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SettingsViewModel::save(int option)
{
    QPointer<SettingsViewModel> self(this);
    const AccountTicket ticket = AccountTicket::current();
    // The name goes first: its success sets setUsername in the edited copy, and the settings
    // request after it carries that mark. If naming fails, the settings are not sent.
    if (option == SettingsOptions::Chat) {
        auto naming = setUsernameRequest();
        const std::optional<QString> error = co_await std::move(naming);
        if (error || !self || !ticket.holds())
            co_return error;
    }
    auto saving = updateSettingsRequest();
    const std::optional<QString> error = co_await std::move(saving);
    // The hooks below act on the running app, so they are reached only after a save without error
    // and with the same account still signed in.
    if (error || !self || !ticket.holds())
        co_return error;
    if (m_deps.applyUser)
        m_deps.applyUser(m_user);
    // The body carries every group, but only the saved section's choice is applied: the account's stored language
    // or theme must not replace the one picked on this device when another tab is saved.
    if (option == SettingsOptions::Language && m_saved.language && LanguagesHelpers::fromName(m_saved.language) &&
        m_deps.applyLanguage)
        m_deps.applyLanguage(*m_saved.language);
    if (option == SettingsOptions::Interface && m_saved.interfaceSettings && m_saved.interfaceSettings->theme) {
        // The flag goes up before the theme is applied, so a setDefault(false) during the change
        // finds it set and keeps the tab.
        setUpdatedTheme();
        if (m_deps.applyTheme)
            m_deps.applyTheme(*m_saved.interfaceSettings->theme);
    }
    co_return std::nullopt;
}

void SettingsViewModel::saveSection(int option)
{
    // Returns at once, before an unfinished request is answered; the outcome arrives later through
    // saveFinished().
    auto running = runSave(option);
    Q_UNUSED(running);
}

QCoro::Task<> SettingsViewModel::runSave(int option)
{
    QPointer<SettingsViewModel> self(this);
    const AccountTicket ticket = AccountTicket::current();
    // save() reports a failure as text and everything else as nothing, so saveFinished() with an
    // empty string means that no error was reported.
    auto saving = save(option);
    const std::optional<QString> error = co_await std::move(saving);
    // The next account hears nothing of the last one's save.
    if (self && ticket.holds())
        Q_EMIT saveFinished(error.value_or(QString()));
}

} // namespace mirvex
