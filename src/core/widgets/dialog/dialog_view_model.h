#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Completes once, when the confirm work it wraps has ended (with a value or with an error).
class DialogCompleter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DialogViewModel.createCompleter")
    Q_PROPERTY(bool done READ isDone NOTIFY completed FINAL)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY completed FINAL)
public:
    using QObject::QObject;

    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    // Later calls do nothing.
    Q_INVOKABLE void complete();
    // Completes as failed: the dialog that waits on it stays open.
    void fail();

Q_SIGNALS:
    void completed();

private:
    bool m_done = false;
    bool m_failed = false;
};

// The app-wide state of the open dialog: whether its confirm action still runs, and the flags that single dialog
// kinds keep outside their views. One notification signal for all of them: a value changed without notification
// shows at the next notification.
class DialogViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(DialogViewModel)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isActive READ isActive NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isExpired READ isExpired NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool buyCryptoAgreed READ buyCryptoAgreed NOTIFY stateChanged FINAL)

public:
    // No default constructor: QML takes the provider list's instance through create().
    explicit DialogViewModel(QObject* parent);

    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    [[nodiscard]] bool isActive() const { return m_isActive; }
    [[nodiscard]] bool isExpired() const { return m_isExpired; }
    [[nodiscard]] bool buyCryptoAgreed() const { return m_buyCryptoAgreed; }
    [[nodiscard]] DialogCompleter* completer() const { return m_completer; }

    // A completer for one confirm action; it goes away with the view model.
    Q_INVOKABLE mirvex::DialogCompleter* createCompleter();
    // Busy until this completer, or any earlier one, completes.
    Q_INVOKABLE void setCompleter(mirvex::DialogCompleter* completer);
    Q_INVOKABLE void setIsCompleted();
    // Back to the defaults without notification; isExpired stays.
    Q_INVOKABLE void setDefault() override;
    Q_INVOKABLE void setIsActive(bool value, bool notify = true);
    Q_INVOKABLE void setIsExpired(bool value, bool notify);
    // Always true: the agreement check box waits for a bool.
    Q_INVOKABLE bool setBuyCryptoAgreed(bool value);

Q_SIGNALS:
    void stateChanged();

private:
    void notify();

    QPointer<DialogCompleter> m_completer;
    bool m_isCompleted = true;
    bool m_isActive = false;
    bool m_isExpired = false;
    bool m_buyCryptoAgreed = false;
};

} // namespace mirvex
