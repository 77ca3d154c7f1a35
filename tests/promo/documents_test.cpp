// The promotion documents and icons as the game reads them, and the maker's check of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/doccheck/doccheck.h"
#include "ads/ad_document.h"
#include "promo/picture.h"
#include "promo/promo_document.h"
#include "tests/promo/promo_fixture.h"

namespace {

using namespace promo_test;
using ::testing::HasSubstr;
using ::testing::Not;

// Feeds hand-damaged pictures, store identifiers and version values straight to the readers behind
// the promotion features, then runs the doccheck command in-process over a published copy of the
// fixtures. Bytes gives each picture case its own copy of a fixture, so damaging one leaves the
// others whole. The apps reader and the ad reader get the same text side by side, because they
// have to agree on what they take and refuse. Expected messages are matched literally, so a
// reworded message in a reader or in doccheck has to be changed here too.
std::vector<uint8_t> Bytes(const std::string& fixture) {
    const std::string text = ReadFile(FixturePath(fixture));
    return {text.begin(), text.end()};
}

TEST(PictureHeader, TellsPicturesFromEverythingElse) {
    auto flipped = Bytes("icons/pizza.png");
    // XOR with 0x40 flips a single bit and keeps the length and the chunk layout, so only the
    // checksum can give the damage away.
    flipped[flipped.size() / 2] ^= 0x40;  // inside the image data
    auto noEnd = Bytes("icons/pizza.png");
    // A PNG closes with an IEND chunk of 12 bytes: 4 of length, 4 of type, no data and 4 of
    // checksum. Dropping just these leaves the chunks before it whole, so the refusal has to come
    // from the missing end.
    noEnd.resize(noEnd.size() - 12);
    auto jpegCut = Bytes("icons/cupcake.jpg");
    // Multiplies before dividing, since 3 / 4 by itself is 0 in integers. What is left still holds
    // the start of the picture but not the end marker, which is the reason this case expects.
    jpegCut.resize(jpegCut.size() * 3 / 4);
    auto jpegNoFrame = Bytes("icons/cupcake.jpg");
    // Four bytes have room for the two-byte start marker and one more marker, not for a frame
    // header with a size. The reason is therefore a different one from that of the longer cut.
    jpegNoFrame.resize(4);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* format;  // nullptr: refused
        // Compared whole for refused cases; accepted ones leave it empty and it is not looked at.
        const char* why;
    } cases[] = {
        {"a PNG", Bytes("icons/pizza.png"), "png", ""},
        {"a JPEG", Bytes("icons/cupcake.jpg"), "jpeg", ""},
        {"an HTML page", Bytes("icons/not_a_picture.png"), nullptr, "neither a PNG nor a JPEG picture"},
        {"nothing", {}, nullptr, "an empty file"},
        {"half a PNG", Bytes("icons/cut_short.png"), nullptr, "a PNG picture cut short"},
        {"a PNG without its end", noEnd, nullptr, "a PNG picture cut short"},
        {"a PNG with a damaged byte", flipped, nullptr, "a PNG chunk with a wrong checksum"},
        {"three quarters of a JPEG", jpegCut, nullptr, "a JPEG picture cut short (no end marker)"},
        {"the first bytes of a JPEG", jpegNoFrame, nullptr, "a JPEG picture cut short or out of order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto info = promo::ReadPictureHeader(c.bytes, &why);
        // A refused picture has no info to look into, so the case ends here once its reason is
        // checked.
        if (!c.format) {
            EXPECT_FALSE(info);
            EXPECT_EQ(why, c.why);
            continue;
        }
        // Has to be an ASSERT because the next lines dereference info; a picture refused by
        // mistake prints the reader's reason.
        ASSERT_TRUE(info) << why;
        EXPECT_EQ(info->format, c.format);
        EXPECT_EQ(info->width, 64);
        EXPECT_EQ(info->height, 64);
    }
}

// A failed load must leave the texture as it was constructed, 2 by 2 and not decoded, with nothing
// of the bad file taken over.
TEST(PictureHeader, ATextureTakesThePicturesSizeOrStaysTwoByTwo) {
    promo::Texture2D good(2, 2);
    EXPECT_TRUE(good.LoadImage(Bytes("icons/cupcake.jpg")));
    EXPECT_EQ(good.width, 64);
    promo::Texture2D bad(2, 2);
    EXPECT_FALSE(bad.LoadImage(Bytes("icons/not_a_picture.png")));
    EXPECT_EQ(bad.width, 2);
    EXPECT_EQ(bad.height, 2);
    EXPECT_FALSE(bad.decoded);
}

TEST(StorePage, TheIdentifierIsPercentEncodedAfterTheBuildsPrefix) {
    // Not used by name, but it has to live while the addresses are built: it brings the build
    // settings, as in PromoDoccheck below.
    cake_test::SceneTest t{nullptr};
    EXPECT_EQ(promo::StorePageAddress("com.sweetkitchen.pizza_party-2~"), kDetails + "com.sweetkitchen.pizza_party-2~");
    // An unencoded '&' would end the id and start a second query parameter. So & becomes %26, =
    // becomes %3D, / becomes %2F and the space %20, while dots stay as they are.
    EXPECT_EQ(promo::StorePageAddress("com.x&hl=de/../y z"), kDetails + "com.x%26hl%3Dde%2F..%2Fy%20z");
    // The encoding goes byte by byte: the two UTF-8 bytes C3 A9 of one letter become %C3%A9. The
    // '#' must become %23, or the rest would be cut off as a fragment.
    EXPECT_EQ(promo::StorePageAddress("caf\xc3\xa9#top"), kDetails + "caf%C3%A9%23top");
}

// The apps documents and the ad configuration share one reader: each takes a version as the
// same number, and what one refuses the other refuses too.
TEST(AppsDocument, ReadsItsVersionAsTheAdConfigurationDoes) {
    const struct {
        // Pasted into the document as raw JSON, so a row with inner quotes tests a JSON string and
        // one without them a bare value. 4294967296 is 2^32 and has to be refused, not wrapped
        // round to 0.
        const char* version;
        std::optional<int32_t> read;  // nothing: refused
    } cases[] = {
        {"3", 3},           {"\"3\"", 3},        {"\"+3\"", 3},          {"-3", -3},     {"null", 0},
        {"\"+-3\"", std::nullopt}, {"3.0", std::nullopt}, {"\"3 \"", std::nullopt}, {"true", std::nullopt},
        {"4294967296", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string text = std::string("{\"Version\": ") + c.version + ", \"AppsList-Android\": []}";
        // Both stay empty unless their reader returns, so a throw counts as a refusal. The two try
        // blocks are separate so that a refusal by the first reader does not keep the second from
        // running.
        std::optional<int32_t> ad, apps;
        try {
            ad = ads::ReadAdDocument(text, [](const nlohmann::json& node) { return node.get<AdIdsObject>(); }).Version;
        } catch (const std::exception&) {
        }
        try {
            promo::AppsDescriptor into;
            promo::ReadAppsDocument(text, into, promo::ReadAppItem);
            // Taken over only after the whole document was read, so a version stored before a
            // later failure does not count.
            apps = into.Version;
        } catch (const std::exception&) {
        }
        EXPECT_EQ(ad, c.read);
        EXPECT_EQ(apps, c.read);
    }
}

// ---- doccheck promo / moreapps --------------------------------------------------------------

class PromoDoccheck : public ::testing::Test {
protected:
    // A fixed https address stands in for "{server}", which lets the expected icon lines below be
    // written out in full.
    PromoDoccheck() { Publish(site.Path(), "https://apps.sweetkitchen.example"); }
    struct Outcome {
        int status;
        std::string out;
    };
    // Calls the command as a function with a string stream for its output, so status and text come
    // back together without a child process.
    Outcome Run(std::vector<std::string> args) {
        std::ostringstream out;
        const int status = RunDoccheck(std::move(args), out);
        return {status, out.str()};
    }
    std::string File(const std::string& name) { return (site.Path() / name).string(); }

    cake_test::TempDir site;
    cake_test::SceneTest t{nullptr};  // the build settings, for the package
};

// Each row looks for one passage anywhere in the output. A document with several things to say
// therefore has several rows and is run once for each.
TEST_F(PromoDoccheck, SaysWhatTheGameWouldDoWithEachDocument) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"promo", "promo_v3_five.json"}, doccheck::kAccepted, "document \"Version\" 3, 5 apps\n"},
        {{"promo", "promo_v3_five.json"}, doccheck::kAccepted,
         "  0: \"Pizza Party\" \"com.sweetkitchen.pizzaparty\"\n      icon \"https://apps.sweetkitchen.example/icons/pizza.png\"\n"},
        {{"promo", "promo_v3_five.json"}, doccheck::kAccepted, "cached \"Version\" is below 3\n"},
        {{"promo", "promo_self_only.json"}, doccheck::kAccepted,
         "\"com.sweetkitchen.cakemaker\"  (the running game: its image is hidden, the buttons open its page)"},
        {{"promo", "promo_empty.json"}, doccheck::kAccepted, "note: no app to pick: the panel would show none"},
        {{"moreapps", "moreapps_v1.json"}, doccheck::kAccepted,
         "  3: \"Cake Maker Kids\" \"com.sweetkitchen.cakemaker\"  (the running game: not listed)"},
        {{"moreapps", "moreapps_v1.json"}, doccheck::kAccepted,
         "the page would list 5 apps, in this order, each once its icon is downloaded: \"Pizza Party\" \"Ice Cream "
         "Shop\" \"Cookie Bakery\" \"Cupcake Fair\" \"Candy Land\"\n"},
        {{"promo", "promo_self_only.json"}, doccheck::kAccepted,
         "the panel picks one of these 1 at random each time it is shown: \"Cake Maker Kids\"\n"},
        {{"moreapps", "moreapps_self_only.json"}, doccheck::kAccepted, "note: no app to list: the page would be empty"},
        {{"moreapps", "moreapps_v1.json", "com.sweetkitchen.pizzaparty"}, doccheck::kAccepted,
         "  0: \"Pizza Party\" \"com.sweetkitchen.pizzaparty\"  (the running game: not listed)"},
        {{"promo", "not_json.txt"}, doccheck::kRefused,
         "SelfCrossPromo: Json parse error\nSelfCrossPromo: Error parsing downloaded descriptor file\n"},
        {{"moreapps", "not_json.txt"}, doccheck::kRefused,
         "MoreAppsPage: Json parse error\nMoreAppsPage: Error parsing downloaded descriptor file\n"},
        {{"promo", "promo_no_list.json"}, doccheck::kRefused, "the document has no \"AppsList-Android\" list"},
        {{"promo", "promo_bad_app.json"}, doccheck::kRefused,
         "app 2 (\"Id\" \"com.sweetkitchen.five\"): \"AppTitle\": expected a text, found 5"},
        {{"moreapps", "promo_bad_version.json"}, doccheck::kRefused,
         "\"Version\": \"three\" is not a decimal integer of 32 bits"},
        {{"promo", "no_such_file.json"}, doccheck::kUsage, "doccheck: cannot read "},
        {{"promo"}, doccheck::kUsage, "promo takes a file and, optionally, a package identifier"},
        {{"moreapps", "a", "b", "c"}, doccheck::kUsage, "moreapps takes a file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Only the second argument is a file to be found in the temporary folder; a third one is a
        // package identifier and stays as written. The row with "promo" alone has nothing to
        // replace.
        if (args.size() > 1) args[1] = File(args[1]);
        // Prints the short names of the table, not the paths into the temporary folder.
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome r = Run(args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_THAT(r.out, HasSubstr(c.says));
    }
}

TEST_F(PromoDoccheck, WarnsOfIconsThatCannotBeDownloaded) {
    // The fixtures as they are in the repository: "{server}" is no web address.
    const Outcome raw = Run({"moreapps", FixturePath("moreapps_v1.json").string()});
    // An unusable icon address earns a note but no refusal, because the document itself can still
    // be read.
    EXPECT_EQ(raw.status, doccheck::kAccepted);
    EXPECT_THAT(raw.out, HasSubstr("note: app 0's \"IconUrl\" is not an http or https address; its icon download "
                                   "would fail and leave the app out"));
    const Outcome published = Run({"moreapps", File("moreapps_v1.json")});
    // The published copy differs only in its addresses, which now begin with https. One of them is
    // the path that answers 404 on the test server, yet no note appears: the note goes by the form
    // of the address.
    EXPECT_THAT(published.out, Not(HasSubstr("note:")));
    const Outcome help = Run({"--help"});
    EXPECT_THAT(help.out, HasSubstr("doccheck promo <file> [<package id>]"));
    EXPECT_THAT(help.out, HasSubstr("doccheck moreapps <file> [<package id>]"));
}

}  // namespace
