// The registry of dialogs that the window checks read holds every template res/ makes, so
// that a dialog added there is checked everywhere or this test says which one is missing.

#include "tests/support/DialogRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The template functions res/Templates.h declares.
std::set<std::string> DeclaredTemplates()
{
    std::ifstream header(ZANVIK_SOURCE_DIR "/res/Templates.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string declarations = text.str();
    const std::regex declaration(R"(const CDialogTemplate& (\w+)\()");
    std::set<std::string> names;
    for (auto match = std::sregex_iterator(declarations.begin(), declarations.end(), declaration);
         match != std::sregex_iterator(); ++match)
        names.insert((*match)[1]);
    return names;
}

TEST(DialogRegistryTest, HoldsEveryTemplateOfRes)
{
    std::set<std::string> declared = DeclaredTemplates();
    ASSERT_TRUE(declared.count("MoretimeDialogTemplate")) << "res/Templates.h was not read";
    // The main window is no dialog of its own: its checks are the window's.
    declared.erase("MainDialogTemplate");
    std::set<std::string> registered;
    for (const CDialogCase& dialog : DialogCases())
        registered.insert(dialog.templateFunction);
    for (const std::string& name : declared)
        EXPECT_TRUE(registered.count(name)) << name << " is missing from DialogCases() in tests/support/DialogRegistry.h";
    for (const std::string& name : registered)
        EXPECT_TRUE(declared.count(name)) << name << " is registered but res/Templates.h declares no such template";
}

TEST(DialogRegistryTest, EachStateOnce)
{
    std::set<std::string> states;
    for (const CDialogCase& dialog : DialogCases()) {
        EXPECT_TRUE(states.insert(dialog.state).second) << dialog.state << " is registered twice";
        EXPECT_FALSE(dialog.dialogTemplate().controls.empty()) << dialog.state;
    }
}

} // namespace
