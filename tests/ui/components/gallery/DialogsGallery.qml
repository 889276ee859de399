import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GalleryPage {
    title: "Account prompts"
    AccountPromptDialog {
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        prompt: ({ message: "Open your trading account to start trading.", headline: "Earn a welcome reward",
                   awardText: "Up to 500 USDT", actionLabel: "Open an account" })
    }
    AccountPromptDialog {
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        prompt: ({ message: "Your account opening is under review." })
    }
}
