pragma Singleton
import QtQuick
import Quorvi

// Design sizes of the shared components. In the compact layout a size
// marked (w), (h), (sp) or (r) is scaled from the 393 x 851 design canvas by
// the screen adapter; in the desktop layout (window at least 960 wide) the
// design size is used as it is, as desktop values always are: scaled by the
// width of a desktop window (three times the canvas and more) the sizes of
// these phone-drawn components would outgrow their cards.
//   width: DesignSize.w(24); font.pixelSize: DesignSize.sp(14)
QtObject {
    readonly property bool asDesigned: ScreenAdapter.desktop

    function w(size) { return asDesigned ? size : DesignSize.w(size) }
    function h(size) { return asDesigned ? size : DesignSize.h(size) }
    function sp(size) { return asDesigned ? size : DesignSize.sp(size) }
    function r(size) { return asDesigned ? size : DesignSize.r(size) }
}
