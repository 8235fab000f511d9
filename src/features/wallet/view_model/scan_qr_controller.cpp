/*
 * Turns camera frames into one filled form. A frame is decoded into codes, one text is taken from
 * them and read as an address with an optional tag, and that goes to the address book or the
 * wallet's withdrawal form. The handled flag is set before each done signal, so done is emitted at
 * most once per controller.
 */
#include "features/wallet/view_model/scan_qr_controller.h"

#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/model/qr_scan_rules.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"

#include <QLoggingCategory>

namespace mirvex {

Q_LOGGING_CATEGORY(lcScanQr, "mirvex.wallet.scanqr")

ScanQrController::ScanQrController(Target target, WalletViewModel* wallet, AddressBookViewModel* book, QObject* parent)
    : QObject(parent), m_target(target), m_wallet(wallet), m_book(book)
{}

// A frame in which nothing was decoded stops here, because onDetect would take a capture without
// text as a failed scan and end the scanning.
bool ScanQrController::onFrame(const QImage& frame)
{
    const QList<std::optional<QString>> capture = QrScanRules::decode(frame);
    return !capture.isEmpty() && onDetect(capture);
}

bool ScanQrController::onDetect(const QList<std::optional<QString>>& capture)
{
    if (m_handled)
        return false;
    const std::optional<QString> text = QrScanRules::lastText(capture);
    // A capture without text ends the scan with no form filled, unlike a text that is no address,
    // which leaves the controller waiting for the next frame.
    if (!text) {
        qCDebug(lcScanQr) << "Failed to scan Barcode";
        m_handled = true;
        Q_EMIT done();
        return true;
    }
    QStringList names;
    if (m_wallet) {
        for (const ConstantCoin& coin : m_wallet->coins())
            names << ConstantCoinExtension::fullname(coin).value_or(QString());
    }
    const std::optional<ScannedAddress> read = QrScanRules::read(*text, names);
    // A code that is no address is ignored: the camera keeps looking.
    if (!read)
        return false;
    m_handled = true;
    if (m_target == Target::addressBook && m_book) {
        m_book->assignAddress(read->address);
        if (read->tag)
            m_book->assignTag(*read->tag);
    } else if (m_wallet) {
        m_wallet->assignAddress(read->address);
        if (read->tag)
            m_wallet->assignTagControllerText(*read->tag);
    }
    Q_EMIT done();
    return true;
}

} // namespace mirvex
