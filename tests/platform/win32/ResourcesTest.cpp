#include "WindowKit.h"

#include "ScreenSaver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

TEST(ResourcesTest, StringsComeFromTheTableOrTheExecutable)
{
    EXPECT_EQ(LoadString(101), "&About...");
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
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXICON));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(LoadIcon(4711), nullptr);
}

TEST(ResourcesTest, BeepsReachTheObserverOrTheSystem)
{
    std::vector<UINT> beeps;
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
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_EQ(moved.GetSafeHandle(), first);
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
        inhibitor.SetInhibited(true);
    }
    EXPECT_EQ(current(), EXECUTION_STATE(0)) << "released with the object";
    (void)before;
}

} // namespace
