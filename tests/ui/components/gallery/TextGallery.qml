import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GalleryPage {
    title: "Text"
    HighlightedText { Layout.fillWidth: true; text: "Apple apple APPLE pineapple"; keyword: "APPLE" }
    HighlightedText { Layout.fillWidth: true; text: "İstanbul Exchange <b>not bold</b> & co — exchange rates"; keyword: "exchange"; maxLines: 1 }
    HighlightedText { Layout.fillWidth: true; text: "Nothing matches here"; keyword: "zzz" }
    MentionLinkText {
        Layout.fillWidth: true
        text: "Read https://quorvi.example/news/42, then ask @[Ann-42] or @[Bo Li-7]. ftp://old.example/file stays text."
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        MentionChip { nickName: "Ann"; userId: "42" }
        MentionChip { nickName: "Bo Li"; userId: "7" }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 14
        SignedNumberText { value: "0"; suffix: "%"; fractionDigits: 2 }
        SignedNumberText { value: "12.3"; moneyFormat: true }
        SignedNumberText { value: "-1234.567"; moneyFormat: true }
        SignedNumberText { value: "0.001"; fractionDigits: 2 }
        SignedNumberText { value: "-0.001"; fractionDigits: 2 }
        SignedNumberText { value: "3.456"; suffix: "%"; asBadge: true }
        SignedNumberText { value: "-2.1"; suffix: "%"; asBadge: true }
        SignedNumberText { value: "0"; suffix: "%"; asBadge: true }
    }
    AnimatedMoneyText { value: "1234567.891"; duration: 0; style: Theme.titleLargeStyle }
    UnderlinedCaption { text: qsTrId("tradeOrder_balance") }
    LabelWithInfoButton {
        Layout.preferredWidth: 260
        label: qsTrId("marketPage_stopProfitLoss") + ": a long label that wraps onto a second line and then gets cut"
        maxLines: 2
    }
    SectionHeader {
        Layout.fillWidth: true
        title: qsTrId("login_registerPage_signUp")
        description: "Create your account in a desktop dialog flow."
        bold: true
        trailing: LoginTypeToggle { segmentWidth: 82 }
    }
    SectionHeader { Layout.fillWidth: true; title: "Without a description" }
    BulletTextList { Layout.fillWidth: true; items: ["The first point of the notice.", "A second, longer point that wraps onto another line when the window is narrow enough to make it wrap."] }
    InfoTilePair {
        Layout.fillWidth: true
        first: InfoItem { label: "Price"; value: "1,234.56" }
        second: InfoItem { label: "Quantity"; value: "12"; valueColor: "#00B670" }
    }
    InfoTilePair { Layout.fillWidth: true; first: InfoItem { label: "Direction"; value: "buy" } }
    InfoRow { Layout.fillWidth: true; item: InfoItem { label: "Opened"; value: "5/03/2024 14:07:09" } }
    Row {
        spacing: 12
        NetworkAvatar { radius: 22; fallbackText: "AL" }
        NetworkAvatar { radius: 22; url: "qrc:/assets/images/award.png"; fallbackText: "X" }
        NetworkAvatar { radius: 22; url: "qrc:/assets/images/missing.png"; fallbackText: "?" }
    }
    CaptionedActionButton { Layout.fillWidth: true; caption: ""; label: qsTrId("kyc_goVerify") }
}
