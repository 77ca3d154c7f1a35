// The rules every list document the maker publishes follows, read once for all of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/maker_document.h"

namespace {

using ::testing::HasSubstr;

// A small stand-alone record with one text and one number, enough to exercise both field readers.
struct Record {
    std::string name;
    int32_t count = 0;
};
// ReadListDocument fills these three members by name: the version from the document, the count
// from the length of the list, and the records themselves.
struct Descriptor {
    int32_t AppsCount = 0;
    int32_t Version = 0;
    std::vector<Record> Items;
};

// Handed to ReadListDocument, which calls it for the records of a list. The check for an object
// comes first, so a bare 7 is refused as a whole and not for a missing field. A missing name reads
// as an empty text.
Record ReadRecord(const nlohmann::json& node) {
    shell::ExpectRecord(node);
    return {shell::ReadRecordText(node, "name"), shell::ReadRecordNumber(node, "count")};
}

TEST(MakerDocument, ANumberIsReadFromItsTextAndAnythingElseIsRefusedByName) {
    // A missing key and a null both read as 0, while an empty text is refused. One sign is
    // allowed, and the range ends are those of 32 bits, so 2147483648 is one too many.
    const struct {
        const char* value;          // the JSON of "count"; nullptr: the key is missing
        std::optional<int32_t> read;  // nothing: refused
        const char* why;
    } cases[] = {
        {"5", 5, ""},
        {"\"5\"", 5, ""},
        {"\"+5\"", 5, ""},
        {"-5", -5, ""},
        {"\"-2147483648\"", INT32_MIN, ""},
        {nullptr, 0, ""},
        {"null", 0, ""},
        {"\"+-5\"", std::nullopt, "\"count\": \"+-5\" is not a decimal integer of 32 bits"},
        {"\"5 \"", std::nullopt, "is not a decimal integer of 32 bits"},
        {"\"\"", std::nullopt, "is not a decimal integer of 32 bits"},
        {"\"+\"", std::nullopt, "is not a decimal integer of 32 bits"},
        {"\"0x10\"", std::nullopt, "is not a decimal integer of 32 bits"},
        {"5.0", std::nullopt, "\"count\": 5.0 is not a decimal integer of 32 bits"},
        {"2147483648", std::nullopt, "is not a decimal integer of 32 bits"},
        {"true", std::nullopt, "\"count\": expected a whole number, found true"},
        {"[5]", std::nullopt, "\"count\": expected a whole number, found [5]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        // The value is pasted in as raw JSON, so "\"5\"" becomes the text "5" and "5" the number;
        // a null pointer gives an object without the key.
        const nlohmann::json record = nlohmann::json::parse(c.value ? std::string("{\"count\": ") + c.value + "}" : "{}");
        if (c.read) {
            EXPECT_EQ(shell::ReadRecordNumber(record, "count"), *c.read);
            continue;
        }
        try {
            shell::ReadRecordNumber(record, "count");
            // Reached only when the reader did not throw, which means a bad value was accepted.
            ADD_FAILURE() << "taken";
        } catch (const shell::DocumentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.why));
        }
    }
}

TEST(MakerDocument, AWholeDocumentGivesItsVersionAndRecordsOrSaysWhichRecordWasWrong) {
    Descriptor d;
    // A record from an earlier read, there to show that a new read replaces the list and does not
    // add to it.
    d.Items.push_back({"left over", 9});
    // The version is given as text and still reads as 4. The second record has no name and a count
    // in quotes, and comes out as an empty name and 2.
    shell::ReadListDocument(R"({"Version": "4", "AppsList-Android": [{"name": "a", "count": 1}, {"count": "2"}]})",
                            "thing", d, ReadRecord);
    EXPECT_EQ(d.Version, 4);
    EXPECT_EQ(d.AppsCount, 2);
    ASSERT_EQ(d.Items.size(), 2u) << "the list is emptied first";
    EXPECT_EQ(d.Items[1].name, "");
    EXPECT_EQ(d.Items[1].count, 2);

    // Records are counted from 1 in the messages: in the list with {} and 7 the first is accepted
    // and the second is "thing 2". When a record has an "Id", the message quotes it too.
    const struct {
        const char* text;
        const char* why;
    } refused[] = {
        {R"([1])", "the document is not a JSON object but [1]"},
        {R"({"Version": 1})", "the document has no \"AppsList-Android\" list"},
        {R"({"AppsList-Android": {}})", "\"AppsList-Android\": expected a list of things, found {}"},
        {R"({"Version": "+-1", "AppsList-Android": []})", "\"Version\": \"+-1\" is not a decimal integer of 32 bits"},
        {R"({"AppsList-Android": [{}, 7]})", "thing 2: expected an object, found 7"},
        {R"({"AppsList-Android": [{"Id": "a.b", "name": 5}]})", "thing 1 (\"Id\" \"a.b\"): \"name\": expected a text, found 5"},
        {R"({"AppsList-Android": [)", "not valid JSON"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        try {
            shell::ReadListDocument(c.text, "thing", d, ReadRecord);
            ADD_FAILURE() << "taken";
        } catch (const shell::DocumentError& e) {
            // Just a part of the message has to match, so its wording around that part is free to
            // change.
            EXPECT_THAT(e.what(), HasSubstr(c.why));
        }
    }
}

}  // namespace
