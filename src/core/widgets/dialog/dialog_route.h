#pragma once

#include <QQuickItem>
#include <QVariant>

#include "dialog_focus_trap.h"
#include "dialog_view_model.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// One open dialog over the window: the barrier and the dialog view. It closes once, with or without a value,
// and then goes away. While its confirm work runs the user cannot dismiss it; when something else closes it
// meanwhile (a new root page), it settles only once that work has ended, so whoever waits on it reads the result.
class DialogRoute : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool barrierDismissible READ barrierDismissible WRITE setBarrierDismissible NOTIFY optionsChanged FINAL)
    Q_PROPERTY(bool backDismissible READ backDismissible WRITE setBackDismissible NOTIFY optionsChanged FINAL)
    Q_PROPERTY(bool isTopmost READ isTopmost NOTIFY isTopmostChanged FINAL)
    Q_PROPERTY(QUrl kindUrl READ kindUrl WRITE setKindUrl NOTIFY optionsChanged FINAL)
    Q_PROPERTY(QVariantMap kindProperties READ kindProperties WRITE setKindProperties NOTIFY optionsChanged FINAL)
    // True while the confirm work runs.
    Q_PROPERTY(bool confirming READ isConfirming NOTIFY confirmingChanged FINAL)

public:
    using Work = std::function<QCoro::Task<>()>;

    explicit DialogRoute(QQuickItem* parent = nullptr);
    ~DialogRoute() override;

    [[nodiscard]] bool barrierDismissible() const { return m_barrierDismissible; }
    void setBarrierDismissible(bool value);
    [[nodiscard]] bool backDismissible() const { return m_backDismissible; }
    void setBackDismissible(bool value);
    [[nodiscard]] bool isTopmost() const { return m_topmost; }
    void setTopmost(bool value);
    [[nodiscard]] bool isOpen() const { return !m_finished; }
    [[nodiscard]] QUrl kindUrl() const { return m_kindUrl; }
    void setKindUrl(const QUrl& url);
    [[nodiscard]] QVariantMap kindProperties() const { return m_kindProperties; }
    void setKindProperties(const QVariantMap& properties);
    // The work the kind's confirm runs in C++ (the sign-out of the exit confirmation). A work that throws has
    // failed. A busy confirm marks the app-wide dialog state busy while it runs.
    void setConfirmWork(Work work, bool busyConfirm = true);
    [[nodiscard]] bool isConfirming() const { return m_confirming; }
    // Where the focus goes back to when this dialog closes.
    void setReturnFocus(QQuickItem* item) { m_returnFocus = item; }
    [[nodiscard]] QQuickItem* returnFocus() const { return m_returnFocus; }

    // Closes with the value.
    Q_INVOKABLE void close(const QVariant& value);
    // Closes without a value.
    Q_INVOKABLE void dismiss();
    // Ignored while the confirm work runs.
    Q_INVOKABLE void barrierTapped();
    // The confirm: runs the confirm work, then closes with `value` (an undefined value closes without one) when the
    // work has ended well. A failed work leaves the dialog open and usable again. Ignored while the work runs, and
    // for a busy confirm while any dialog's busy confirm runs. A work may close the dialog itself.
    Q_INVOKABLE void confirm(const QVariant& value = QVariant());

Q_SIGNALS:
    void optionsChanged();
    void isTopmostChanged();
    void confirmingChanged();
    // Exactly once, when the dialog closes: the value and whether there is one.
    void finished(const QVariant& value, bool hasValue);
    // Exactly once, after `finished`, when no confirm work runs any more: the same value.
    void settled(const QVariant& value, bool hasValue);

private:
    static QCoro::Task<> runConfirm(QPointer<DialogRoute> route, Work work, QPointer<DialogCompleter> completer,
                                    QVariant value);

    void finish(const QVariant& value, bool hasValue);
    void settle();
    void setConfirming(bool value);

    bool m_barrierDismissible = true;
    bool m_backDismissible = true;
    bool m_topmost = false;
    bool m_finished = false;
    bool m_settled = false;
    QVariant m_endValue;
    bool m_endHasValue = false;
    QUrl m_kindUrl;
    QVariantMap m_kindProperties;
    Work m_confirmWork;
    bool m_busyConfirm = true;
    bool m_confirming = false;
    QPointer<QQuickItem> m_returnFocus;
    QPointer<DialogFocusTrap> m_focusTrap;
};

} // namespace mirvex
