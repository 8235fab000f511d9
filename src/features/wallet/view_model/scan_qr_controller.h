#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirvex {

class AddressBookViewModel;
class WalletViewModel;

// What the QR scanner page does with the codes the camera sees: the first usable code fills the address (and the
// tag) of the form that opened the page, then the page closes. Nothing is submitted.
class ScanQrController : public QObject
{
    Q_OBJECT

public:
    enum class Target
    {
        withdrawal,
        addressBook
    };

    ScanQrController(Target target, WalletViewModel* wallet, AddressBookViewModel* book, QObject* parent = nullptr);

    [[nodiscard]] bool handled() const { return m_handled; }
    // One frame's codes; true when the page should close now.
    bool onDetect(const QList<std::optional<QString>>& capture);
    // Decodes a camera frame and handles its codes.
    bool onFrame(const QImage& frame);

Q_SIGNALS:
    void done();

private:
    Target m_target;
    QPointer<WalletViewModel> m_wallet;
    QPointer<AddressBookViewModel> m_book;
    bool m_handled = false;
};

} // namespace mirvex
