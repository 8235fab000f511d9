/*
 * Shows the help dialog and carries out the actions of its rows. helpDialog hands the dialog's QML
 * address to the DialogBuilder and completes when the builder's task does, while the HelpLinks
 * methods open links through UrlLauncherHelper or send the navigation manager to the walkthrough.
 */
#include "features/home/view/help_dialog.h"

#include "core/helpers/url_launcher_helper.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "core/providers/theme_provider.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "product/constants/link_keys.h"
#include "product/constants/text_keys.h"

#include <memory>

namespace mirvex {

QUrl HelpDialog::kindUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Home/view/HelpDialog.qml"));
}

QCoro::Task<> HelpDialog::helpDialog()
{
    // platformSpecific is called on the concrete DialogBuilder, so another implementation of the
    // interface makes the cast null, and the task ends with nothing shown.
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    if (!builder)
        co_return;
    auto shown = builder->platformSpecific(kindUrl(), {});
    co_await std::move(shown);
}

bool HelpLinks::openContactUs()
{
    return UrlLauncherHelper::launch(LinkKeys::contactUs());
}

QString HelpLinks::communityLink()
{
    if (const auto kit = ThemeProvider::kits()) {
        if (const auto* link = kit->links.if_contains("api_doc_link")) {
            // An entry that is not a string, or is an empty one, falls through to the translated
            // link, as a missing one does.
            if (link->is_string() && !link->as_string().empty())
                return QString::fromUtf8(link->as_string().data(), static_cast<qsizetype>(link->as_string().size()));
        }
    }
    return Translations::instance()->tr(QStringLiteral("help_telegram_link"));
}

bool HelpLinks::openCommunity()
{
    return UrlLauncherHelper::launch(communityLink());
}

void HelpLinks::openWalkthrough()
{
    if (const auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setInitialRoutePath(ScreenConfig::walkthrough());
}

QString HelpLinks::tutorialText()
{
    return TextKeys::helpPopup();
}

} // namespace mirvex
