/*
 * Connects the camera's frames to a scan controller and reports when that controller is done. The
 * target picks the controller's kind, so changing it replaces the controller, while the frame
 * callbacks look up the current one through the member each time. Setting a sink starts the frame
 * watch and ends the previous one. When the controller signals done, the signal is passed on first
 * and the page is popped afterwards if closesPage is set.
 */
#include "features/wallet/view/scan_qr_reader.h"

#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "features/wallet/model/i_camera_scan.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/scan_qr_controller.h"
#include "features/wallet/view_model/wallet_view_model.h"

namespace mirvex {

namespace {

template <class T> T* scanProvided()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<T>() ? list.get<T>() : nullptr;
}

} // namespace

ScanQrReader::ScanQrReader(QObject* parent) : QObject(parent)
{
    rebuild();
}

ScanQrReader::~ScanQrReader() = default;

bool ScanQrReader::hasCamera()
{
    const ICameraScan* scan = cameraScan();
    return scan && scan->hasCamera();
}

void ScanQrReader::setTarget(const QString& target)
{
    if (m_target == target)
        return;
    m_target = target;
    rebuild();
    Q_EMIT targetChanged();
}

void ScanQrReader::rebuild()
{
    // The old controller goes together with its connections, so its done signal can't fire beside
    // the new one's. In the constructor the pointer is still null, which delete accepts.
    delete m_controller;
    const auto kind = m_target == QLatin1String("book") ? ScanQrController::Target::addressBook
                                                        : ScanQrController::Target::withdrawal;
    m_controller =
        new ScanQrController(kind, scanProvided<WalletViewModel>(), scanProvided<AddressBookViewModel>(), this);
    connect(m_controller, &ScanQrController::done, this, [this] {
        Q_EMIT done();
        if (m_closesPage)
            goBack();
    });
}

void ScanQrReader::setClosesPage(bool value)
{
    if (m_closesPage == value)
        return;
    m_closesPage = value;
    Q_EMIT closesPageChanged();
}

void ScanQrReader::setVideoSink(QObject* sink)
{
    if (m_sink == sink)
        return;
    // The old watch must end before the new one starts, or frames of two sinks would reach the
    // same controller. A null sink just stops watching.
    disconnect(m_frames);
    m_frames = {};
    m_sink = sink;
    if (const ICameraScan* scan = sink ? cameraScan() : nullptr) {
        m_frames = scan->watchFrames(
            sink, this, [this] { return !m_busy && m_controller && !m_controller->handled(); },
            [this](const QImage& image) { onFrame(image); });
    }
    Q_EMIT videoSinkChanged();
}

void ScanQrReader::onFrame(const QImage& image)
{
    // One frame at a time; frames that arrive meanwhile are skipped.
    if (m_busy || !m_controller || m_controller->handled())
        return;
    m_busy = true;
    m_controller->onFrame(image);
    m_busy = false;
}

void ScanQrReader::goBack()
{
    auto popping = NavigationManager::instance()->popRoute();
    Q_UNUSED(popping);
}

} // namespace mirvex
