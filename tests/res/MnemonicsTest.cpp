// The letters the captions underline, in the language of ZANVIK_TEST_LANGUAGE (English
// without it): none shared within a dialog or a menu, and the About box names the ones
// the commands have.
#include "engine/ClockEngine.h"
#include "engine/ControlIds.h"
#include "res/Catalogs.h"
#include "res/Templates.h"
#include "tests/support/DialogRegistry.h"
#include "tests/support/Mnemonics.h"
#include "text/Translation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Language()
{
    const char* language = std::getenv("ZANVIK_TEST_LANGUAGE");
    return language ? language : "";
}

// The code point of the UTF-8 character that starts at `at`.
char32_t CodePointAt(const std::string& text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    char32_t c = lead & (0x7fu >> length);
    for (int i = 1; i < length; ++i)
        c = (c << 6) | (byte(at + std::size_t(i)) & 0x3fu);
    return c;
}

// A letter of an alphabet that would make a capital beside it part of a word: Latin,
// Greek or Cyrillic. Chinese, Japanese and Korean write a key's letter between their own
// characters, with no space.
bool IsAlphabetLetter(char32_t c)
{
    return (c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0xc0 && c <= 0x24f && c != 0xd7 && c != 0xf7)
        || (c >= 0x370 && c <= 0x52f);
}

// Chosen once, before the first template is made, as the program does.
class MnemonicsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string language = Language();
        ASSERT_EQ(ChooseLanguage(language.empty() ? std::vector<std::string>{} : std::vector<std::string>{language}), language);
    }
};

std::vector<std::string> Captions(const CDialogTemplate& dialog)
{
    std::vector<std::string> captions;
    for (const CControlTemplate& control : dialog.controls) {
        const bool prefixed = control.kind != ControlKind::Static || !(control.style & SS_NOPREFIX);
        if (prefixed && control.kind != ControlKind::Edit && control.kind != ControlKind::ComboBox)
            captions.push_back(control.text);
    }
    return captions;
}

// The window menu's entries the program adds.
std::vector<std::string> OwnMenuEntries()
{
    std::vector<std::string> entries;
    for (const char* text : {ZANVIK_TEXT_TIMECONTROL, ZANVIK_TEXT_ADJUSTCLOCKS, ZANVIK_TEXT_GAMERECORD, ZANVIK_TEXT_UNDOSWITCH,
             ZANVIK_TEXT_ABOUTBOX})
        entries.emplace_back(Translate(text));
    return entries;
}

TEST_F(MnemonicsTest, NoLetterIsSharedWithinADialog)
{
    std::map<std::string, CDialogTemplate> dialogs;
    for (const CDialogCase& dialog : DialogCases())
        dialogs.emplace(dialog.state, dialog.dialogTemplate());
    for (int players = 1; players <= g_maxPlayers; ++players) {
        for (OvertimeCount overtime : {OvertimeCount::None, OvertimeCount::ByoYomiPeriods, OvertimeCount::CanadianMovesLeft})
            dialogs.emplace("Adjust Clocks " + std::to_string(players) + "/" + std::to_string(int(overtime)),
                AdjustClocksDialogTemplate(players, overtime));
    }
    // The main window in each of the Run button's captions.
    for (RunMode mode : {ModeReady, ModeRunning, ModePaused}) {
        CDialogTemplate main = MainDialogTemplate();
        for (CControlTemplate& control : main.controls) {
            if (control.id == IDC_RUN)
                control.text = Translate(RunCaption(mode));
        }
        dialogs.emplace("main window, " + std::string(RunCaption(mode)), main);
    }
    for (const auto& [name, dialog] : dialogs)
        EXPECT_EQ(Describe(SharedMnemonics(Captions(dialog))), "") << name;
}

TEST_F(MnemonicsTest, NoLetterIsSharedWithinTheWindowMenu)
{
    // The entries each platform puts in the menu before the program's: on Linux the
    // window layer's own, from the catalogs; under Wine its system menu as it reads in
    // each language, "About Wine" with it.
    std::vector<std::string> linuxEntries;
    for (const char* text : {"&Restore", "Mi&nimize", "Ma&ximize", "&Close"})
        linuxEntries.emplace_back(Translate(text));
    const std::map<std::string, std::vector<std::string>> wine{
        {"", {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "&Close", "&About Wine"}},
        {"de", {"&Wiederherstellen", "&Verschieben", "&Größe", "Mi&nimieren", "Ma&ximieren", "&Schließen", "Ü&ber Wine"}},
        {"es", {"&Restaurar", "&Mover", "&Tamaño", "Mi&nimizar", "Ma&ximizar", "&Cerrar", "&Acerca de Wine"}},
        {"fr", {"&Restaurer", "&Déplacer", "Di&mension", "Rédu&ire", "Ma&ximiser", "&Fermer", "À &propos de Wine"}},
        {"it", {"&Ripristina", "&Muovi", "&Dimensione", "Mi&nimizza", "Ma&ssimizza", "&Chiudi", "&Informazioni su Wine"}},
        {"nl", {"&Herstellen", "Ve&rplaatsen", "&Grootte", "Mi&nimaliseren", "Ma&ximaliseren", "&Sluiten", "&Over Wine"}},
        {"pl", {"P&rzywróć", "Prz&enieś", "&Rozmiar", "Mi&nimalizuj", "&Maksymalizuj", "Zam&knij", "Wine - i&nformacje"}},
        {"pt", {"&Restaurar", "&Mover", "&Tamanho", "Mi&nimizar", "Ma&ximizar", "&Fechar", "Acerca do &Wine"}},
        {"ru", {"&Восстановить", "&Переместить", "Раз&мер", "&Свернуть", "&Развернуть", "&Закрыть", "&О Wine"}},
        {"cs", {"&Obnovit", "Pře&sunout", "&Velikost", "Mi&nimalizovat", "Ma&ximalizovat", "&Zavřít", "&O Wine"}},
        {"ja", {"元のサイズに戻す(&R)", "移動(&M)", "サイズ変更(&S)", "アイコン化(&N)", "最大化(&X)", "閉じる(&C)", "Wineについて(&A)"}},
        {"ko", {"복원(&R)", "이동(&M)", "크기(&S)", "최소화(&N)", "최대화(&X)", "닫기(&C)", "Wine 정보(&A)"}},
        {"pt_BR", {"&Restaurar", "&Mover", "&Tamanho", "Mi&nimizar", "Ma&ximizar", "&Fechar", "&Sobre o Wine"}},
        {"sv", {"&Återställ", "&Flytta", "&Storlek", "Mi&nimera", "Ma&ximera", "&Stäng", "&Om Wine"}},
        {"tr", {"&Geri Yükle", "&Taşı", "&Boyutlandır", "Kü&çült", "Bü&yüt", "&Kapat", "&Wine Hakkında"}},
        {"uk", {"&Відновити", "&Пересунути", "Роз&мір", "&Згорнути", "&Розгорнути", "&Закрити", "&Про Wine"}},
        {"zh_CN", {"恢复(&R)", "移动(&M)", "大小(&S)", "最小化(&N)", "最大化(&X)", "关闭(&C)", "关于 Wine(&A)"}},
    };
    const auto system = wine.find(Language());
    ASSERT_NE(system, wine.end()) << "Wine's system menu in " << Language() << " is not in the table";
    const std::vector<std::string> own = OwnMenuEntries();
    EXPECT_EQ(Describe(SharedMnemonics(own)), "");
    // On Linux the window layer's entries are the catalogs' texts too.
    EXPECT_EQ(Describe(SharedMnemonics(linuxEntries)), "");
    for (const auto& [platform, entries] : {std::pair{"Linux", linuxEntries}, std::pair{"Wine", system->second}}) {
        // The system's entries may share a letter among themselves (Polish Wine does): only
        // the program's own must stay clear of every other entry.
        for (const std::string& entry : own) {
            for (const std::string& other : entries)
                EXPECT_NE(MnemonicLetter(entry), MnemonicLetter(other)) << platform << ": \"" << entry << "\" and \"" << other << "\"";
        }
    }
}

// The letters each language's captions underline, as the README's table of keys gives them:
// Run, Pause, Unpause, Next, Sound, Bronstein.
const std::map<std::string, std::vector<std::string>> g_commandLetters{
    {"", {"R", "P", "P", "N", "S", "B"}},
    {"de", {"R", "P", "W", "N", "T", "B"}},
    {"es", {"I", "P", "R", "G", "S", "B"}},
    {"fr", {"L", "P", "R", "U", "S", "B"}},
    {"it", {"V", "P", "R", "N", "S", "B"}},
    {"nl", {"S", "P", "D", "V", "G", "B"}},
    {"pl", {"S", "P", "W", "N", "D", "B"}},
    {"pt", {"I", "P", "R", "S", "O", "B"}},
    {"ru", {"П", "П", "П", "Д", "З", "Б"}},
    {"cs", {"S", "P", "P", "D", "Z", "B"}},
    {"ja", {"R", "P", "P", "N", "S", "B"}},
    {"ko", {"R", "P", "P", "N", "S", "B"}},
    {"pt_BR", {"I", "P", "R", "X", "S", "B"}},
    {"sv", {"S", "P", "F", "N", "L", "B"}},
    {"tr", {"B", "D", "V", "S", "E", "R"}},
    {"uk", {"С", "П", "Р", "Д", "З", "Б"}},
    {"zh_CN", {"R", "P", "P", "N", "S", "B"}},
};

TEST_F(MnemonicsTest, TheCommandsHaveTheLettersOfTheTable)
{
    const auto letters = g_commandLetters.find(Language());
    ASSERT_NE(letters, g_commandLetters.end()) << Language() << " is not in the table";
    std::vector<std::string> captions;
    for (const char* text : {RunCaption(ModeReady), RunCaption(ModeRunning), RunCaption(ModePaused), "&Next", "&Sound", "&Bronstein"})
        captions.emplace_back(Translate(text));
    for (std::size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(MnemonicLetter(captions[i]), letters->second[i]) << captions[i];
}

// The README's table of letters has the language's row, with the same letters.
TEST_F(MnemonicsTest, TheReadmeGivesTheLettersOfTheTable)
{
    const std::map<std::string, std::string> names{{"", "English"}, {"cs", "Czech"}, {"de", "German"}, {"es", "Spanish"},
        {"fr", "French"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"nl", "Dutch"}, {"pl", "Polish"},
        {"pt", "Portuguese"}, {"pt_BR", "Brazilian Portuguese"}, {"ru", "Russian"}, {"sv", "Swedish"}, {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"zh_CN", "Simplified Chinese"}};
    const auto name = names.find(Language());
    ASSERT_NE(name, names.end()) << "no English name for " << Language();
    std::string row = "| " + name->second + " |";
    for (const std::string& letter : g_commandLetters.at(Language()))
        row += " " + letter + " |";
    std::ifstream readme(ZANVIK_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "no README.md";
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(readme, line)) {
        if (line.rfind("| " + name->second + " |", 0) == 0)
            rows.push_back(line);
    }
    EXPECT_EQ(rows, std::vector<std::string>{row});
}

TEST_F(MnemonicsTest, TheAboutBoxNamesTheLettersOfTheCaptions)
{
    const std::vector<std::string>& letters = g_commandLetters.at(Language());
    std::vector<std::string> texts;
    for (const CControlTemplate& control : AboutDialogTemplate().controls)
        texts.push_back(control.text);
    // Each letter is named as a key of its own: a capital with no letter beside it.
    const auto names = [&texts](const std::string& letter) {
        for (const std::string& text : texts) {
            for (std::size_t at = text.find(letter); at != std::string::npos; at = text.find(letter, at + 1)) {
                std::size_t previous = at;
                while (previous > 0 && (static_cast<unsigned char>(text[--previous]) & 0xc0) == 0x80) {
                }
                const bool before = at > 0 && IsAlphabetLetter(CodePointAt(text, previous));
                const std::size_t end = at + letter.size();
                const bool after = end < text.size() && IsAlphabetLetter(CodePointAt(text, end));
                if (!before && !after)
                    return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(names(letters[i])) << "the About box does not name " << letters[i];
}

TEST(MnemonicLetterTest, TheLetterAfterASingleAmpersandInUpperCase)
{
    const struct {
        const char* caption;
        const char* letter;
    } cases[] = {
        {"&Run", "R"},
        {"Sta&rt", "R"},
        {"Un&pause", "P"},
        {"&Über...", "Ü"},
        {"&über", "Ü"},
        {"&Пуск", "П"},
        {"&пуск", "П"},
        {"Бё&ёми", "Ё"},
        {"&ńa", "Ń"},
        {"&łza", "Ł"},
        {"&1 - One", "1"},
        {"Tom && Jerry", ""},
        {"Tom && &Jerry", "J"},
        {"Reset", ""},
        {"trailing &", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MnemonicLetter(c.caption), c.letter) << c.caption;
}

} // namespace
