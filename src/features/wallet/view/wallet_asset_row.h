#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The base of a wallet asset row: the texts its list hands it, kept as C++ properties. A text stored in a property
// declared in QML is a script-engine string; the list retells a row's amounts on every balance update, and those
// strings set off the engine's collector, whose pass drops frames.
class WalletAssetRowBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged REQUIRED FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged REQUIRED FINAL)
    Q_PROPERTY(QString logo READ logo WRITE setLogo NOTIFY logoChanged REQUIRED FINAL)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged REQUIRED FINAL)
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY valueTextChanged REQUIRED FINAL)

public:
    explicit WalletAssetRowBase(QQuickItem* parent = nullptr);

    [[nodiscard]] QString code() const { return m_code; }
    void setCode(const QString& code);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] QString logo() const { return m_logo; }
    void setLogo(const QString& logo);
    [[nodiscard]] QString amountText() const { return m_amountText; }
    void setAmountText(const QString& text);
    [[nodiscard]] QString valueText() const { return m_valueText; }
    void setValueText(const QString& text);

Q_SIGNALS:
    void codeChanged();
    void nameChanged();
    void logoChanged();
    void amountTextChanged();
    void valueTextChanged();

private:
    QString m_code;
    QString m_name;
    QString m_logo;
    QString m_amountText;
    QString m_valueText;
};

} // namespace mirvex
