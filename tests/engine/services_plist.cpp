/*
 * Checks the property list reader and writer, the Value type that carries the data, and the file
 * lookup that feeds them. Values are written to XML and read back, hand-written lists are read
 * with some tolerance, and malformed ones must give a reason with a line number. FileUtils joins
 * the parts: it finds a name on its search paths, parses the file and returns a dictionary, or an
 * empty one with an error. The last tests cover conversions between value types and the order and
 * limits of the search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/files/FileUtils.h"
#include "services_support.h"

using engine::FileUtils;
using engine::Plist;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine_test::TempFolder;
using services_test::writeFile;

namespace {

// A failed parse is reported with its error text but does not stop the test, and the caller then
// gets a default Value.
Value parseOk(const std::string& xml) {
    Value v;
    std::string error;
    EXPECT_TRUE(Plist::parse(xml, v, error)) << error;
    return v;
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

}  // namespace

TEST(ServicesPlist, EveryValueTypeRoundTrips) {
    ValueMap inner{{"empty array", Value(ValueVector{})}, {"empty dict", Value(ValueMap{})}};
    // The texts hold what XML tends to lose. A parser turns a raw carriage return into a newline,
    // and XML 1.0 has no way to hold the bell character directly, so the writer needs its own form
    // for them. Blank text must not be dropped as layout between tags.
    ValueMap root{
        {"yes", Value(true)},
        {"no", Value(false)},
        {"int", Value(-42)},
        {"big", Value(std::numeric_limits<int64_t>::max())},
        {"small", Value(std::numeric_limits<int64_t>::min())},
        {"real", Value(0.1)},
        {"tiny", Value(-2.5e-300)},
        {"huge", Value(1e300)},
        {"infinite", Value(-std::numeric_limits<double>::infinity())},
        {"text", Value("a & b < c > d \"e\" 'f'")},
        {"spaces", Value("  leading and trailing  ")},
        {"blank", Value("   ")},
        {"empty", Value("")},
        {"lines", Value("one\ntwo\r\nthree\tfour\rfive")},
        {"control", Value("bell\x07")},
        {"unicode", Value("caf\xc3\xa9 \xe4\xb8\xad")},
        {"key & <odd>", Value("x")},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(3.5), Value(ValueVector{Value(false)})})},
        {"nested", Value(inner)},
    };
    const Value original(root);
    const Value back = parseOk(Plist::write(original));
    // Equality includes the type, so a real that came back as an integer would fail here.
    EXPECT_EQ(back, original);
    EXPECT_EQ(back.asValueMap().at("lines").asString(), "one\ntwo\r\nthree\tfour\rfive");
    EXPECT_EQ(parseOk(Plist::write(Value(ValueVector{Value(7)}))), Value(ValueVector{Value(7)})) << "array at the top";
}

TEST(ServicesPlist, ReadsHandWrittenListsLeniently) {
    const Value v = parseOk(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<!-- particle settings -->\n<dict>\n"
        "  <key>maxParticles</key> <integer> 50 </integer>\n"
        "  <key>duration</key><real>-1</real>\n"
        "  <key>speed</key><real>1e2</real>\n"
        "  <key>made</key><date>2024-01-02T03:04:05Z</date>\n"
        "  <key>blob</key><data>\n  AAEC\n</data>\n"
        "  <key>name</key><string><![CDATA[a <raw> name]]></string>\n"
        "  <key>flag</key><true/>\n"
        "  <key>same</key><integer>1</integer><key>same</key><integer>2</integer>\n"
        "</dict>\n</plist>\n");
    const ValueMap& m = v.asValueMap();
    // Spaces around a number are ignored, so " 50 " reads as the integer 50.
    EXPECT_EQ(m.at("maxParticles"), Value(50));
    EXPECT_EQ(m.at("duration").asDouble(), -1.0);
    EXPECT_EQ(m.at("speed").asInt(), 100);
    // Dates stay plain text. Data is also kept as its written characters with the surrounding
    // white space removed, not decoded to bytes.
    EXPECT_EQ(m.at("made").asString(), "2024-01-02T03:04:05Z");
    EXPECT_EQ(m.at("blob").asString(), "AAEC");
    EXPECT_EQ(m.at("name").asString(), "a <raw> name");
    EXPECT_TRUE(m.at("flag").asBool());
    EXPECT_EQ(m.at("same"), Value(2)) << "a repeated key keeps the last value";
}

// One malformed document and a piece of the message it must cause. The name becomes part of the
// test name, so it may hold just letters, digits and underscores.
struct MalformedCase {
    const char* name;
    std::string xml;
    const char* reason;  // part of the error text
};

class ServicesPlistMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ServicesPlistMalformed, GivesAReasonAndNoValue) {
    // A value that no case contains makes it visible if a failing parse writes to its output.
    Value v(123);
    std::string error;
    EXPECT_FALSE(Plist::parse(GetParam().xml, v, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Each message has to open with the line, whatever the fault is.
    EXPECT_EQ(error.compare(0, 5, "line "), 0) << error;
    EXPECT_EQ(v, Value(123)) << "the output is untouched on failure";
}

namespace {

// Arrays are placed one inside another, with the innermost empty: a depth of 2 gives two opening
// tags followed by two closing ones.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return plist(xml);
}

}  // namespace

// The truncated case keeps 60 characters, which is the XML declaration with its line break (39)
// and the opening plist tag (21), so the dictionary is cut off entirely. One level over the limit
// tests the exact border. The 200000 levels test that depth is checked on the way down, since a
// reader that recursed freely could run out of stack before it reported anything.
INSTANTIATE_TEST_SUITE_P(
    EachFault, ServicesPlistMalformed,
    ::testing::Values(
        MalformedCase{"Empty", "", "not well-formed"}, MalformedCase{"NotXml", "key = value", "not well-formed"},
        MalformedCase{"Truncated", plist("<dict><key>a</key><string>b</string>").substr(0, 60), "not well-formed"},
        MalformedCase{"WrongNesting", plist("<dict><array></dict></array>"), "not well-formed"},
        MalformedCase{"UnknownTag", plist("<dict><key>a</key><colour>red</colour></dict>"), "unknown element <colour>"},
        MalformedCase{"KeyWithoutValue", plist("<dict><key>a</key><key>b</key><true/></dict>"),
                      "key \"a\" has no value"},
        MalformedCase{"KeyAtTheEnd", plist("<dict><key>last</key></dict>"), "key \"last\" has no value"},
        MalformedCase{"ValueWithoutKey", plist("<dict><string>x</string></dict>"), "has no key"},
        MalformedCase{"StrayText", plist("<array>words</array>"), "stray text"},
        MalformedCase{"KeyOutsideDict", plist("<array><key>a</key></array>"), "outside a dictionary"},
        MalformedCase{"IntegerText", plist("<integer>twelve</integer>"), "not a whole number"},
        MalformedCase{"IntegerFraction", plist("<integer>1.5</integer>"), "not a whole number"},
        MalformedCase{"IntegerEmpty", plist("<integer/>"), "not a whole number"},
        MalformedCase{"IntegerTooBig", plist("<integer>99999999999999999999</integer>"), "out of range"},
        MalformedCase{"RealText", plist("<real>1.5f</real>"), "not a number"},
        MalformedCase{"ElementInString", plist("<string>a<b/>c</string>"), "holds an element"},
        MalformedCase{"EmptyPlist", plist(""), "holds no value"},
        MalformedCase{"TwoValues", plist("<true/><false/>"), "more than one value"},
        MalformedCase{"TooDeep", nested(Plist::kMaxDepth + 1), "nested deeper"},
        MalformedCase{"FarTooDeep", nested(200000), "nested deeper"}),
    [](const ::testing::TestParamInfo<MalformedCase>& testCase) { return std::string(testCase.param.name); });

TEST(ServicesPlist, NestingUpToTheLimitIsFine) {
    Value v = parseOk(nested(Plist::kMaxDepth));
    int depth = 0;
    // The loop leaves at the empty innermost array before counting it, so the result is one less
    // than the depth. Three nested arrays would give 2.
    for (; v.getType() == Value::Type::Vector; ++depth) {
        if (v.asValueVector().empty()) break;
        v = v.asValueVector()[0];  // a value assigned from inside itself
    }
    EXPECT_EQ(depth, Plist::kMaxDepth - 1);
}

TEST(ServicesPlist, ErrorsNameTheFileAndTheLine) {
    TempFolder dir;
    writeFile(dir / "broken.plist", plist("<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>"));
    Value v;
    std::string error;
    EXPECT_FALSE(Plist::parseFile(dir / "broken.plist", v, error));
    EXPECT_EQ(error, dir / "broken.plist" + ": line 5: <integer> holds \"x\", not a whole number");
    EXPECT_FALSE(Plist::parseFile(dir / "absent.plist", v, error));
    EXPECT_NE(error.find("absent.plist"), std::string::npos);
}

TEST(ServicesPlist, TheTranslationTableReadsAsADictionaryOfArrays) {
    TempFolder dir;
    const std::string notice = "Please get your emergency number verified by the local authority.";
    ValueVector texts;
    // Entry 13 repeats the notice that is also the key of the table, so looking it up by key and
    // then by index must give the key back.
    for (int id = 0; id < 55; ++id) texts.emplace_back(id == 13 ? notice : "text " + std::to_string(id));
    writeFile(dir / "MultiLanguage.plist", Plist::write(Value(ValueMap{{notice, Value(texts)}})));
    writeFile(dir / "list.plist", plist("<array><string>a</string></array>"));

    FileUtils files;
    files.setSearchPaths({dir.path()});
    // The old text must be gone after a successful read, so callers can test the string for being
    // empty.
    std::string error = "stale";
    ValueMap table = files.getValueMapFromFile("MultiLanguage.plist", &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(table.count(notice), 1u);
    EXPECT_EQ(table[notice].asValueVector().at(13).asString(), notice);

    // The file is a valid list with an array at the top, and that counts as an error because the
    // caller asked for a map.
    EXPECT_TRUE(files.getValueMapFromFile("list.plist", &error).empty());
    EXPECT_NE(error.find("not a dictionary"), std::string::npos) << error;
    EXPECT_TRUE(files.getValueMapFromFile("Missing.plist", &error).empty());
    // A file that is not found is named as the caller wrote it, since there is no full path to
    // show.
    EXPECT_EQ(error, "Missing.plist: file not found");
}

TEST(ServicesValue, ConversionsAreLenientAndSafe) {
    EXPECT_EQ(Value("12").asInt(), 12);
    // Text is read as a number first and then cut to a whole one, so "2.5" gives 2 and "1e3" gives
    // 1000.
    EXPECT_EQ(Value("2.5").asInt(), 2);
    EXPECT_EQ(Value("1e3").asInt(), 1000);
    EXPECT_EQ(Value("abc").asInt(), 0);
    // Numbers too large for the result stop at its limit, and a NaN becomes 0. Converting either
    // with a plain cast would be undefined.
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(std::nan("")).asInt64(), 0);
    // 2 to the power of 40 has its low 32 bits all zero, so a conversion that merely dropped the
    // high bits would give 0 here.
    EXPECT_EQ(Value(int64_t(1) << 40).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(3).asString(), "3");
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_TRUE(Value("true").asBool());
    // Text is judged by what it says and not by whether it is empty, so "0" is false.
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_EQ(Value("0.5").asFloat(), 0.5f);
    // Asking for a container of the wrong type gives an empty one, so callers may look inside
    // without checking the type first.
    EXPECT_TRUE(Value().asValueMap().empty());
    EXPECT_TRUE(Value(5).asValueVector().empty());
    EXPECT_NE(Value(1), Value(1.0)) << "an integer and a real are different values";
    Value inside(ValueMap{{"k", Value(ValueMap{{"deeper", Value("x")}})}});
    // The source lives in the map that the target owns. The assignment must take the new content
    // before it frees the old, or it would read from a destroyed value.
    inside = std::move(inside.asValueMap().at("k"));
    EXPECT_EQ(inside.asValueMap().at("deeper").asString(), "x");
    // 0.9f widened to double is about 0.89999998, so the shortest text has to be chosen for float
    // precision.
    EXPECT_EQ(engine::shortestFloat(0.9f), "0.9");
}

TEST(ServicesFiles, TheFirstFolderOnThePathWins) {
    TempFolder a, b;
    writeFile(b / "shared.png", "b");
    writeFile(a / "shared.png", "a");
    writeFile(b / "only-b.mp3", "b");
    // A folder with a file's name checks that lookup asks for a file and not just for something
    // that exists.
    std::filesystem::create_directory(a / "folder.png");

    FileUtils files;
    // The second path already ends in a slash, and the result further down must not contain two.
    files.setSearchPaths({a.path(), b.path() + "/"});
    EXPECT_EQ(files.fullPathForFilename("shared.png"), a / "shared.png");
    EXPECT_EQ(files.fullPathForFilename("only-b.mp3"), b.path() + "/only-b.mp3");
    EXPECT_EQ(files.fullPathForFilename("absent.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_EQ(files.fullPathForFilename("folder.png"), "") << "a folder is not a file";
    EXPECT_EQ(files.fullPathForFilename(a / "shared.png"), a / "shared.png") << "absolute names are taken as they are";
    // If both temporary folders share a parent, this name leads from the first folder to a file
    // that exists in the second. It is refused because of the "..", not because nothing is there.
    EXPECT_EQ(files.fullPathForFilename("../" + std::filesystem::path(b.path()).filename().string() + "/only-b.mp3"),
              "")
        << "a name cannot climb out of a search folder";

    bool ok = false;
    EXPECT_EQ(files.readText("shared.png", &ok), "a");
    EXPECT_TRUE(ok);
    // A missing file and an empty one both give empty text, so the flag is what tells them apart.
    EXPECT_EQ(files.readText("absent.png", &ok), "");
    EXPECT_FALSE(ok);

    files.setWritablePath("/tmp/data");
    // The closing slash is added when missing, so a file name can be appended directly.
    EXPECT_EQ(files.getWritablePath(), "/tmp/data/");
}
