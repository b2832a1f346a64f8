/*
 * Checks what the executable carries as resources (strings, icon, version block, manifest), then
 * the objects that wrap system state: fonts, brushes, beeps, the request to keep the display on,
 * and an application's run. Results are read back through plain Win32 calls. Release is checked by
 * GetObjectType, which answers 0 for a handle that no longer names an object, so that check comes
 * straight after the step that releases it.
 */
#include "tests/platform/win32/WindowKit.h"

#include "platform/ScreenSaver.h"
#include "res/Version.h"

#include "platform/win32/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <utility>

namespace {

TEST(ResourcesTest, StringsComeFromTheTableOrTheExecutable)
{
    EXPECT_EQ(LoadString(101), "A&bout...");
    // An unknown id gives an empty text. This has to be asked before the id is registered below.
    EXPECT_EQ(LoadString(4711), "");
    RegisterString(4711, "Grüße");
    EXPECT_EQ(LoadString(4711), "Grüße");
}

TEST(ResourcesTest, IconComesFromTheExecutableInTheSystemSize)
{
    const HICON icon = LoadIcon(128);
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    // An icon without colours has just a mask. The mask may be twice as high, but its width is the
    // icon's, so the width can be compared in both cases.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXICON));
    // GetIconInfo makes copies of the bitmaps, which the caller has to delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(LoadIcon(4711), nullptr);
}

// A null module means the running executable. The view points into the loaded module, so nothing
// is copied or freed; a resource that is not found gives an empty view.
std::string_view ResourceBytes(LPCWSTR name, LPCWSTR type)
{
    const HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return {};
    return {static_cast<const char*>(LockResource(LoadResource(nullptr, found))), SizeofResource(nullptr, found)};
}

TEST(ResourcesTest, VersionBlockCarriesTheProjectVersion)
{
    const std::string_view block = ResourceBytes(MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));
    const DWORD signature = 0xFEEF04BD;
    // VS_FIXEDFILEINFO begins with this signature, so searching for its bytes finds the structure
    // without walking the headers before it.
    const auto at = block.find(std::string_view(reinterpret_cast<const char*>(&signature), sizeof signature));
    ASSERT_NE(at, std::string_view::npos);
    VS_FIXEDFILEINFO info{};
    // Copied rather than cast, as a position in a view of bytes promises no alignment.
    std::memcpy(&info, block.data() + at, sizeof info);
    // MAKELONG takes the low word first: version 1.2 is 0x00010002.
    EXPECT_EQ(info.dwFileVersionMS, DWORD(MAKELONG(ZANVIK_VERSION_MINOR, ZANVIK_VERSION_MAJOR)));
    EXPECT_EQ(info.dwFileVersionLS, DWORD(MAKELONG(0, ZANVIK_VERSION_PATCH)));
    EXPECT_EQ(info.dwProductVersionMS, info.dwFileVersionMS);
    EXPECT_EQ(info.dwFileType, DWORD(VFT_APP));
    // The strings are UTF-16; the narrow search finds their ASCII as every other byte.
    const auto wide = [](std::string_view text) {
        std::string bytes;
        for (const char c : text) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    // A string's value follows its key's terminator, padded to 32 bits.
    const auto value = [&](std::string_view key) {
        // The two zero bytes are the key's UTF-16 terminator; with them a longer key that merely
        // begins the same does not match.
        const std::string name = wide(key) + std::string(2, '\0');
        std::size_t from = block.find(name);
        if (from == std::string_view::npos)
            return std::string("(no ") + std::string(key) + ")";
        std::string text;
        // Rounds up to a multiple of four. "FileVersion" with its terminator takes 24 bytes: found
        // at 150 it ends at 174, and (174 + 3) / 4 * 4 = 176 is where the value starts. Taking
        // each second byte suits ASCII values, and a zero there ends the text.
        for (from = (from + name.size() + 3) / 4 * 4; from + 1 < block.size() && block[from] != '\0'; from += 2)
            text += block[from];
        return text;
    };
    const std::pair<std::string_view, std::string_view> strings[] = {
        {"FileDescription", "Zanvik"},
        {"ProductName", "Zanvik"},
        {"InternalName", "zanvik.exe"},
        {"OriginalFilename", "zanvik.exe"},
        {"FileVersion", ZANVIK_VERSION_FULL},
        {"ProductVersion", ZANVIK_VERSION_FULL},
    };
    for (const auto& [key, text] : strings)
        EXPECT_EQ(value(key), text) << key;
    EXPECT_NE(block.find(wide("040904e4")), std::string_view::npos);
}

TEST(ResourcesTest, ManifestAsksForVisualStylesAndDevicePixels)
{
    const std::string_view manifest = ResourceBytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    for (const char* text : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">true</dpiAware>",
             ">PerMonitorV2, System</dpiAwareness>", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""})
        EXPECT_NE(manifest.find(text), std::string_view::npos) << text;
    // The system took it: the common controls come from their version 6 side-by-side assembly.
    wchar_t path[MAX_PATH] = {};
    // Loading by bare name follows the activation context that the manifest sets up, so the
    // module's path tells which assembly the system chose.
    GetModuleFileNameW(LoadLibraryW(L"comctl32.dll"), path, MAX_PATH);
    const std::wstring loaded = path;
    EXPECT_NE(loaded.find(L"common-controls_6595b64144ccf1df_6.0."), std::wstring::npos) << Narrow(loaded);
}

TEST(ResourcesTest, BeepsReachTheObserverOrTheSystem)
{
    std::vector<UINT> beeps;
    // The observer refers to the local vector, so it is taken out again below before the vector
    // goes.
    SetBeepObserver([&beeps](UINT kind) { beeps.push_back(kind); });
    MessageBeep(MB_OK);
    MessageBeep(MB_ICONINFORMATION);
    SetBeepObserver({});
    EXPECT_EQ(beeps, (std::vector<UINT>{MB_OK, MB_ICONINFORMATION}));
    // The system's own sounds: they must not block.
    MessageBeep(MB_OK);
    MessageBeep(MB_ICONINFORMATION);
}

TEST(GdiTest, FontsAreMadeFromALogFontAndReleased)
{
    LOGFONT logFont{};
    logFont.lfHeight = 30;
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    LOGFONTA made{};
    GetObjectA(font.GetSafeHandle(), sizeof made, &made);
    EXPECT_EQ(made.lfHeight, 30);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_STREQ(made.lfFaceName, "Arial");

    const HFONT first = font;
    CFont moved(std::move(font));
    // The source must be left empty, or both objects would release the same font.
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_EQ(moved.GetSafeHandle(), first);
    // Creating into an object that already holds a font replaces it, and the old one must go at
    // that moment.
    ASSERT_TRUE(moved.CreateFontIndirect(&logFont));
    EXPECT_EQ(GetObjectType(first), 0u) << "the replaced font is released";
    const HFONT second = moved;
    {
        CFont last(std::move(moved));
    }
    EXPECT_EQ(GetObjectType(second), 0u);
}

TEST(GdiTest, BrushesAreSolidAndReleased)
{
    HBRUSH first = nullptr;
    {
        CBrush brush;
        EXPECT_EQ(brush.GetSafeHandle(), nullptr);
        ASSERT_TRUE(brush.CreateSolidBrush(RGB(255, 255, 255)));
        // Kept as a bare handle, which owns nothing, so that it can still be asked about after the
        // brush has let go of it.
        first = brush;
        LOGBRUSH made{};
        GetObjectW(first, sizeof made, &made);
        EXPECT_EQ(made.lbStyle, UINT(BS_SOLID));
        EXPECT_EQ(made.lbColor, RGB(255, 255, 255));
        ASSERT_TRUE(brush.CreateSolidBrush(RGB(0, 0, 0)));
        EXPECT_EQ(GetObjectType(first), 0u);
        first = brush;
    }
    EXPECT_EQ(GetObjectType(first), 0u);
}

TEST(ScreenSaverTest, DisplayIsRequiredWhileInhibited)
{
    // Setting a state answers the one before it.
    const auto current = [] {
        // Reading the state means setting one, so the next call puts back what was found.
        // ES_CONTINUOUS makes a setting last beyond the call. The state belongs to the thread, so
        // the inhibitor must act on the thread that asks here.
        const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
        SetThreadExecutionState(state | ES_CONTINUOUS);
        return state & (ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    };
    const EXECUTION_STATE before = current();
    {
        CScreenSaverInhibitor inhibitor("Zanvik", "A game is running");
        inhibitor.SetInhibited(true);
        EXPECT_EQ(current(), EXECUTION_STATE(ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED));
        inhibitor.SetInhibited(false);
        EXPECT_EQ(current(), EXECUTION_STATE(0));
        // Switched on again so that the destructor has something to release.
        inhibitor.SetInhibited(true);
    }
    EXPECT_EQ(current(), EXECUTION_STATE(0)) << "released with the object";
    (void)before;
}

} // namespace

#include "platform/App.h"

namespace {

// Records what is already in place when InitInstance runs. Returning FALSE ends Run without a
// message loop, so the test cannot hang waiting for messages.
class CTestApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_ran = true;
        // The common controls are set up by then.
        WNDCLASSEXW info{};
        info.cbSize = sizeof info;
        // Succeeds just when the list view class is registered, which makes it a probe for the
        // common controls.
        m_controlsReady = GetClassInfoExW(nullptr, L"SysListView32", &info) != FALSE;
        m_pMainWnd = &m_window;
        return FALSE;
    }
    bool m_ran = false;
    bool m_controlsReady = false;
    CWnd m_window;
};

TEST(AppTest, RunSetsUpTheControlsAndReturnsOnceInitInstanceHas)
{
    CTestApp app;
    app.SetIdentity({"Zanvik", ZANVIK_VERSION_FULL, "example.zanvik.clock"});
    EXPECT_EQ(app.Run(0, nullptr), 0);
    EXPECT_TRUE(app.m_ran);
    EXPECT_TRUE(app.m_controlsReady);
    // InitInstance pointed this at a member of the application; it must be null again once Run has
    // returned.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

} // namespace
