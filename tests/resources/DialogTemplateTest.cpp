#include "ExecutableResources.h"
#include "resources/VersionBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace platform::res;

namespace {

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

std::string Name(const ResourceId& id, bool ordinalZeroIsNone) {
    if (!id.isOrdinal)
        return "\"" + Utf8(id.name) + "\"";
    if (ordinalZeroIsNone && id.ordinal == 0)
        return "none";
    return "#" + Hex(id.ordinal, 4);
}

// One line per field, in template order.
std::string Dump(const DialogTemplate& d) {
    std::ostringstream out;
    out << "version " << d.version << "\nsignature " << Hex(d.signature, 4) << "\nhelpId "
        << Hex(d.helpId, 8) << "\nexStyle " << Hex(d.exStyle, 8) << "\nstyle " << Hex(d.style, 8)
        << "\nitems " << d.items.size() << "\nposition " << d.x << " " << d.y << "\nsize " << d.cx
        << " " << d.cy << "\nmenu " << Name(d.menu, true) << "\nclass " << Name(d.windowClass, true)
        << "\ncaption \"" << Utf8(d.caption) << "\"\nfont " << d.pointSize << " weight " << d.weight
        << " italic " << int(d.italic) << " charset " << int(d.charset) << " \"" << Utf8(d.typeface)
        << "\"\n";
    int number = 0;
    for (const DialogItem& item : d.items) {
        out << "item " << ++number << "\n  helpId " << Hex(item.helpId, 8) << "\n  exStyle "
            << Hex(item.exStyle, 8) << "\n  style " << Hex(item.style, 8) << "\n  position "
            << item.x << " " << item.y << "\n  size " << item.cx << " " << item.cy << "\n  id "
            << item.id << " " << Hex(static_cast<std::uint32_t>(item.id), 8) << "\n  class "
            << Name(item.windowClass, false) << "\n  title " << Name(item.title, false)
            << "\n  creation data " << item.creationData.size() << " bytes\n";
    }
    return out.str();
}

std::string ReadGolden(const std::string& name) {
    std::ifstream file(std::string(QUORVEL_GOLDEN_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DialogTemplateGolden : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(DialogTemplateGolden, MatchesItsDump) {
    std::string error;
    auto dialog = LoadDialogTemplate(TheExecutable().table, GetParam(), &error);
    ASSERT_TRUE(dialog) << error;
    const std::string golden = "dialog" + std::to_string(GetParam()) + ".txt";
    EXPECT_EQ(Dump(*dialog), ReadGolden(golden)) << "golden file " << golden;
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplateGolden, ::testing::Values(100, 102));

// The About box shows a copyright notice, so SDL's licence asks that it
// show SDL's, with where the licence's text is: its years and holder as the
// notices give them (the holder by surname, to fit the line), then NOTICES.
TEST(DialogTemplate, AboutNoticeIsSdlsCopyrightAndPointsToItsLicence) {
    auto about = LoadDialogTemplate(TheExecutable().table, 100, nullptr);
    ASSERT_TRUE(about);
    ASSERT_EQ(about->items.size(), 4u);
    const std::string notice = Utf8(about->items[2].title.name);
    // "Copyright:" and then, indented, "<years>, <holder> <<address>>".
    std::ifstream sdl(QUORVEL_SDL_NOTICE);
    std::string line;
    while (std::getline(sdl, line) && line != "Copyright:") {
    }
    ASSERT_TRUE(std::getline(sdl, line)) << "no Copyright: field in " QUORVEL_SDL_NOTICE;
    const std::size_t comma = line.find(',');
    const std::size_t address = line.find(" <");
    ASSERT_NE(comma, std::string::npos) << line;
    ASSERT_NE(address, std::string::npos) << line;
    const std::size_t start = line.find_first_not_of(' ');
    const std::string years = line.substr(start, comma - start);
    const std::string holder = line.substr(comma + 2, address - comma - 2);
    const std::string surname = holder.substr(holder.rfind(' ') + 1);
    EXPECT_EQ(notice, "©" + years + " " + surname + " 见NOTICES") << line;
}

TEST(DialogTemplate, MissingTemplateIsAnError) {
    std::string error;
    EXPECT_FALSE(LoadDialogTemplate(TheExecutable().table, 101, &error));
    EXPECT_EQ(error, "dialog template 101 not found");
}

} // namespace
