#include "pagerender.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quorvi;

// Renders every gallery page at both window sizes in both themes, for
// people to look at (<build>/test-output/components/), and fails on any QML
// error or warning.
class Gallery : public ::testing::TestWithParam<const char *> {};

TEST_P(Gallery, RendersCleanly)
{
    test::PageRenderer r;
    const QString name = QString::fromLatin1(GetParam());
    const QUrl url = QUrl::fromLocalFile(QStringLiteral(QUORVI_GALLERY_DIR "/") + name + QStringLiteral(".qml"));
    const QStringList files = r.renderAll(url, QStringLiteral("components"), name);
    EXPECT_EQ(files.size(), 4) << r.errorText().toStdString();
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Components, Gallery,
                         ::testing::Values("ButtonsGallery", "SettingsGallery", "BannersGallery", "TextGallery",
                                           "FormsGallery", "DialogsGallery", "WorkspaceGallery", "SheetsGallery",
                                           "PopupsGallery", "CountrySearchGallery", "CollapsingGallery",
                                           "ImageViewGallery"));
