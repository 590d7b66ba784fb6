// Resource paths are confined to the resource folder; text is read with every byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"

using namespace engine;

namespace {

// Each test gets a fresh folder holding two small files and makes it the resource root. The root
// is static state that outlives the fixture object, so TearDown has to put it back.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, which keeps the tests of this fixture apart.
        // Whatever an aborted run left there is removed before the folder is filled.
        root = std::filesystem::temp_directory_path() /
               ("kelm_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Datas");
        // Binary mode keeps "\r\n" as two bytes. The unnamed stream closes at the end of the
        // statement, so the text is in the file before a test reads it.
        std::ofstream(root / "Datas" / "Card.txt", std::ios::binary) << "a\r\nb\n";
        std::ofstream(root / "Datas" / "Action.txt", std::ios::binary) << "x";
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::ResetRoot();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    // "Datas/../../secret.txt" goes down one folder and up two, so it ends one above the root.
    // "Datas\\Card.txt" spells a file that SetUp did create, and is refused for its backslash all
    // the same.
    for (const char* path : {"../secret.txt", "Datas/../../secret.txt", "..", "/etc/passwd",
                             "Datas\\Card.txt", "C:/Windows", ""}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(Resources::ReadText(path), ResourceError);
        EXPECT_THROW(Resources::Exists(path), ResourceError);
        try {
            Resources::CheckPath(path);
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos);
        }
    }
    EXPECT_NO_THROW(Resources::CheckPath("Datas/..hidden/x.txt"))
        << "only a whole \"..\" part leaves the folder";
}

TEST_F(ResourcesTest, TextIsReadWholeAndMissingFilesNameThemselves) {
    EXPECT_EQ(Resources::ReadText("Datas/Card.txt"), "a\r\nb\n");
    std::string out;
    // A missing file is an ordinary false answer from TryReadText, but an error from ReadText.
    EXPECT_FALSE(Resources::TryReadText("Datas/None.txt", out));
    try {
        Resources::ReadText("Datas/None.txt");
        FAIL() << "no error for a missing file";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Datas/None.txt"), std::string::npos);
    }
    // SetUp writes Card.txt before Action.txt, so this order shows that the names come back sorted
    // and not as created. They carry no folder prefix, and a folder that does not exist lists as
    // empty.
    EXPECT_EQ(Resources::List("Datas"), (std::vector<std::string>{"Action.txt", "Card.txt"}));
    EXPECT_TRUE(Resources::List("Nothing").empty());
}

TEST_F(ResourcesTest, AMissingResourceNamesTheFoldersSearchedAndHowToPointAtThem) {
    // This folder is named but not created, so the read below must fail and explain where it
    // looked.
    std::string absent = (root / "elsewhere").string();
    // The variable is set before ResetRoot drops the root chosen by SetUp, so the read that
    // follows looks where the variable points.
    setenv("KELM_RESOURCE_DIR", absent.c_str(), 1);
    Resources::ResetRoot();
    std::string message;
    try {
        Resources::ReadText("Datas/Card.txt");
    } catch (const ResourceError& e) {
        message = e.what();
    }
    // The variable is cleared and the root reset again before the checks, so the absent folder
    // does not stay in effect for later tests, whatever the checks find.
    unsetenv("KELM_RESOURCE_DIR");
    Resources::ResetRoot();
    for (std::string part : {absent + "/Datas/Card.txt", "KELM_RESOURCE_DIR=" + absent,
                             absent + " does not exist", std::string("set KELM_RESOURCE_DIR")}) {
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
    }
}

TEST_F(ResourcesTest, AHeldFolderReadsWhatWholePathsRead) {
    std::filesystem::create_directories(root / "Datas" / "Sub");
    // A folder with a file's name: the extension alone must not make it count as text.
    std::filesystem::create_directories(root / "Datas" / "Folder.txt");
    std::ofstream(root / "Datas" / "Sub" / "Deep.txt", std::ios::binary) << "deep";
    std::string big(10000, 'z'); // more than one read's room
    std::ofstream(root / "Datas" / "Big.txt", std::ios::binary) << big;
    std::ofstream(root / "Datas" / "Empty.txt", std::ios::binary);
    // This folder lies beside root and not inside it, so TearDown does not reach it and the test
    // deletes it at its end.
    std::filesystem::path other = root.string() + "_other";
    std::filesystem::create_directories(other / "Datas");
    std::ofstream(other / "Datas" / "Card.txt", std::ios::binary) << "other";

    Resources::HeldFolder held("Datas");
    // The old content shows that a read replaces the string and does not append to it. The same
    // string is reused below, so the empty file must also shrink it from 10000 characters to none.
    std::string out = "left over";
    EXPECT_TRUE(Resources::TryReadText("Datas/Card.txt", out));
    EXPECT_EQ(out, "a\r\nb\n");
    EXPECT_TRUE(Resources::TryReadText("Datas/Big.txt", out));
    EXPECT_EQ(out, big);
    EXPECT_TRUE(Resources::TryReadText("Datas/Empty.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Resources::TryReadText("Datas/Sub/Deep.txt", out));
    EXPECT_EQ(out, "deep");
    EXPECT_FALSE(Resources::TryReadText("Datas/None.txt", out));
    EXPECT_FALSE(Resources::TryReadText("Datas/Folder.txt", out)) << "a folder is no text";
    EXPECT_FALSE(Resources::TryReadText("Datas/", out));
    EXPECT_THROW(Resources::TryReadText("Datas/../x.txt", out), ResourceError);
    // A root changed while the folder is held is read from, not the folder held.
    Resources::SetRoot(other);
    EXPECT_TRUE(Resources::TryReadText("Datas/Card.txt", out));
    EXPECT_EQ(out, "other");
    std::filesystem::remove_all(other);
}

TEST_F(ResourcesTest, ABufferReadGivesWhatAStringReadGives) {
    std::filesystem::create_directories(root / "Datas" / "Folder.txt");
    std::string big(10000, 'z'); // more than one read's room
    std::ofstream(root / "Datas" / "Big.txt", std::ios::binary) << big;
    std::ofstream(root / "Datas" / "Empty.txt", std::ios::binary);

    // One buffer through files of every size, larger and smaller than the one read before it.
    Resources::TextBuffer buffer;
    // The sizes run 5, 10000, 0, 5 and 10000 bytes, so text left behind by a longer file would
    // show up in the view of a shorter one.
    for (const char* path :
         {"Datas/Card.txt", "Datas/Big.txt", "Datas/Empty.txt", "Datas/Card.txt", "Datas/Big.txt"}) {
        std::string text;
        ASSERT_TRUE(Resources::TryReadText(path, text)) << path;
        ASSERT_TRUE(Resources::TryReadText(path, buffer)) << path;
        EXPECT_EQ(buffer.View(), text) << path;
        // Room must be strictly greater than size, so even the empty file needs at least one byte
        // of room.
        EXPECT_GT(buffer.room, buffer.size) << path;
    }
    EXPECT_FALSE(Resources::TryReadText("Datas/None.txt", buffer));
    EXPECT_FALSE(Resources::TryReadText("Datas/Folder.txt", buffer)) << "a folder is no text";
    EXPECT_THROW(Resources::TryReadText("Datas/../x.txt", buffer), ResourceError);
}

} // namespace
