#pragma once

#include "core/base/cancel_token.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace mirvex {

namespace ViewStatesNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ViewStates)
enum Value
{
    Uninitialized,
    Loading,
    Loaded,
    Disposed
};
Q_ENUM_NS(Value)
} // namespace ViewStatesNs
using ViewStates = ViewStatesNs::Value;

// Base of every feature view model: a view state, a one-time initialisation and one cancellable operation.
class BaseViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(mirvex::ViewStatesNs::Value viewState READ viewState NOTIFY viewStateChanged)
    Q_PROPERTY(bool initialized READ isInitialized NOTIFY initializedChanged)
    // True while the cancellable operation runs; screens bind their main button to it.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    QML_ELEMENT
    QML_UNCREATABLE("base class")
public:
    explicit BaseViewModel(QObject* parent = nullptr);
    ~BaseViewModel() override;

    // Runs the one-time initialisation; the provider list calls it right after creating the view model.
    void start();

    [[nodiscard]] ViewStates viewState() const { return m_viewState; }
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    // Completes once initViewModel has ended, also when it failed (at once when it already has).
    QCoro::Task<> waitInitialized();

    // Per-screen hooks, run by the screen wrapper.
    Q_INVOKABLE virtual void initView() {}
    Q_INVOKABLE virtual void deactivateView() {}
    Q_INVOKABLE virtual void disposeView();
    Q_INVOKABLE virtual void setDefault() {}

    // Notifies unless loading or disposed.
    void reloadState();
    // Once initialisation has ended (at once when it has), cancels the pending operation; the screen wrapper
    // calls it when its screen goes.
    Q_INVOKABLE void customDispose();
    [[nodiscard]] bool hasPendingOperation() const { return m_pending != nullptr; }
    [[nodiscard]] bool isBusy() const { return m_pending != nullptr; }

Q_SIGNALS:
    void viewStateChanged();
    void initializedChanged();
    void busyChanged();
    // The change notification every view model sends.
    void changed();

protected:
    virtual QCoro::Task<> initViewModel();
    void setViewState(ViewStates state);

    // Cancels the previous operation and makes a new token the pending one. The caller runs its work with the
    // token and, when it finishes, calls finishOperation(token); a result that arrives for a cancelled token
    // must be dropped (check token->isCancelled()).
    CancelTokenPtr beginOperation();
    void finishOperation(const CancelTokenPtr& token);

private:
    QCoro::Task<> runInit();
    QCoro::Task<> cancelWhenInitialized();
    void setPending(CancelTokenPtr token);

    ViewStates m_viewState = ViewStates::Uninitialized;
    bool m_started = false;
    bool m_initialized = false;
    CancelTokenPtr m_pending;
};

} // namespace mirvex
