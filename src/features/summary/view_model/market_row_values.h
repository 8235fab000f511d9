#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// One markets row as its cells show it. Its properties are typed and final, so the cells' bindings on them are
// compiled ahead of time; the ticker values announce their own changes, so a new price leaves the name and logo
// bindings alone.
class MarketRowValues : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a MarketListModel")
    Q_PROPERTY(bool placeholder READ placeholder NOTIFY pairChanged FINAL)
    // From 1, in the table's order.
    Q_PROPERTY(int rowIndex READ rowIndex NOTIFY pairChanged FINAL)
    // -1 without a catalogue id.
    Q_PROPERTY(int pairId READ pairId NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString pairCode READ pairCode NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString label READ label NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString baseCode READ baseCode NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString baseName READ baseName NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString baseLogo READ baseLogo NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString priceText READ priceText NOTIFY priceTextChanged FINAL)
    Q_PROPERTY(double change READ change NOTIFY changeChanged FINAL)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY volumeTextChanged FINAL)

public:
    struct Pair
    {
        bool placeholder = true;
        int rowIndex = 0;
        int pairId = -1;
        QString pairCode;
        QString label;
        QString baseCode;
        QString baseName;
        QString baseLogo;
        bool operator==(const Pair&) const = default;
    };

    explicit MarketRowValues(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool placeholder() const { return m_pair.placeholder; }
    [[nodiscard]] int rowIndex() const { return m_pair.rowIndex; }
    [[nodiscard]] int pairId() const { return m_pair.pairId; }
    [[nodiscard]] QString pairCode() const { return m_pair.pairCode; }
    [[nodiscard]] QString label() const { return m_pair.label; }
    [[nodiscard]] QString baseCode() const { return m_pair.baseCode; }
    [[nodiscard]] QString baseName() const { return m_pair.baseName; }
    [[nodiscard]] QString baseLogo() const { return m_pair.baseLogo; }
    [[nodiscard]] QString priceText() const { return m_priceText; }
    [[nodiscard]] double change() const { return m_change; }
    [[nodiscard]] QString volumeText() const { return m_volumeText; }

    void setPair(const Pair& pair);
    void setPriceText(const QString& text);
    void setChange(double change);
    void setVolumeText(const QString& text);

Q_SIGNALS:
    void pairChanged();
    void priceTextChanged();
    void changeChanged();
    void volumeTextChanged();

private:
    Pair m_pair;
    QString m_priceText;
    double m_change = 0;
    QString m_volumeText;
};

} // namespace mirvex
