// The manifest, version resource and icon of every deliverable, read back from
// its program file (deliverableProgram: as built, or as the release archive
// holds it).
#include <set>

#include <gtest/gtest.h>

#include "deliverables.h"
#include "harness.h"
#include "resource_reader.h"
#include "version.h"

using namespace zyltest;

namespace {

class Resources : public testing::TestWithParam<Deliverable> {};

std::string targetName(const testing::TestParamInfo<Deliverable> &info)
{
    return info.param.target;
}

TEST(BuildConstants, AgreeWithTheVersionResourceNumbers)
{
    // The third file version number is the revision cut to 16 bits.
    static const WORD fileVersion[] = {ZYL_FILE_VERSION_NUMBERS};
    EXPECT_EQ(fileVersion[2], ZYL_VERSION_REVISION % 65536);
    EXPECT_EQ(std::to_string(fileVersion[0]), ZYL_VERSION_MAJOR);
    EXPECT_STREQ(ZYL_FILE_VERSION_TEXT, "4.6.0 Under development (unstable) (2026-02-14)");
}

TEST_P(Resources, VersionResourceCarriesTheBuildVersions)
{
    const Deliverable &program = GetParam();
    VersionInfo info = readVersionInfo(deliverableProgram(program));
    ASSERT_TRUE(info.present) << program.target << " has no version resource";

    EXPECT_EQ(info.fixed.dwSignature, 0xFEEF04BDu);
    // 4.60.23884.0 and 3.0.0.0
    EXPECT_EQ(info.fixed.dwFileVersionMS, (4u << 16) | 60u);
    EXPECT_EQ(info.fixed.dwFileVersionLS, 23884u << 16);
    EXPECT_EQ(info.fixed.dwProductVersionMS, 3u << 16);
    EXPECT_EQ(info.fixed.dwProductVersionLS, 0u);
    EXPECT_EQ(info.fixed.dwFileType, (DWORD)VFT_APP);
    EXPECT_EQ(info.fixed.dwFileOS, (DWORD)VOS_NT_WINDOWS32);

    ASSERT_FALSE(info.translations.empty());
    EXPECT_EQ(info.translations[0].first, 0x0409);
    EXPECT_EQ(info.translations[0].second, 1200);

    EXPECT_EQ(info.texts["FileVersion"], "4.6.0 Under development (unstable) (2026-02-14)");
    EXPECT_EQ(info.texts["ProductVersion"], "3.0.0.0");
    EXPECT_EQ(info.texts["ProductName"], "Zyl");
    EXPECT_EQ(info.texts["CompanyName"], ZYL_COMPANY_NAME);
    EXPECT_EQ(info.texts["LegalCopyright"], "Copyright (C) 2026 " ZYL_COMPANY_NAME);
    EXPECT_EQ(info.texts["OriginalFilename"], program.originalName);
    EXPECT_EQ(info.texts["InternalName"], program.target);
    EXPECT_EQ(info.texts["FileDescription"].rfind("Zyl ", 0), 0u)
        << "description: " << info.texts["FileDescription"];
}

TEST_P(Resources, ManifestDeclaresCodePageLongPathsHeapAndLevel)
{
    const Deliverable &program = GetParam();
    std::string manifest = readManifest(deliverableProgram(program));
    ASSERT_FALSE(manifest.empty()) << program.target << " has no manifest";

    EXPECT_EQ(xmlElementText(manifest, "activeCodePage"), "UTF-8");
    EXPECT_EQ(xmlElementText(manifest, "longPathAware"), "true");
    EXPECT_EQ(xmlElementText(manifest, "heapType"), "SegmentHeap");
    EXPECT_EQ(xmlAttributes(manifest, "requestedExecutionLevel", "level"),
              std::vector<std::string>{"asInvoker"});
    EXPECT_EQ(xmlElementText(manifest, "description"), "Zyl utility");
    // The program's own identity comes first; a dependency names another.
    std::vector<std::string> names = xmlAttributes(manifest, "assemblyIdentity", "name");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], program.assemblyName);
}

TEST_P(Resources, OnlyZylscriptDeclaresCommonControlsAndSupportedSystems)
{
    const Deliverable &program = GetParam();
    std::string manifest = readManifest(deliverableProgram(program));
    std::vector<std::string> names = xmlAttributes(manifest, "assemblyIdentity", "name");
    std::vector<std::string> versions = xmlAttributes(manifest, "assemblyIdentity", "version");
    std::vector<std::string> systems = xmlAttributes(manifest, "supportedOS", "Id");
    if (!program.scriptManifest) {
        EXPECT_EQ(names.size(), 1u) << manifest;
        EXPECT_TRUE(systems.empty()) << manifest;
        return;
    }
    ASSERT_EQ(names.size(), 2u) << manifest;
    EXPECT_EQ(names[1], "Microsoft.Windows.Common-Controls");
    EXPECT_EQ(versions.at(1), "6.0.0.0");
    EXPECT_EQ(xmlAttributes(manifest, "assemblyIdentity", "publicKeyToken"),
              std::vector<std::string>{"6595b64144ccf1df"});
    // Vista, 7, 8, 8.1 and 10.
    EXPECT_EQ(systems, (std::vector<std::string>{
                           "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
                           "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                       }));
}

TEST_P(Resources, IconGroupHoldsFourOrMoreSizesFrom16To256)
{
    const Deliverable &program = GetParam();
    IconGroup group = readIconGroup(deliverableProgram(program));
    EXPECT_EQ(group.groups, 1);
    std::set<int> sizes;
    for (const IconImage &image : group.images) {
        SCOPED_TRACE(std::to_string(image.width) + " pixels");
        EXPECT_EQ(image.width, image.height);
        EXPECT_EQ(image.bitCount, 32);
        EXPECT_EQ(image.storedBytes, image.bytes) << "image missing or of another size";
        // Each image is one the platform can make an icon of, at its size.
        EXPECT_EQ(image.loadedWidth, image.width);
        EXPECT_EQ(image.loadedHeight, image.height);
        sizes.insert(image.width);
    }
    EXPECT_GE(sizes.size(), 4u);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(*sizes.begin(), 16);
    EXPECT_EQ(*sizes.rbegin(), 256);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, Resources, testing::ValuesIn(deliverables), targetName);

} // namespace
