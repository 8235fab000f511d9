pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// The registration screen ("/signup"): e-mail, password twice, an optional referral code and the terms box in
// the sign-in frame, with links to sign-in, the verification e-mail and help.
BaseView {
    id: root

    property string screenName

    viewModelName: "SignupViewModel"
    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            function register() {
                if (!form.customValidate())
                    return;
                SignupViewModel.startSignup();
            }

            readonly property string focusedLink: termsLink.activeFocus ? "terms" : privacyLink.activeFocus ? "privacy" : ""

            // The terms sentence with its two links; every translated part is escaped, only the links are markup.
            readonly property string termsMarkup: {
                void Translations.revision;
                const link = KitColors.or(Theme.highlightColor, "#5D63FF");
                // Styled text ignores style attributes: the link that has the keyboard focus is marked in bold and
                // underlined.
                const anchor = (href, key) => {
                    const text = "<a href=\"" + href + "\"><font color=\"" + link + "\">"
                                 + RichTextBuilder.escape(Translations.tr(key)) + "</font></a>";
                    return page.focusedLink === href ? "<b><u>" + text + "</u></b>" : text;
                };
                return RichTextBuilder.escape(Translations.tr("sign_up_terms_text"))
                    .replace("{0}", anchor("terms", "sign_up_terms_terms"))
                    .replace("{1}", anchor("privacy", "sign_up_terms_policy"));
            }

            FormBox {
                id: frame
                objectName: "formBox"
                anchors.fill: parent
                title: "signup_text"
                subtitle: "sign_up_signup_to"
                subtitleValues: [{ value: Translations.revision >= 0 ? Translations.tr("app_title") : "" }]
                subtitleButtonText: "login_help"
                subtitleAction: () => {
                    SignupViewModel.cancelOperation();
                    AuthNavigator.openHelp();
                }
                buttonText: "signup_text"
                pressAction: () => page.register()
                buttonEnabled: SignupViewModel.canSignup
                busy: root.busy

                mainImage: BaseLogo {
                    objectName: "logo"
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                }
                formChild: CustomForm {
                    id: form
                    objectName: "signupForm"
                    Layout.fillWidth: true
                    implicitHeight: fields.implicitHeight

                    ColumnLayout {
                        id: fields
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: Responsive.responsiveHeight(1.0, 1.5)

                        CustomTextFormField {
                            id: emailField
                            objectName: "emailField"
                            Layout.fillWidth: true
                            initialValue: SignupViewModel.email
                            validator: text => AuthValidators.email(text)
                            hintText: "form_fields_email_placeholder"
                            labelText: "form_fields_email_label"
                            input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            onChanged: text => SignupViewModel.email = text
                            onSubmitted: passwordField.input.forceActiveFocus()
                        }
                        ObscuredTextFormField {
                            id: passwordField
                            objectName: "passwordField"
                            Layout.fillWidth: true
                            initialValue: SignupViewModel.password
                            validator: text => AuthValidators.password(text)
                            hintText: "form_fields_password_placeholder"
                            labelText: "form_fields_password_label"
                            onChanged: text => SignupViewModel.password = text
                            onSubmitted: confirmField.input.forceActiveFocus()
                        }
                        ObscuredTextFormField {
                            id: confirmField
                            objectName: "confirmPasswordField"
                            Layout.fillWidth: true
                            initialValue: SignupViewModel.confirmPassword
                            validator: text => AuthValidators.repeatPassword(text, passwordField.text)
                            hintText: "form_fields_password_repeat_placeholder"
                            labelText: "form_fields_password_repeat_label"
                            onChanged: text => SignupViewModel.confirmPassword = text
                            onSubmitted: referralField.input.forceActiveFocus()
                        }
                        CustomTextFormField {
                            id: referralField
                            objectName: "referralField"
                            Layout.fillWidth: true
                            initialValue: SignupViewModel.referralCode
                            hintText: "sign_up_affiliation_code_placeholder"
                            labelText: "sign_up_affiliation_code"
                            input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                            onChanged: text => SignupViewModel.referralCode = text
                            onSubmitted: {
                                frame.actionButton.forceActiveFocus();
                                if (SignupViewModel.actionButtonPress())
                                    frame.pressActionButton();
                            }
                        }
                        RowLayout {
                            objectName: "termsRow"
                            Layout.fillWidth: true
                            spacing: Responsive.responsiveWidth(0.2, 0.6)

                            CustomCheckbox {
                                id: termsBox
                                objectName: "termsBox"
                                value: SignupViewModel.readAgree
                                accept: newValue => SignupViewModel.readAgreeChange(newValue)
                                accessibleName: termsText.plainSentence
                                compact: true
                            }
                            Text {
                                id: termsText
                                objectName: "termsText"
                                readonly property string plainSentence: {
                                    void Translations.revision;
                                    return Translations.tr("sign_up_terms_text")
                                        .replace("{0}", Translations.tr("sign_up_terms_terms"))
                                        .replace("{1}", Translations.tr("sign_up_terms_policy"));
                                }
                                Accessible.role: Accessible.StaticText
                                Accessible.name: plainSentence
                                Accessible.focusable: false
                                Layout.fillWidth: true
                                text: page.termsMarkup
                                textFormat: Text.StyledText
                                wrapMode: Text.Wrap
                                color: KitColors.or(Theme.textColor, "white")
                                font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 2.4 : 2.1)
                                onLinkActivated: link => SignupViewModel.openLink(link)
                                TapHandler {
                                    // A tap on the words outside the links flips the box.
                                    onTapped: (eventPoint) => {
                                        const at = eventPoint.position;
                                        if (termsText.linkAt(at.x, at.y) === "")
                                            termsBox.switchValue();
                                    }
                                }
                                HoverHandler {
                                    cursorShape: termsText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                                }
                                // The two links as keyboard and screen-reader stops, in reading order.
                                TextLinkStop {
                                    id: termsLink
                                    objectName: "termsLink"
                                    name: Translations.revision >= 0 ? Translations.tr("sign_up_terms_terms") : ""
                                    onActivated: SignupViewModel.openLink("terms")
                                }
                                TextLinkStop {
                                    id: privacyLink
                                    objectName: "privacyLink"
                                    name: Translations.revision >= 0 ? Translations.tr("sign_up_terms_policy") : ""
                                    onActivated: SignupViewModel.openLink("privacy")
                                }
                            }
                        }
                    }
                }
                bottomChild: AuthNavigatorTexts {
                    Layout.fillWidth: true
                    firstText: "sign_up_have_account"
                    firstButtonText: "sign_up_goto_login"
                    firstAction: () => SignupViewModel.haveAccount()
                    secondText: "sign_up_no_email"
                    secondButtonText: "sign_up_request_email"
                    secondAction: () => SignupViewModel.requestEmail()
                }
            }
        }
    }
}
