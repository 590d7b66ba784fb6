// Resource paths are confined to the resource folder; text is read with every byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("kelm_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Datas");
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
    EXPECT_FALSE(Resources::TryReadText("Datas/None.txt", out));
    try {
        Resources::ReadText("Datas/None.txt");
        FAIL() << "no error for a missing file";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Datas/None.txt"), std::string::npos);
    }
    EXPECT_EQ(Resources::List("Datas"), (std::vector<std::string>{"Action.txt", "Card.txt"}));
    EXPECT_TRUE(Resources::List("Nothing").empty());
}

TEST_F(ResourcesTest, AMissingResourceNamesTheFoldersSearchedAndHowToPointAtThem) {
    std::string absent = (root / "elsewhere").string();
    setenv("KELM_RESOURCE_DIR", absent.c_str(), 1);
    Resources::ResetRoot();
    std::string message;
    try {
        Resources::ReadText("Datas/Card.txt");
    } catch (const ResourceError& e) {
        message = e.what();
    }
    unsetenv("KELM_RESOURCE_DIR");
    Resources::ResetRoot();
    for (std::string part : {absent + "/Datas/Card.txt", "KELM_RESOURCE_DIR=" + absent,
                             absent + " does not exist", std::string("set KELM_RESOURCE_DIR")}) {
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
    }
}

} // namespace
