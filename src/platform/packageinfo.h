#pragma once

#include <QString>

namespace quorvi {

// What the platform tells about the installed app and the machine it runs
// on. There is no package database on this platform: the package
// information is what the build stamped into the program (its version and
// build number). Each reading is taken once and kept for later reads.
struct PackageInfo {
    QString version;     // "1.0.0"; empty when unknown
    QString buildNumber; // "1"; empty when unknown
};
const PackageInfo &packageInfo();

struct OperatingSystemInfo {
    QString name;    // as the platform names itself: "macos", "windows", "debian", ...
    QString version; // its version text, e.g. "14.0" or "12"
};
const OperatingSystemInfo &operatingSystemInfo();

// The operating system's preferred language as its tag says it ("ja-JP",
// "ko", "iw-IL"): the first of its UI languages.
QString preferredSystemLanguageTag();

} // namespace quorvi
