/*
 * Every setter of the row's texts hands its field and its own change signal to one shared helper.
 */
#include "features/wallet/view/wallet_asset_row.h"

namespace mirvex {

namespace {

template <typename Signal> void assign(WalletAssetRowBase* row, QString& field, const QString& value, Signal changed)
{
    // An equal text sends no signal, so a retold but unchanged amount wakes no binding.
    if (field == value)
        return;
    // Stored before the signal goes out, so a handler reading the property gets the new text.
    field = value;
    Q_EMIT(row->*changed)();
}

} // namespace

WalletAssetRowBase::WalletAssetRowBase(QQuickItem* parent) : QQuickItem(parent) {}

void WalletAssetRowBase::setCode(const QString& code)
{
    assign(this, m_code, code, &WalletAssetRowBase::codeChanged);
}

void WalletAssetRowBase::setName(const QString& name)
{
    assign(this, m_name, name, &WalletAssetRowBase::nameChanged);
}

void WalletAssetRowBase::setLogo(const QString& logo)
{
    assign(this, m_logo, logo, &WalletAssetRowBase::logoChanged);
}

void WalletAssetRowBase::setAmountText(const QString& text)
{
    assign(this, m_amountText, text, &WalletAssetRowBase::amountTextChanged);
}

void WalletAssetRowBase::setValueText(const QString& text)
{
    assign(this, m_valueText, text, &WalletAssetRowBase::valueTextChanged);
}

} // namespace mirvex
