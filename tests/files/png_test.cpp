/*
 * Writes screens to PNG files and reads them back through separate helpers, checking size and
 * pixels against a picture rendered directly from the same screen. Further tests look at the text
 * chunks, both in files written here and spliced into a finished file, at the chunk checksum, and
 * at the cases where nothing may be written. The files go to a pictures folder under the build
 * directory and stay there after the run, so a later run writes over them.
 */
#include "host/files/png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/figures/figure_identity.h"
#include "host/pictures/output_picture.h"
#include "host/pictures/png_text.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/common/png_image.h"

namespace linefigs {

namespace {

// Creates the pictures folder itself but no folder named inside the argument, which the test of an
// unwritable path relies on.
std::string outputPath(const std::string& name) {
    const std::filesystem::path directory = std::filesystem::path(LINEFIGS_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(directory);
    return (directory / name).string();
}

std::vector<std::uint32_t> rendered(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    return rgb;
}

// A test screen as the program shows one: a fan of lines in all three
// colours, lines running off the edges, and a line of text.
Screen testScreen() {
    Screen screen;
    screen.setMode(1, 0);
    screen.setColours(17, 1);
    // Fans out 21 lines from (20, 180) to y = 30, with x from 20 to 20 + 20 x 14 = 300. The pen is
    // put back to the foot each time, because a line leaves it at its end.
    for (int i = 0; i <= 20; ++i) {
        screen.plot(20, 180);
        screen.lineTo(static_cast<std::int16_t>(20 + i * 14), 30,
                      static_cast<std::int16_t>(1 + i % 3));
    }
    screen.plot(160, 100);
    // A triangle whose corners at x = 400 and y = -40 lie outside the 320 x 200 screen, so its
    // sides are cut at the right and top edges.
    screen.lineTo(400, 150, 2);
    screen.lineTo(250, -40, 3);
    screen.lineTo(160, 100, 1);
    screen.locate(1, 1);
    screen.printLine("LOADING DATA ....");
    screen.locate(20, 1);
    screen.printLine("Line(1)..Angle(2)..TriAng(3)");
    screen.printLine("!\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`");
    screen.printLine("{|} ~ ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    screen.locate(25, 1);
    screen.printText("abcdefghijklmnopqrstuvwxyz");
    return screen;
}

// Writes the screen as a PNG under `name` in the pictures folder and reads it
// back; a failure on either side fails the calling test.
RgbImage writtenAndReadBack(const Screen& screen, const std::string& name) {
    const std::string path = outputPath(name);
    std::string error;
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // nothing.
    EXPECT_TRUE(writePng(path, screen, &error)) << error;
    std::optional<RgbImage> read = readPng(path, &error);
    EXPECT_TRUE(read) << error;
    // After a failed read the caller gets an empty image, and its check of the width then ends the
    // test before pixels are indexed.
    return read.value_or(RgbImage{});
}

TEST(Png, FourColourScreenReadsBackPixelForPixel) {
    const Screen screen = testScreen();
    const RgbImage picture = writtenAndReadBack(screen, "four_colour_test_screen.png");
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    EXPECT_EQ(picture.pixels, rendered(screen));
    EXPECT_EQ(picture.pixels[0], 0x0000AAu);  // blue background
}

TEST(Png, TwoColourScreenIsSixHundredFortyWide) {
    Screen screen;
    screen.setMode(2, 0, 0);
    screen.plot(0, 0);
    screen.lineTo(639, 199);
    screen.locate(12, 30);
    screen.printLine("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const RgbImage picture = writtenAndReadBack(screen, "two_colour_test_screen.png");
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 200);
    EXPECT_EQ(picture.pixels, rendered(screen));
    // The last pixel is (639, 199), where the diagonal ends.
    EXPECT_EQ(picture.pixels.back(), 0xFFFFFFu);
}

TEST(Png, AnOutputScaleWritesThePictureAtFourToThree) {
    const Screen screen = testScreen();
    // Even scale 1 changes the shape, from 320 x 200 to 320 x 240, and scale 4 gives 1280 x 960.
    for (const int scale : {1, 4}) {
        const std::string path = outputPath("scaled_test_screen.png");
        std::string error;
        ASSERT_TRUE(writePng(path, screen, &error, scale)) << error;
        const std::optional<RgbImage> picture = readPng(path, &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, 320 * scale);
        EXPECT_EQ(picture->height, 240 * scale);
        EXPECT_EQ(picture->pixels, outputPicture(screen, scale)) << "scale " << scale;
    }
}

TEST(Png, TextChunksSayWhatThePictureShowsAndReadBackWithLibpng) {
    const Screen screen = testScreen();
    // The values come back in the command line below: 12, 0 and 37 as the start time 12:00:37,
    // TriAng as kind 3, then figure 4 and 200 polls.
    const FigureIdentity figure{{12, 0, 37, 0}, FigureKind::TriAng, 4, 200, {"cœur.dat", "ab12"}};
    const PictureText text = pictureText(figure, "--screenshot", "out.png", "linefigs 9.9");
    const std::string path = outputPath("text_chunks_test_screen.png");
    std::string error;
    ASSERT_TRUE(writePng(path, screen, &error, 2, &text)) << error;
    const auto chunks = readPngText(path);
    ASSERT_TRUE(chunks) << "libpng could not read " << path;
    EXPECT_EQ(chunks->at("Title"), "linefigs: TriAng figure 4");
    EXPECT_EQ(chunks->at("Software"), "linefigs 9.9");
    // A name beyond ASCII goes in UTF-8, whole.
    EXPECT_EQ(chunks->at("Command line"),
              "linefigs --backend headless --start-time 12:00:37 --kind 3 --figure 4 --data "
              "'cœur.dat' --polls 200 --screenshot out.png");
    EXPECT_NE(chunks->at("Description").find("cœur.dat, SHA-256 ab12"), std::string::npos);
    // The picture is unchanged by them.
    const std::optional<RgbImage> picture = readPng(path, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->pixels, outputPicture(screen, 2));

    // Without text, none.
    ASSERT_TRUE(writePng(path, screen, &error)) << error;
    // An unreadable file is replaced by a map with one entry, so it fails this check and cannot
    // pass for a file without text.
    EXPECT_TRUE(readPngText(path).value_or(std::map<std::string, std::string>{{"x", ""}}).empty());
}

// The web page puts the same chunks into a PNG another encoder made (the
// browser's, here libpng's without text): a decoder must read them back as
// it reads our own file's, their CRCs right, the picture unchanged.
TEST(Png, TextChunksPutIntoAnotherEncodersFileReadBackAsOurOwn) {
    const Screen screen = testScreen();
    const FigureIdentity figure{
        {12, 0, 37, 50}, FigureKind::Angle, 9, 900, {"my data.dat", "cd34"}};
    const PictureText text = pictureText(figure, "--screenshot", "page.png", "linefigs 9.9");
    std::string error;
    const std::string ours = outputPath("text_chunks_ours.png");
    ASSERT_TRUE(writePng(ours, screen, &error, 0, &text)) << error;
    const std::string plain = outputPath("text_chunks_plain.png");
    ASSERT_TRUE(writePng(plain, screen, &error)) << error;

    std::ifstream in(plain, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure there is something behind the header, so that the offsets used below lie within
    // the file.
    ASSERT_GT(bytes.size(), pngHeaderEnd);
    // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the first chunk's type
    // is at byte 12.
    ASSERT_EQ(std::string(bytes.data() + 12, 4), "IHDR");
    const std::vector<std::uint8_t> chunks = pngTextChunks(text);
    // IHDR has to stay the first chunk and no chunk may be split, so the text goes in directly
    // behind it.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pngHeaderEnd), chunks.begin(),
                 chunks.end());
    const std::string page = outputPath("text_chunks_page.png");
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(page, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const auto pageText = readPngText(page);
    const auto ourText = readPngText(ours);
    ASSERT_TRUE(pageText && ourText);
    // Title, Software, Command line and Description. Without this count, two equally incomplete
    // maps would pass the comparison that follows.
    EXPECT_EQ(pageText->size(), 4u);
    EXPECT_EQ(*pageText, *ourText);
    const std::optional<RgbImage> picture = readPng(page, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->pixels, rendered(screen));
}

TEST(Png, ChunkCrcIsTheStandardOne) {
    // The empty input gives 0, IEND is the checksum of a PNG's closing chunk, which has a type but
    // no data, and 123456789 is the customary check input for CRC-32.
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"", 0x00000000u}, {"IEND", 0xAE426082u}, {"123456789", 0xCBF43926u}};
    for (const auto& [bytes, crc] : cases) {
        EXPECT_EQ(pngCrc(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), crc)
            << '"' << bytes << '"';
    }
}

TEST(Png, TextModeWritesNothing) {
    // A new screen starts in text mode, which has no picture to write.
    const Screen screen;
    const std::string path = outputPath("text_mode.png");
    // Removes what an earlier run may have left, so that the last check speaks of this call alone.
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(writePng(path, screen, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Png, UnwritablePathFailsWithAReason) {
    Screen screen;
    screen.setMode(1, 0);
    const std::string path = outputPath("no-such-directory/picture.png");
    std::string error;
    EXPECT_FALSE(writePng(path, screen, &error));
    EXPECT_NE(error.find("no-such-directory"), std::string::npos) << error;
    // Leaving out the error pointer must still give a plain false, with no attempt to store a
    // reason.
    EXPECT_FALSE(writePng(path, screen));  // the reason is optional
}

}  // namespace

}  // namespace linefigs
