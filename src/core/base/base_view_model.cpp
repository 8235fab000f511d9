/*
 * Runs the life of a view model: start launches the initialisation once, and its end sets the view
 * state, releases the waiters and sends a first change. Beside that, one cancel token stands for
 * the running operation; beginOperation replaces it, finishOperation clears it, and setPending
 * keeps the busy signal in step.
 */
#include "core/base/base_view_model.h"

#include "core/base/signal_or_gone.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcViewModel, "mirvex.viewmodel")

namespace mirvex {

BaseViewModel::BaseViewModel(QObject* parent) : QObject(parent) {}

BaseViewModel::~BaseViewModel()
{
    // Cancelled directly and not through setPending, so no busyChanged goes out during
    // destruction.
    if (m_pending)
        m_pending->cancel();
}

void BaseViewModel::start()
{
    if (m_started)
        return;
    m_started = true;
    // Not awaited: the coroutine goes on by itself. m_started stays set, so a failed
    // initialisation is not tried again.
    runInit();
}

QCoro::Task<> BaseViewModel::runInit()
{
    QPointer<BaseViewModel> self(this);
    bool succeeded = true;
    try {
        co_await initViewModel();
    } catch (const std::exception& e) {
        succeeded = false;
        qCWarning(lcViewModel) << metaObject()->className() << "initialisation failed:" << e.what();
    } catch (...) {
        succeeded = false;
        qCWarning(lcViewModel) << metaObject()->className() << "initialisation failed";
    }
    // The object may have been deleted during the wait, and the members are used from here on.
    if (!self)
        co_return;
    // The view state follows the end of initialisation even when the screen went meanwhile.
    if (succeeded && m_viewState != ViewStates::Disposed)
        setViewState(ViewStates::Loaded);
    // Waiters (a screen that went, the home screen) are released also after a failure.
    m_initialized = true;
    Q_EMIT initializedChanged();
    // Comes after setViewState, because reloadState sends nothing while the state is Loading.
    if (succeeded)
        reloadState();
}

QCoro::Task<> BaseViewModel::initViewModel()
{
    co_return;
}

QCoro::Task<> BaseViewModel::waitInitialized()
{
    if (m_initialized)
        co_return;
    // A view model released before its initialisation ends lets its waiters go.
    co_await SignalOrGone(this, &BaseViewModel::initializedChanged);
}

void BaseViewModel::setViewState(ViewStates state)
{
    if (m_viewState == state)
        return;
    m_viewState = state;
    Q_EMIT viewStateChanged();
}

void BaseViewModel::reloadState()
{
    if (m_viewState == ViewStates::Loading || m_viewState == ViewStates::Disposed)
        return;
    Q_EMIT changed();
}

void BaseViewModel::disposeView()
{
    setViewState(ViewStates::Disposed);
}

void BaseViewModel::customDispose()
{
    cancelWhenInitialized();
}

QCoro::Task<> BaseViewModel::cancelWhenInitialized()
{
    if (!m_initialized) {
        QPointer<BaseViewModel> self(this);
        co_await waitInitialized();
        if (!self)
            co_return;
    }
    // Read after the wait, so an operation begun during initialisation is cancelled too.
    if (!m_pending)
        co_return;
    m_pending->cancel();
    setPending(nullptr);
}

CancelTokenPtr BaseViewModel::beginOperation()
{
    if (m_pending)
        m_pending->cancel();
    setPending(makeCancelToken());
    return m_pending;
}

void BaseViewModel::finishOperation(const CancelTokenPtr& token)
{
    // A replaced operation finishes with its old token, which must not clear the newer one.
    if (m_pending == token)
        setPending(nullptr);
}

void BaseViewModel::setPending(CancelTokenPtr token)
{
    // Replacing one token by another leaves busy true and sends no signal.
    const bool wasBusy = isBusy();
    m_pending = std::move(token);
    if (wasBusy != isBusy())
        Q_EMIT busyChanged();
}

} // namespace mirvex
