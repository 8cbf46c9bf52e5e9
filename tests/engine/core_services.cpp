// Trace formatting, the random source, picture sizes and the catalogue.

#include <cstdio>
#include <fstream>

#include "engine/render/DrawList.h"
#include "tests/engine/core_fixture.h"
#include "tests/support/TempFolder.h"

namespace core_test {
namespace {

TEST(Trace, NumbersAreTheShortestDecimalThatReadsBack) {
    EXPECT_EQ(Trace::number(1.0), "1");
    EXPECT_EQ(Trace::number(0.9), "0.9");
    EXPECT_EQ(Trace::number(0.01), "0.01");
    EXPECT_EQ(Trace::number(1000.0), "1000");
    // Needs the float's own precision: widened to double, 0.9f would read 0.8999999761581421.
    EXPECT_EQ(Trace::number(0.9f), "0.9");  // a float reads back as that float
    EXPECT_EQ(Trace::number(-2.5), "-2.5");
    EXPECT_EQ(Trace::number(42), "42");
    EXPECT_EQ(std::stod(Trace::number(1.0 / 3)), 1.0 / 3);
    // Minus zero loses its sign, so equal values can't give different trace lines.
    EXPECT_EQ(Trace::number(-0.0), "0");
}

TEST(Trace, QuotesEscapeQuotesAndBackslashesAndTheClockHasThreeDecimals) {
    EXPECT_EQ(Trace::quote("say \"hi\" \\o/"), "\"say \\\"hi\\\" \\\\o/\"");
    // 1/60 is 0.01666..., rounded to the third decimal and not cut off.
    EXPECT_EQ(Trace::clock(1.0 / 60), "0.017");
    EXPECT_EQ(Trace::clock(0), "0.000");
    EXPECT_EQ(Trace::boolean(true), "true");
}

TEST(Trace, TheLogWritesItsTagOrADash) {
    engine_test::EngineHarness h;
    h.runtime().log.write("", "hello");
    log("tag", "a \"b\"");
    // No frame has run, so both lines carry the time 0.000. The empty tag is written as a bare
    // dash, while the message is quoted and escaped.
    EXPECT_EQ(h.lines(), (std::vector<std::string>{"0.000 log - \"hello\"", "0.000 log tag \"a \\\"b\\\"\""}));
}

TEST(Random, TheSameSequenceEveryRunAndDictatedValuesFirst) {
    Random a, b;
    const uint32_t first = a.next();
    EXPECT_EQ(b.next(), first);
    a.dictate(7);
    // The largest 32-bit value, which nextFraction() maps to the top of its range, 1.
    a.dictate(4294967295u);
    EXPECT_EQ(a.next(), 7u);
    EXPECT_FLOAT_EQ(a.nextFraction(), 1.0f);
    // Dictated values don't use up the sequence. Each source has drawn one number of its own so
    // far, so both now give their second.
    EXPECT_EQ(a.next(), b.next());  // then on as before
}

TEST(Pictures, SizesComeFromPngAndJpegHeaders) {
    engine_test::TempFolder dir;
    std::vector<uint8_t> rgba(7 * 3 * 4, 200);
    ASSERT_TRUE(savePng(dir / "a.png", 7, 3, rgba));
    Size size;
    ASSERT_TRUE(readPictureSize(dir / "a.png", size));
    EXPECT_EQ(size, Size(7, 3));
    // Screenshots carry no alpha: colour type 2 (RGB) in the header.
    std::ifstream png(dir / "a.png", std::ios::binary);
    // Just enough to reach the colour type: 8 bytes of signature, 8 of chunk length and type, 8 of
    // width and height, then the bit depth at index 24 and the colour type at 25.
    char head[26];
    png.read(head, 26);
    EXPECT_EQ(head[25], 2);

    // A JPEG: start, an application segment, then the frame header (height 480, width 640).
    const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
                                  0x0B, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x01, 0x01, 0x11, 0x00};
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // its size is read.
    std::ofstream(dir / "b.jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg), sizeof jpeg);
    ASSERT_TRUE(readPictureSize(dir / "b.jpg", size));
    EXPECT_EQ(size, Size(640, 480));
    std::ofstream(dir / "c.png") << "not a picture";
    // The content decides, not the .png ending. A file that can't be understood and one that does
    // not exist both give false.
    EXPECT_FALSE(readPictureSize(dir / "c.png", size));
    EXPECT_FALSE(readPictureSize(dir / "none.png", size));
}

TEST(Pictures, AMissingPictureIsAPlaceholderOfTheCataloguesSizeLoggedOnce) {
    engine_test::TempFolder dir;
    // Covers the format's awkward cases: a comment line, a name with spaces in front of its two
    // numbers, a line without a size, and a comment after an entry. Two entries are left.
    std::ofstream(dir / "sizes.txt") << "# name width height\nTool Complate Particle.png 120 80\n"
                                     << "broken line\nBg.png 1024 768 # the background\n";
    engine_test::EngineHarness h;
    auto& cache = h.runtime().textures;
    cache.catalogue().clear();  // the project's own catalogue is loaded at start; keep just the fixture
    cache.catalogue().loadFolder(dir.path());
    EXPECT_EQ(cache.catalogue().size(), 2u);
    EXPECT_EQ(Sprite::create("Tool Complate Particle.png")->getContentSize(), Size(120, 80));
    EXPECT_EQ(Sprite::create("Bg.png")->getContentSize(), Size(1024, 768));
    EXPECT_EQ(Sprite::create("Unknown.png")->getContentSize(), Size(64, 64));
    // Asks for the same unknown name again: the placeholder is there already, so the trace must
    // still hold a single line about it.
    Sprite::create("Unknown.png");
    EXPECT_EQ(h.linesWith("Unknown.png").size(), 1u);
}

TEST(Pictures, APictureOnTheSearchPathHasItsFilesSize) {
    engine_test::TempFolder dir;
    std::vector<uint8_t> rgba(30 * 20 * 4, 0);
    ASSERT_TRUE(savePng(dir / "real.png", 30, 20, rgba));
    engine_test::EngineHarness h;
    h.runtime().files.addSearchPath(dir.path());
    Sprite* s = Sprite::create("real.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_FALSE(s->getTexture()->isPlaceholder());
    // No such file is on the search path, so the sprite gets a placeholder and the 64 by 64 size,
    // not the 30 by 20 it had.
    s->setTexture("other.png");  // another picture: its size comes with it
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
}

TEST(Pictures, DroppingTheCacheKeepsWhatSpritesShow) {
    engine_test::EngineHarness h;
    const RefPtr<Sprite> s(Sprite::create("a.png"));
    Texture* shown = s->getTexture();
    h.runtime().textures.removeAllTextures();
    // Draining carries out releases still waiting in the pool, so from here on only the sprite's
    // own hold can keep the texture alive.
    ReleasePool::instance().drain();
    EXPECT_EQ(shown->getName(), "a.png");  // still alive (asan would see otherwise)
    // The cache has forgotten the name, so a new texture is made. Comparing addresses is sound
    // because the old texture still exists and its address can't be reused.
    EXPECT_NE(Sprite::create("a.png")->getTexture(), shown);
}

}  // namespace
}  // namespace core_test
