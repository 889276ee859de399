pragma Singleton
import QtQuick
import Quorvi.Ui

// Design sizes of the shared components. In the compact layout a size
// marked (w), (h), (sp) or (r) is scaled from the 393 x 851 design canvas by
// the screen adapter's width, height, text or smaller factor; in the
// desktop layout (window at least 960 wide) the design size is used as it
// is, as desktop values always are: scaled by the width of a desktop window
// (three times the canvas and more) the sizes of these phone-drawn
// components would outgrow their cards.
//   width: DesignSize.byWidth(24); font.pixelSize: DesignSize.byText(14)
// (The factors are read as properties, so bindings follow window resizes.)
QtObject {
    readonly property bool asDesigned: ScreenAdapter.desktop

    function byWidth(designSize: real): real { return asDesigned ? designSize : designSize * ScreenAdapter.widthFactor }
    function byHeight(designSize: real): real { return asDesigned ? designSize : designSize * ScreenAdapter.heightFactor }
    function byText(designSize: real): real { return asDesigned ? designSize : designSize * ScreenAdapter.textFactor }
    function bySmaller(designSize: real): real { return asDesigned ? designSize : designSize * ScreenAdapter.minFactor }
}
