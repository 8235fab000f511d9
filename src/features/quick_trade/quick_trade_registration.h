#pragma once

#include "features/pro_trade/view_model/trading_ports.h"
#include "features/quick_trade/view/i_quick_trade_confirm_owner.h"

#include <functional>
#include <memory>

namespace mirvex {

class HomeStreamViewModel;
class HomeViewModel;
class QuickTradeViewModel;
class ServiceLocator;

// The quick-trade service, the view model's provider entry, the confirmation's owner and the hook the trading view
// model clears quick trade through.
void registerQuickTradeFeature(ServiceLocator& locator);

// Feeds the quick-trade view model the stream's balances.
void updateQuickTradeFromHome(const HomeViewModel& home, const HomeStreamViewModel& stream, QuickTradeViewModel& quick);

// Clears the provided quick-trade view model after an executed quote.
class QuickTradeHook : public IQuickTradeHook
{
public:
    QCoro::Task<> afterDialogActions() override;
};

// The quick-trade page as the trading view model's order screen.
class QuickTradeOrderScreen : public IOrderScreen
{
public:
    [[nodiscard]] bool isShown() const override;
    // The confirmation closes itself once its execution has succeeded.
    void closeTopRoute() override {}
    QCoro::Task<bool> orderFilled(OrderResponseData order) override;
};

// The confirmation's view of the provided quick-trade view model; executions go through the trading view model.
class QuickTradeConfirmOwner : public IQuickTradeConfirmOwner
{
public:
    using ScreenFactory = std::function<std::shared_ptr<IOrderScreen>()>;
    explicit QuickTradeConfirmOwner(ScreenFactory screen = {});

    [[nodiscard]] QuickTradeConfirmData confirmData() const override;
    QCoro::Task<QuickTradeResult> executeQuote(QuickTradeExecution execution) override;

private:
    ScreenFactory m_screen;
};

} // namespace mirvex
