#include "platform/qt/Sound.h"

#include <gtest/gtest.h>

#include <link.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Threads()
{
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.push_back(entry.path().filename().string());
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> Libraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name ? info->dlpi_name : "");
            return 0;
        },
        &names);
    std::sort(names.begin(), names.end());
    return names;
}

// What `now` has that `before` had not.
std::vector<std::string> Added(const std::vector<std::string>& before, const std::vector<std::string>& now)
{
    std::vector<std::string> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

} // namespace

// Real sounds, to the device of the environment (ALSA's null device here): each plays on
// a thread of the sound library's driver. When the sounds end no such thread is left and
// the driver's code is still there for one that was on its way out; then they play again.
TEST(ThemeSoundTest, EndingLeavesNoPlayerAndTheDriverLoaded)
{
    const std::vector<std::string> threads = Threads();
    for (int round = 0; round < 3; ++round) {
        const std::vector<std::string> libraries = Libraries();
        for (int sound = 0; sound < 6; ++sound) {
            ASSERT_TRUE(PlayThemeSound(sound % 2 ? "dialog-information" : "bell")) << "round " << round;
        }
        const std::vector<std::string> playing = Libraries();
        EndThemeSounds();
        const std::vector<std::string> none;
        EXPECT_EQ(Added(threads, Threads()), none) << "threads left, round " << round;
        EXPECT_EQ(Added(Libraries(), playing), none) << "unloaded, round " << round;
        if (round == 0) {
            EXPECT_NE(Added(libraries, playing), none) << "the first sound loads the library and its driver";
        }
    }
}
