/*
 * Builds the list of maps that QML reads for the bottom bar, taking each tab's icon, label and
 * sub-tabs from homeBottomBarInfo.
 */
#include "features/home/view/bottom_bar_items.h"

#include "product/constants/home_bottom_bar.h"

#include <QVariantMap>

namespace mirvex {

QVariantList BottomBarItems::items()
{
    QVariantList out;
    // A tab left out of this list gets no entry in the bar.
    for (const HomeBarTab tab :
         {HomeBarTab::account, HomeBarTab::markets, HomeBarTab::quickTrade, HomeBarTab::wallet, HomeBarTab::more}) {
        const HomeBottomBarInfo info = homeBottomBarInfo(tab);
        out.append(QVariantMap{{QStringLiteral("icon"), info.icon},
                               {QStringLiteral("label"), info.label},
                               {QStringLiteral("subTabs"), info.subTabs}});
    }
    return out;
}

} // namespace mirvex
