pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// Where a guest would see account content: a picture and two lines, the second with the sign-up and login links.
Item {
    id: root

    // The link that has the keyboard focus is marked in the sentence.
    property string focusedLink: signUpLink.activeFocus ? "signup" : loginLink.activeFocus ? "login" : ""
    readonly property string linkMarkup: {
        void Translations.revision;
        const link = KitColors.or(Theme.highlightColor, "#5D63FF");
        const anchor = (href, key) => {
            const text = "<a href=\"" + href + "\" style=\"text-decoration:none\"><font color=\"" + link + "\">"
                         + RichTextBuilder.escape(Translations.tr(key)) + "</font></a>";
            return root.focusedLink === href ? "<b><u>" + text + "</u></b>" : text;
        };
        return RichTextBuilder.escape(Translations.tr("NOT_LOGGEDIN_TXT_2"))
            .replace("{0}", anchor("signup", "signup_text"))
            .replace("{1}", anchor("login", "NOT_LOGGEDIN_LOGIN_HERE"));
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    function follow(link: string): void {
        if (link === "signup")
            SignInPrompt.openSignUp();
        else if (link === "login")
            SignInPrompt.openLogin();
    }

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width, implicitWidth)
        spacing: 0

        BaseImage {
            objectName: "mustLoginImage"
            Layout.alignment: Qt.AlignHCenter
            // Shrinks on a short area so the two lines stay whole.
            Layout.preferredHeight: Math.max(0, Math.min(Responsive.heightUnit * (Responsive.isMobile ? 7 : 14),
                                                         root.height - firstLine.implicitHeight
                                                         - secondLine.implicitHeight - Responsive.heightUnit * 2))
            Layout.preferredWidth: Layout.preferredHeight
            path: IconKeys.revision >= 0 ? IconKeys.named("mustLogin") : ""
        }
        Item { implicitHeight: Responsive.heightUnit * (Responsive.isMobile ? 0.6 : 1.2) }
        BaseText {
            id: firstLine
            objectName: "notLoggedInFirst"
            Layout.alignment: Qt.AlignHCenter
            text: "NOT_LOGGEDIN_TXT_1"
            textStyleType: TextStyleTypes.MediumBody
            fontWeight: Font.Black
            color: KitColors.or(Theme.textColor, "white")
        }
        Item { implicitHeight: Responsive.heightUnit * (Responsive.isMobile ? 0.4 : 0.6) }
        Text {
            id: secondLine
            objectName: "notLoggedInSecond"
            readonly property string plainSentence: {
                void Translations.revision;
                return Translations.tr("NOT_LOGGEDIN_TXT_2").replace("{0}", Translations.tr("signup_text"))
                    .replace("{1}", Translations.tr("NOT_LOGGEDIN_LOGIN_HERE"));
            }
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: plainSentence
            text: root.linkMarkup
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            color: KitColors.or(Theme.textColor, "white")
            font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
            onLinkActivated: link => root.follow(link)
            HoverHandler {
                cursorShape: secondLine.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            TextLinkStop {
                id: signUpLink
                objectName: "signUpLink"
                name: Translations.revision >= 0 ? Translations.tr("signup_text") : ""
                onActivated: root.follow("signup")
            }
            TextLinkStop {
                id: loginLink
                objectName: "loginLink"
                name: Translations.revision >= 0 ? Translations.tr("NOT_LOGGEDIN_LOGIN_HERE") : ""
                onActivated: root.follow("login")
            }
        }
    }
}
