#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QImage;

namespace mirvex {

class ScanQrController;

// The scanner page's reader: decodes the frames the camera shows and hands their codes to the scan rules, which
// fill the form that opened the page. Only the first usable code counts; the page then closes.
class ScanQrReader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The video output's sink (a QVideoSink).
    Q_PROPERTY(QObject* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged FINAL)
    // "book": the address book's wizard opened the page; else the withdrawal form.
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged FINAL)
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT FINAL)
    // Off inside another view (the address book's wizard): a read code only reports `done`, the page stays.
    Q_PROPERTY(bool closesPage READ closesPage WRITE setClosesPage NOTIFY closesPageChanged FINAL)

public:
    explicit ScanQrReader(QObject* parent = nullptr);
    ~ScanQrReader() override;

    [[nodiscard]] QObject* videoSink() const { return m_sink; }
    void setVideoSink(QObject* sink);
    [[nodiscard]] QString target() const { return m_target; }
    void setTarget(const QString& target);
    [[nodiscard]] static bool hasCamera();
    [[nodiscard]] bool closesPage() const { return m_closesPage; }
    void setClosesPage(bool value);

    Q_INVOKABLE static void goBack();

Q_SIGNALS:
    void videoSinkChanged();
    void targetChanged();
    void closesPageChanged();
    void done();

private:
    void onFrame(const QImage& image);
    void rebuild();

    QPointer<QObject> m_sink;
    QMetaObject::Connection m_frames;
    QString m_target;
    ScanQrController* m_controller = nullptr;
    bool m_busy = false;
    bool m_closesPage = true;
};

} // namespace mirvex
