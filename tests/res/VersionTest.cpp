/*
 * Compares the version texts in the resources with the version the build passes in, in full for
 * the version block and shortened for the captions.
 */
#include "res/Templates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What project(VERSION) says, handed in by the build.
const std::string g_projectVersion = ZANVIK_PROJECT_VERSION;

// For "1.2.3" the second dot is at index 3, which leaves "1.2"; without a second dot the whole
// text stays.
std::string MajorMinor(const std::string& version)
{
    return version.substr(0, version.find('.', version.find('.') + 1));
}

// The pointer leads into dialog.controls; null means no match.
const CControlTemplate* FindText(const CDialogTemplate& dialog, const std::string& prefix)
{
    for (const CControlTemplate& control : dialog.controls) {
        if (control.text.starts_with(prefix))
            return &control;
    }
    return nullptr;
}

} // namespace

TEST(Version, VersionBlockHasTheProjectVersionInAllFourParts)
{
    EXPECT_EQ(g_versionInfo.fileVersion, g_projectVersion + ".0");
    EXPECT_EQ(g_versionInfo.productVersion, g_projectVersion + ".0");
}

TEST(Version, CaptionAndAboutBoxShowMajorAndMinor)
{
    EXPECT_EQ(MainDialogTemplate().caption, "Zanvik " + MajorMinor(g_projectVersion));
    const CControlTemplate* line = FindText(AboutDialogTemplate(), "Zanvik, Version ");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "Zanvik, Version " + MajorMinor(g_projectVersion));
}
