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

    // The natural size, with the picture whole. It does not follow the picture's shrinking on a short area: that
    // follows the height given, and a natural height that followed it back would size the area again in a loop.
    readonly property real pictureSize: Responsive.heightUnit * (Responsive.isMobile ? 7 : 14)
    readonly property real linesHeight: firstLine.implicitHeight + secondLineHeight.height
    readonly property real firstGap: Responsive.heightUnit * (Responsive.isMobile ? 0.6 : 1.2)
    readonly property real secondGap: Responsive.heightUnit * (Responsive.isMobile ? 0.4 : 0.6)
    implicitWidth: Math.max(root.pictureSize, firstLine.implicitWidth, Math.ceil(secondLineWidth.advanceWidth) + 1)
    implicitHeight: root.pictureSize + root.firstGap + root.secondGap + root.linesHeight

    function follow(link: string): void {
        if (link === "signup")
            SignInPrompt.openSignUp();
        else if (link === "login")
            SignInPrompt.openLogin();
    }

    // The second line's wrapped height at the width it will get, worked out apart from the layout: the picture's
    // size follows it, and a height read back from the layout's own pass would start that pass again.
    TextMetrics {
        id: secondLineWidth
        font: secondLine.font
        text: secondLine.plainSentence
    }
    Text {
        id: secondLineHeight
        visible: false
        width: Math.min(root.width, Math.ceil(secondLineWidth.advanceWidth) + 1)
        text: secondLine.plainSentence
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: secondLine.font
        Accessible.ignored: true
    }

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width, implicitWidth)
        spacing: 0

        BaseImage {
            id: picture
            objectName: "mustLoginImage"
            Layout.alignment: Qt.AlignHCenter
            // Shrinks on a short area so the two lines stay whole.
            Layout.preferredHeight: Math.max(0, Math.min(root.pictureSize,
                                                         root.height - root.linesHeight - Responsive.heightUnit * 2))
            Layout.preferredWidth: Layout.preferredHeight
            path: IconKeys.revision >= 0 ? IconKeys.named("mustLogin") : ""
            // The shipped drawing is one plain shape: it takes the text colour so it shows on either theme.
            forceTextColor: picture.kind === ImageKinds.AssetSvg
        }
        Item { implicitHeight: root.firstGap }
        BaseText {
            id: firstLine
            objectName: "notLoggedInFirst"
            Layout.alignment: Qt.AlignHCenter
            text: "NOT_LOGGEDIN_TXT_1"
            textStyleType: TextStyleTypes.MediumBody
            fontWeight: Font.Black
            color: KitColors.or(Theme.textColor, "white")
        }
        Item { implicitHeight: root.secondGap }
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
            // Rich text honours the links' "text-decoration:none"; styled text underlines every link.
            textFormat: Text.RichText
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
